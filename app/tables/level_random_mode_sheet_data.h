// LevelRandomMode: difficulty levels of the random main mode, by position.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class LevelRandomModeRowData : public ZRowData {
public:
    // X lowest, y highest difficulty at this level.
    engine::Vector2 layoutDiffRange;
    // Wins at this level that raise the level.
    int32_t upgrade = 0;
    // Losses at this level that lower the level.
    int32_t demote = 0;

    ENGINE_RECORD_DERIVED(ZRowData, layoutDiffRange, upgrade, demote)
};

class LevelRandomModeSheetData final : public ZSheetDataOf<LevelRandomModeRowData> {};

}  // namespace Zanvo
