// LevelLayout: the prepared deals; key = layout id.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/sheets/base_list.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class LevelLayoutRowData : public ZRowData {
public:
    // The deal's difficulty.
    int32_t difficulty = 0;
    // Card codes of each tableau pile, bottom first; the rest go to the stock.
    std::vector<BaseIntList> deskLayout;

    ENGINE_RECORD_DERIVED(ZRowData, difficulty, deskLayout)
};

class LevelLayoutSheetData final : public ZSheetDataOf<LevelLayoutRowData> {};

}  // namespace Zanvo
