// Item: the items; key = item id.
#pragma once

#include <cstdint>
#include <string>

#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class ItemRowData : public ZRowData {
public:
    int32_t name = 0;
    // Count of a newly created item record.
    int32_t initNum = 0;
    // Sprite of the item's icon.
    std::string icon;

    ENGINE_RECORD_DERIVED(ZRowData, name, initNum, icon)
};

class ItemSheetData final : public ZSheetDataOf<ItemRowData> {};

}  // namespace Zanvo
