// MonthChallengeReward: monthly medals of the daily challenge.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class MonthChallengeRewardRowData : public ZRowData {
public:
    // Month, a digit 0 and the medal level (1203: December, level 3).
    int32_t findKey = 0;
    int32_t mon = 0;
    // Crowns needed in that month for the medal.
    int32_t medals = 0;
    // Reward triples of the medal.
    std::vector<engine::Vector3> rewardList;

    ENGINE_RECORD_DERIVED(ZRowData, findKey, mon, medals, rewardList)
};

class MonthChallengeRewardSheetData final : public ZSheetDataOf<MonthChallengeRewardRowData> {};

}  // namespace Zanvo
