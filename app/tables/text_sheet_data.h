// Text: the interface texts; key = text id, one text column per language, named as the language in lower
// case. Row 100000 names each language in its own column.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "framework/sheets/text_row_base.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

// One text in every language. A column is found by name with ColumnIndex and read with ColumnText;
// since the index is a position in the shared kColumns, it holds for every row. A new language
// needs a field, an entry in the record list and an entry in kColumns.
class TextRowData : public TextRowBase {
public:
    std::string chinesesimplified;
    std::string chinesetraditional;
    std::string english;
    std::string french;
    std::string german;
    std::string portuguese;
    std::string spanish;
    std::string russian;
    std::string japanese;
    std::string korean;
    std::string indonesian;

    ENGINE_RECORD_DERIVED(TextRowBase, chinesesimplified, chinesetraditional, english, french, german,
                          portuguese, spanish, russian, japanese, korean, indonesian)

    int ColumnIndex(std::string_view name) const override {
        // The comparison is exact and case-sensitive: "english" gives 2, "English" gives -1.
        for (size_t i = 0; i < kColumns.size(); ++i)
            if (kColumns[i].first == name) return static_cast<int>(i);
        return -1;
    }
    const std::string* ColumnText(int index) const override {
        // Accepts the -1 of a failed ColumnIndex, so the two calls can be chained without a check
        // between them.
        if (index < 0 || static_cast<size_t>(index) >= kColumns.size()) return nullptr;
        // Points into this row, so it must not outlive the row; an empty text gives a pointer to
        // an empty string, not null.
        return &(this->*kColumns[static_cast<size_t>(index)].second);
    }

private:
    using Column = std::pair<std::string_view, std::string TextRowData::*>;
    // Member pointers let one static table serve all rows. The size must match the entries: a
    // spare slot would hold an empty name and a null member pointer.
    static constexpr std::array<Column, 11> kColumns = {{
        {"chinesesimplified", &TextRowData::chinesesimplified},
        {"chinesetraditional", &TextRowData::chinesetraditional},
        {"english", &TextRowData::english},
        {"french", &TextRowData::french},
        {"german", &TextRowData::german},
        {"portuguese", &TextRowData::portuguese},
        {"spanish", &TextRowData::spanish},
        {"russian", &TextRowData::russian},
        {"japanese", &TextRowData::japanese},
        {"korean", &TextRowData::korean},
        {"indonesian", &TextRowData::indonesian},
    }};
};

class TextSheetData final : public ZSheetDataOf<TextRowData> {};

}  // namespace Zanvo
