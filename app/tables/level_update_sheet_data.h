// LevelUpdate: the player levels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class LevelUpdateRowData : public ZRowData {
public:
    // The level the row describes.
    int32_t level = 0;
    // Experience from this level to the next.
    int32_t exp = 0;
    // Reward triples of the level's gift.
    std::vector<engine::Vector3> rewardList;

    ENGINE_RECORD_DERIVED(ZRowData, level, exp, rewardList)
};

class LevelUpdateSheetData final : public ZSheetDataOf<LevelUpdateRowData> {};

}  // namespace Zanvo
