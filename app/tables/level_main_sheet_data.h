// LevelMain: difficulty choice of the main game by the number of wins today.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class LevelMainRowData : public ZRowData {
public:
    // The first row whose value is not below today's wins applies.
    int32_t dayVicCount = 0;
    // (lowest, highest, cumulative threshold out of 100).
    std::vector<engine::Vector3> diffRangeList;
    // The same for players attributed to "tapjoy-CPE".
    std::vector<engine::Vector3> tapjoy_diffRangeList;

    ENGINE_RECORD_DERIVED(ZRowData, dayVicCount, diffRangeList, tapjoy_diffRangeList)
};

class LevelMainSheetData final : public ZSheetDataOf<LevelMainRowData> {};

}  // namespace Zanvo
