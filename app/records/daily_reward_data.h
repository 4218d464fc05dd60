// DailyRewardData: one day's reward set, bound to a row of the DailyReward sheet, which covers a range of
// counts of earlier receipts; and DailyRewardItemData, one reward of the set (an item count or a theme), with
// its icon and caption. Made at start, not saved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/records/item_data.h"
#include "app/tables/daily_reward_sheet_data.h"
#include "engine/core/math.h"
#include "framework/archive/z_data.h"

namespace solitaire {

class DailyRewardItemData {
public:
    // The row's triple: type, item id or theme kind, count or theme id (each truncated).
    explicit DailyRewardItemData(const engine::Vector3& vec);

    ERewardType rewardType() const { return _rewardType; }
    const engine::Vector3& vec() const { return _vec; }
    // An item's count grows; a theme is unlocked by its own way of being obtained.
    void ReceiveItem() const;
    // Sprite name of the reward's icon; empty when the item or theme is unknown.
    std::string GetIconString() const;
    // An item's count in colour; a theme's kind name.
    std::string GetInfoString() const;

private:
    engine::Vector3 _vec;
    ERewardType _rewardType;
};

class DailyRewardData : public Zanvo::ZData<Zanvo::DailyRewardRowData, Zanvo::DailyRewardSheetData> {
public:
    using Base = Zanvo::ZData<Zanvo::DailyRewardRowData, Zanvo::DailyRewardSheetData>;

    DailyRewardData() = default;
    explicit DailyRewardData(int32_t key) : Base(key) {}

    // The row covers count (both bounds inclusive); false, with an error, for a row without two bounds.
    bool InRange(int32_t count);
    // One entry per reward of the row, in order; built on first use.
    const std::vector<DailyRewardItemData>& GetRewardDatas();
    // Grants every reward of the set.
    void Receive();

private:
    std::vector<DailyRewardItemData> _rewardDatas;
    bool _built = false;
};

}  // namespace solitaire
