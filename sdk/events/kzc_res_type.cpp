/*
 * Turns resource enums into the texts that resource events and stock keys use, by position in a
 * table.
 */
#include "sdk/events/kzc_res_type.h"

#include "sdk/base/kz_enum_names.h"

namespace Kuzo {

std::string_view NameOf(KZCResType type) {
    // Order must follow the enum: magicWand is 12 and so is its index here. A new member needs its
    // name here, a larger array size and an entry in kAllResTypes, or its stock goes unreported.
    static constexpr std::array<std::string_view, 14> kNames = {
        "none",       "video",     "removeAdsStatus", "multiple", "coin",  "undo",      "hint",
        "backGround", "cardFront", "cardBack",        "crown",    "badge", "magicWand", "experience",
    };
    return NameAt(kNames, type);
}

std::string_view NameOf(KZCResGetFrom from) {
    static constexpr std::array<std::string_view, 15> kNames = {
        "none",     "init",           "iap",      "video",       "invite",
        "mainGame", "dailyChallenge", "coinBuy",  "dailyReward", "eventGet",
        "levelUp",  "levelWin",       "winFirst", "levelStep",   "levelTime",
    };
    return NameAt(kNames, from);
}

std::string_view NameOf(KZCResUseTo to) {
    static constexpr std::array<std::string_view, 5> kNames = {"none", "dailyChallenge", "buySkin", "level",
                                                               "eventUse"};
    return NameAt(kNames, to);
}

}  // namespace Kuzo
