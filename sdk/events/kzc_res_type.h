// The resource kinds, sources of a gain and places of a use that resource analytics report. A value travels
// as its member's name.
#pragma once

#include <cstdint>
#include <string_view>

namespace Kuzo {

enum class KZCResType : int32_t {
    none = 0,
    video = 1,
    removeAdsStatus = 2,
    multiple = 3,
    coin = 4,
    undo = 5,
    hint = 6,
    backGround = 7,
    cardFront = 8,
    cardBack = 9,
    crown = 10,
    badge = 11,
    magicWand = 12,
    experience = 13,
};

enum class KZCResGetFrom : int32_t {
    none = 0,
    init = 1,
    iap = 2,
    video = 3,
    invite = 4,
    mainGame = 5,
    dailyChallenge = 6,
    coinBuy = 7,
    dailyReward = 8,
    eventGet = 9,
    levelUp = 10,
    levelWin = 11,
    winFirst = 12,
    levelStep = 13,
    levelTime = 14,
};

enum class KZCResUseTo : int32_t {
    none = 0,
    dailyChallenge = 1,
    buySkin = 2,
    level = 3,
    eventUse = 4,
};

// The member's name ("magicWand"); empty for a value that is not a member.
std::string_view NameOf(KZCResType type);
std::string_view NameOf(KZCResGetFrom from);
std::string_view NameOf(KZCResUseTo to);

// Every KZCResType member, in declaration order.
inline constexpr KZCResType kAllResTypes[] = {
    KZCResType::none,      KZCResType::video,      KZCResType::removeAdsStatus,
    KZCResType::multiple,  KZCResType::coin,       KZCResType::undo,
    KZCResType::hint,      KZCResType::backGround, KZCResType::cardFront,
    KZCResType::cardBack,  KZCResType::crown,      KZCResType::badge,
    KZCResType::magicWand, KZCResType::experience,
};

}  // namespace Kuzo
