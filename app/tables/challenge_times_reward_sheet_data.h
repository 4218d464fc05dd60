// ChallengeTimesReward: gifts for daily-challenge wins, one row per win level.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class ChallengeTimesRewardRowData : public ZRowData {
public:
    // The win level.
    int32_t findKey = 0;
    int32_t vicCount = 0;
    // Daily-challenge wins needed at this level for its gift.
    int32_t gap = 0;
    // The gift: its first reward triple.
    std::vector<engine::Vector3> rewardList;

    ENGINE_RECORD_DERIVED(ZRowData, findKey, vicCount, gap, rewardList)
};

class ChallengeTimesRewardSheetData final : public ZSheetDataOf<ChallengeTimesRewardRowData> {};

}  // namespace Zanvo
