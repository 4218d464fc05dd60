// Items the player owns and counts (coins, magic wands), one ItemData per row of the Item sheet, kept in the
// saved collection ItemDataDict; RewardDataUnit describes one reward (an item and a count, or a theme).
#pragma once

#include <cstdint>

#include "app/tables/item_sheet_data.h"
#include "app/utilities/action_list.h"
#include "engine/core/math.h"
#include "engine/json/record.h"
#include "framework/archive/z_data.h"
#include "framework/archive/z_data_dict.h"

namespace solitaire {

// Keys of the Item sheet rows.
enum class EItem : int32_t {
    Coin = 10001,
    MagicWand = 10002,
};

enum class ERewardType : int32_t {
    Item = 0,
    Theme = 1,
};

class ItemData : public Zanvo::ZData<Zanvo::ItemRowData, Zanvo::ItemSheetData> {
public:
    using Base = Zanvo::ZData<Zanvo::ItemRowData, Zanvo::ItemSheetData>;

    ItemData() = default;
    // Bound to the row of key, starting at the row's initNum (0 without the row).
    explicit ItemData(int32_t key);

    int32_t num() const { return _num; }
    void num(int32_t value) { _num = value; }

    int32_t _num = 0;

    ENGINE_RECORD_DERIVED(Base, _num)
};

class ItemDataDict : public Zanvo::ZDataDict<Zanvo::ItemRowData, Zanvo::ItemSheetData, ItemData> {
public:
    // 0 for a key without a record.
    int32_t GetItemNum(EItem key) { return GetItemNum(static_cast<int32_t>(key)); }
    int32_t GetItemNum(int32_t key);
    // Adds a signed delta and raises onItemChange; the count after the handlers ran. -1, with an error, for a
    // key without a record. A count that would pass the 32-bit range stops at its bound, with a warning.
    int32_t ModifyItemNum(EItem key, int32_t num) { return ModifyItemNum(static_cast<int32_t>(key), num); }
    int32_t ModifyItemNum(int32_t key, int32_t num);
    // Sets a count, raising onItemChange unless silenced; nothing for a key without a record or an equal
    // count.
    void ModifyItemNumTo(EItem key, int32_t targetNum, bool silenced) {
        ModifyItemNumTo(static_cast<int32_t>(key), targetNum, silenced);
    }
    void ModifyItemNumTo(int32_t key, int32_t targetNum, bool silenced);

    // Drops records whose row is gone, adds one for each new row, then imports the older app's coins. A
    // missing or empty Item sheet leaves the records as they are.
    void ZStart() override;

    // Item, old count, new count.
    ActionList<EItem, int32_t, int32_t> onItemChange;
};

class RewardDataUnit {
public:
    RewardDataUnit(ERewardType rewardType, int32_t itemID, int32_t count)
        : RewardType(rewardType), ItemID(itemID), num(count) {}
    // From a sheet's reward triple (type, id, count), each number truncated.
    static RewardDataUnit FromTriple(const engine::Vector3& triple);

    ERewardType RewardType;
    // The item key for an item; the theme kind for a theme.
    int32_t ItemID;
    // The count for an item; the theme's id for a theme.
    int32_t num;
};

}  // namespace solitaire
