// LevelNewPlayer: the first deals of a new player, by position.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class LevelNewPlayerRowData : public ZRowData {
public:
    // A LevelLayout key, or -1: a layout within difficultRange.
    int32_t layoutId = 0;
    // X lowest, y highest difficulty.
    engine::Vector2 difficultRange;

    ENGINE_RECORD_DERIVED(ZRowData, layoutId, difficultRange)
};

class LevelNewPlayerSheetData final : public ZSheetDataOf<LevelNewPlayerRowData> {};

}  // namespace Zanvo
