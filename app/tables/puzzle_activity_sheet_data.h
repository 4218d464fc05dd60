// PuzzleActivity: periods of the picture-puzzle event; key = period id.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class PuzzleActivityRowData : public ZRowData {
public:
    // One PuzzleDiffculty key per picture.
    std::vector<int32_t> levelDiffList;
    // [year, month, day]: open from 00:00 of that day.
    std::vector<int32_t> startDay;
    // [year, month, day]: open until 00:00 of that day.
    std::vector<int32_t> endDay;

    ENGINE_RECORD_DERIVED(ZRowData, levelDiffList, startDay, endDay)
};

class PuzzleActivitySheetData final : public ZSheetDataOf<PuzzleActivityRowData> {};

}  // namespace Zanvo
