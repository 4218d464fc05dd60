/*
 * Holds the rules the three theme collections share, so that their templates only look up records
 * and pass them in. An unlock runs from the collection to Unlock, which checks the obtain way,
 * takes coins where needed, marks the record and reports the gain. Putting a theme in use ends in
 * Used, and the import of older choices starts in ReadCocosChoices, which yields row positions for
 * the collection to map to records. Reports go through ThemeHooks, and an unset hook is skipped.
 */
#include "app/records/card_style_data_dict.h"

#include <algorithm>
#include <limits>

#include "app/archive/archive.h"
#include "app/records/theme_hooks.h"
#include "app/records/theme_module.h"
#include "app/utilities/msg_event_system.h"

namespace solitaire::theme_rules {
namespace {

constexpr const char* kUnlockFailed = "解锁背景失败";

// Where a theme of an obtain way comes from, for the gain report; null for Free (no report).
const char* GetFrom(EThemeObtain obtain) {
    switch (obtain) {
        case EThemeObtain::Price:
            return "coinBuy";
        case EThemeObtain::DailyReward:
            return "dailyReward";
        case EThemeObtain::PuzzleActivity:
            return "eventGet";
        case EThemeObtain::Video:
            return "video";
        case EThemeObtain::Level:
            return "levelUp";
        case EThemeObtain::Free:
            break;
    }
    return nullptr;
}

// Without an archive this is 0, so a theme with a positive price cannot be bought.
int32_t Coins() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    return archive ? archive->ItemDict()->GetItemNum(EItem::Coin) : 0;
}

int32_t PlayerLevel() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    return archive ? archive->GameLevelData()->Level() : 0;
}

// Takes the price from the coins and reports the spending; false, with the not-enough-coins pop-up, when
// the coins do not reach it.
bool Charge(int32_t price) {
    if (Coins() < price) {
        if (ThemeHooks::OpenNoCoinPanel) ThemeHooks::OpenNoCoinPanel(Kuzo::KZCOPSNode::v_getCoin_popUp);
        Zanvo::Z::LogError(kUnlockFailed);
        return false;
    }
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (archive) archive->ItemDict()->ModifyItemNum(EItem::Coin, -price);
    // Coins are read again after the deduction, so the report carries what is left: a price of 200
    // paid from 500 reports 200 and 300.
    if (ThemeHooks::CommonResUse) ThemeHooks::CommonResUse("coin", "buySkin", price, Coins());
    return true;
}

}  // namespace

// The price matters for the Price way alone: a Level row with price 0 is not owned by this rule.
bool OwnedByRow(int32_t obtain, int32_t price) {
    auto way = static_cast<EThemeObtain>(obtain);
    return way == EThemeObtain::Free || (way == EThemeObtain::Price && price == 0);
}

void LogRepeatUnlock(EThemeType type, int32_t id) {
    const char* what = type == EThemeType::GameBG     ? "游戏背景重复解锁"
                       : type == EThemeType::CardBack ? "卡牌背景重复解锁"
                                                      : "卡牌前景重复解锁";
    Zanvo::Z::LogWarning(std::to_string(id) + what);
}

bool Unlock(EThemeType type, const std::shared_ptr<IThemeData>& data, int32_t id) {
    if (!data) {
        Zanvo::Z::LogError("不存在卡牌背景" + std::to_string(id));
        return false;
    }
    // An owned theme is never charged again.
    if (data->unlock()) {
        // On an owned record this changes nothing; it is called for the repeat warning, which
        // names the kind.
        data->Unlock();
        Zanvo::Z::LogError(kUnlockFailed);
        return false;
    }
    EThemeObtain obtain = data->obtain();
    switch (obtain) {
        case EThemeObtain::Price:
            // Charging comes before the record is marked, so a failed payment leaves the theme
            // locked.
            if (!Charge(data->price())) return false;
            break;
        case EThemeObtain::Level:
            // For a Level theme the row's price is the level required, and it is compared, not
            // spent: with a price of 12, level 11 fails and level 12 passes.
            if (PlayerLevel() < data->price()) {
                Zanvo::Z::LogError("等级未达到解锁要求");
                Zanvo::Z::LogError(kUnlockFailed);
                return false;
            }
            break;
        // Gifts: the caller has already earned the theme.
        case EThemeObtain::Video:
        case EThemeObtain::DailyReward:
        case EThemeObtain::PuzzleActivity:
        case EThemeObtain::Free:
            break;
        // Catches obtain values outside the enum, among them the -100 that a record without its
        // row returns; nothing is charged or unlocked.
        default:
            Zanvo::Z::LogError("未知的实现的解锁方式" + std::to_string(static_cast<int32_t>(obtain)));
            Zanvo::Z::LogError(kUnlockFailed);
            return false;
    }
    data->Unlock();
    // The reported name joins kind and id, such as "cardBack3". Free has no source text and so
    // sends no report.
    if (const char* from = GetFrom(obtain); from && ThemeHooks::TopicResGet)
        ThemeHooks::TopicResGet(ResType(type) + std::to_string(id), from, 1, 1);
    return true;
}

