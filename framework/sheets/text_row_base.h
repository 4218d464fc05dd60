// TextRowBase: the row base of the text sheet. It stores nothing itself; the game's text row declares one
// text column per language and answers the two look-ups below, so localised text needs no knowledge of it.
#pragma once

#include <string>
#include <string_view>

#include "framework/sheets/z_row_data.h"

namespace Zanvo {

class TextRowBase : public ZRowData {
public:
    // The position of the text column with exactly this name, or -1.
    virtual int ColumnIndex(std::string_view name) const {
        (void)name;
        return -1;
    }
    // The text of the column at that position; null outside the columns.
    virtual const std::string* ColumnText(int index) const {
        (void)index;
        return nullptr;
    }
};

}  // namespace Zanvo
