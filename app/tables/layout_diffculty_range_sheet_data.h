// LayoutDiffcultyRange: difficulty ranges named by key.
#pragma once

#include "engine/core/math.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class LayoutDiffcultyRangeRowData : public ZRowData {
public:
    // X lowest, y highest difficulty.
    engine::Vector2 diffRange;

    ENGINE_RECORD_DERIVED(ZRowData, diffRange)
};

class LayoutDiffcultyRangeSheetData final : public ZSheetDataOf<LayoutDiffcultyRangeRowData> {};

}  // namespace Zanvo
