// LevelPuzzle: puzzle pictures and their difficulty.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class LevelPuzzleRowData : public ZRowData {
public:
    // Stays 0 unless the sheet fills it.
    int32_t picIndex = 0;
    // X lowest, y highest difficulty, as in the other level tables; both ends travel in one
    // column.
    engine::Vector2 layoutDiffRange;

    ENGINE_RECORD_DERIVED(ZRowData, picIndex, layoutDiffRange)
};

class LevelPuzzleSheetData final : public ZSheetDataOf<LevelPuzzleRowData> {};

}  // namespace Zanvo
