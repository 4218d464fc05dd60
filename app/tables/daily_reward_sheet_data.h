// DailyReward: the daily login reward; every row is tested in sheet order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class DailyRewardRowData : public ZRowData {
public:
    // [lowest, highest] count of rewards received on earlier days.
    std::vector<int32_t> range;
    // Reward triples of the day.
    std::vector<engine::Vector3> rewardList;

    ENGINE_RECORD_DERIVED(ZRowData, range, rewardList)
};

class DailyRewardSheetData final : public ZSheetDataOf<DailyRewardRowData> {};

}  // namespace Zanvo
