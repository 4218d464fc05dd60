// Activity: the activity switches; key = activity id.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class ActivityRowData : public ZRowData {
public:
    // 0: open; 1: open once the player has started openArg[0] deals; -1: closed; other values leave the
    // state.
    int32_t openCondition = 0;
    // Arguments of the condition.
    std::vector<int32_t> openArg;

    ENGINE_RECORD_DERIVED(ZRowData, openCondition, openArg)
};

class ActivitySheetData final : public ZSheetDataOf<ActivityRowData> {};

}  // namespace Zanvo
