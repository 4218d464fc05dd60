/*
 * Builds the language list from one row of the text sheet, walking the system languages in value
 * order; IsOfferedLanguage searches that same list.
 */
#include "app/tables/offered_languages.h"

#include "app/tables/text_sheet_data.h"
#include "framework/entry/z.h"

namespace solitaire {

std::vector<std::pair<engine::SystemLanguage, std::string>> OfferedLanguages() {
    std::vector<std::pair<engine::SystemLanguage, std::string>> offered;
    auto sheet = Zanvo::Z::SheetData<Zanvo::TextSheetData>();
    auto row = sheet ? sheet->GetRowData(kLanguageNamesRow) : nullptr;
    if (!row) return offered;
    // Stopping before Unknown keeps it out of the list.
    for (int value = 0; value < static_cast<int>(engine::SystemLanguage::Unknown); ++value) {
        const auto language = static_cast<engine::SystemLanguage>(value);
        std::string column = engine::LanguageName(language);
        // Column names are matched exactly and are lower case: "English" has to become "english".
        for (char& c : column)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // A language without a column gives index -1, then a null text, and is skipped.
        const std::string* name = row->ColumnText(row->ColumnIndex(column));
        if (name && !name->empty()) offered.emplace_back(language, *name);
    }
    return offered;
}

// Builds the whole list anew on each call.
bool IsOfferedLanguage(engine::SystemLanguage language) {
    for (const auto& [offered, name] : OfferedLanguages())
        if (offered == language) return true;
    return false;
}

}  // namespace solitaire
