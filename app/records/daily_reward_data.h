// DailyRewardData: one day's reward set, bound to a row of the DailyReward sheet. Made at start, not saved.
#pragma once

#include <cstdint>

#include "app/tables/daily_reward_sheet_data.h"
#include "framework/archive/z_data.h"

namespace solitaire {

class DailyRewardData : public Zanvo::ZData<Zanvo::DailyRewardRowData, Zanvo::DailyRewardSheetData> {
public:
    using Base = Zanvo::ZData<Zanvo::DailyRewardRowData, Zanvo::DailyRewardSheetData>;

    DailyRewardData() = default;
    explicit DailyRewardData(int32_t key) : Base(key) {}
};

}  // namespace solitaire
