// PuzzleDiffculty: difficulty steps of one puzzle picture.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class PuzzleDiffcultyRowData : public ZRowData {
public:
    // Entry i: the LayoutDiffcultyRange key of piece i.
    std::vector<int32_t> diffRange;

    ENGINE_RECORD_DERIVED(ZRowData, diffRange)
};

class PuzzleDiffcultySheetData final : public ZSheetDataOf<PuzzleDiffcultyRowData> {};

}  // namespace Zanvo