// Use stores the new id before calling this, so a listener that reads curStyleId() during the
// broadcast already gets the new theme.
void Used(EThemeType type, const std::shared_ptr<IThemeData>& data) {
    MsgEventSystem::instance().Broadcast(ThemeEvent(type, data));
    if (ThemeHooks::ProcessOn) ThemeHooks::ProcessOn("skin", ThemeModule::GetThemeString());
}

std::string ResType(EThemeType type) {
    switch (type) {
        case EThemeType::GameBG:
            return "backGround";
        case EThemeType::CardFront:
            return "cardFront";
        case EThemeType::CardBack:
            return "cardBack";
    }
    return {};
}

void LogSheetMissing(EThemeType type) {
    Zanvo::Z::LogError("Theme collection " + ResType(type) +
                       ": no sheet rows, the theme records are kept unchecked");
}

// False means there is nothing to import, and the collection then leaves its records and current
// id alone. True promises no finds: the in-use index may still be empty.
bool ReadCocosChoices(EThemeType type, int32_t totalCount, CocosChoices& out) {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (!archive || !archive->syncCocosData()) return false;
    // Rows owned without looking, the lock-flag key (completed by the 1-based row position) and the key of
    // the theme in use.
    int32_t fixedOwned = 0;
    CocosTool::ECocosKey flagKey{}, inUseKey{};
    switch (type) {
        case EThemeType::GameBG:
            fixedOwned = 6;
            flagKey = CocosTool::ECocosKey::st_game_bg_isLock_;
            inUseKey = CocosTool::ECocosKey::game_bg_id;
            break;
        case EThemeType::CardBack:
            fixedOwned = 4;
            flagKey = CocosTool::ECocosKey::st_card_back_style_isLock_;
            inUseKey = CocosTool::ECocosKey::card_back_id;
            break;
        case EThemeType::CardFront:
            fixedOwned = 2;
            flagKey = CocosTool::ECocosKey::st_face_style_isLock;
            inUseKey = CocosTool::ECocosKey::card_face_id;
            break;
        default:
            return false;
    }
    for (int32_t i = 0; i < totalCount; ++i) {
        // With 8 background rows, indexes 0 to 5 are owned outright, while 6 and 7 depend on the
        // flags whose keys end in 7 and 8.
        bool owned = i < fixedOwned;
        if (!owned) {
            const std::string* flag =
                archive->CocosValue(std::string(CocosTool::KeyName(flagKey)) + std::to_string(i + 1));
            bool locked = true;
            // Owned needs a flag that is present, parses and says not locked; a missing or
            // unreadable one leaves the theme locked.
            owned = flag && Archive::TryParseBool(*flag, locked) && !locked;
        }
        if (owned) out.ownedIndexes.push_back(i);
    }
    int32_t inUse = 0;
    // The stored number counts from 1, so 3 becomes index 2 and 0 becomes -1. The subtraction runs
    // in 64 bits and is clamped, because taking 1 from the smallest 32-bit value would overflow. A
    // missing or unreadable value leaves the index unset.
    if (const std::string* value = archive->CocosValue(inUseKey);
        value && Archive::TryParseInt(*value, inUse))
        out.inUseIndex = static_cast<int32_t>(
            std::max<int64_t>(std::numeric_limits<int32_t>::min(), static_cast<int64_t>(inUse) - 1));
    return true;
}

}  // namespace solitaire::theme_rules
