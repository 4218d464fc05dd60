// LevelDailyChallenge: difficulty of daily-challenge deals by the month's daily-challenge count.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class LevelDailyChallengeRowData : public ZRowData {
public:
    // The first row whose value is not below the count applies.
    int32_t dayVicCount = 0;
    // X lowest, y highest difficulty.
    engine::Vector2 layoutDiffRange;

    ENGINE_RECORD_DERIVED(ZRowData, dayVicCount, layoutDiffRange)
};

class LevelDailyChallengeSheetData final : public ZSheetDataOf<LevelDailyChallengeRowData> {};

}  // namespace Zanvo
