/*
 * Looks up localized text, fills its numbered placeholders, and offers small helpers for hashing
 * and layers. LanguageText finds the row, lets ColumnFor choose the language column and passes the
 * text to Format when there are arguments. The column choice is cached per row class and language
 * for the life of the process, so a class's columns must not change once it has been read.
 */
#include "framework/core/z_tools.h"

#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/crypto/digest.h"
#include "framework/entry/z.h"
#include "framework/sheets/text_row_base.h"

namespace Zanvo {
namespace {

// Relies on Unknown being the last enumerator, as ColumnFor walks the values from 0 up to this
// count.
constexpr int kLanguageCount = static_cast<int>(engine::SystemLanguage::Unknown) + 1;

std::string LowerName(engine::SystemLanguage language) {
    std::string name = engine::LanguageName(language);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

// The column chosen for each language, per text row class; -1 when the row has no language column at all.
std::unordered_map<ZType, std::unordered_map<int, int>>& LanguageColumns() {
    static std::unordered_map<ZType, std::unordered_map<int, int>> columns;
    return columns;
}

int ColumnFor(const TextRowBase& row, engine::SystemLanguage language) {
    auto& columns = LanguageColumns()[ZType::Of(row)];
    auto cached = columns.find(static_cast<int>(language));
    if (cached != columns.end()) return cached->second;
    int column = row.ColumnIndex(LowerName(language));
    // Runs only when the wanted language has no column, and then takes the first language in
    // enumerator order that has one. A result of -1 is cached too, so the search is not repeated.
    for (int l = 0; column < 0 && l < kLanguageCount; ++l)
        column = row.ColumnIndex(LowerName(static_cast<engine::SystemLanguage>(l)));
    columns.emplace(static_cast<int>(language), column);
    return column;
}

}  // namespace

std::string ZTools::LanguageText(int key, engine::SystemLanguage language,
                                 const std::vector<std::string>& args) {
    auto row = Z::RowData<TextRowBase>(key);
    if (!row) return {};
    // Resolved before the lookup, so that the cache key and the error message carry the actual
    // language.
    if (language == engine::SystemLanguage::Unknown) language = Z::currentLanguage();
    const std::string* text = row->ColumnText(ColumnFor(*row, language));
    if (!text) {
        Z::LogError("Text表不包含 " + LowerName(language) + " 语言!");
        return {};
    }
    // Without arguments Format is not run, so doubled braces in the text stay doubled.
    return args.empty() ? *text : Format(*text, args);
}

// Copies the text in one scan, replacing {n} by argument n and doubled braces by single ones: "{0}
// of {1}, {{x}}" with "3" and "5" gives "3 of 5, {x}". Anything it can't fill is kept as written,
// with at most one warning of each kind per call.
std::string ZTools::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    bool malformed = false;
    bool unfilled = false;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                malformed = true;
                out += c;
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t close = format.find('}', i + 1);
        std::string_view inside =
            close == std::string_view::npos ? std::string_view() : format.substr(i + 1, close - i - 1);
        size_t index = 0;
        // At most nine digits count as an index, so its value stays below 1,000,000,000 and can't
        // overflow. An unclosed brace leaves inside empty and fails here too, so close is valid
        // wherever it is used below.
        bool digits = !inside.empty() && inside.size() <= 9;
        for (char d : inside) {
            if (d < '0' || d > '9') {
                digits = false;
                break;
            }
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (!digits) {
            malformed = true;
            // Only the brace is copied and the scan resumes right after it, so a placeholder
            // further in is still filled: "{a{0}}" with "X" gives "{aX}". A format suffix such as
            // "{0:N2}" also ends up here and stays as it is.
            out += c;
            ++i;
            continue;
        }
        if (index < args.size()) {
            out += args[index];
        } else {
            unfilled = true;
            // The braces are kept with the number: "{5}" with two arguments stays "{5}".
            out += format.substr(i, close - i + 1);
        }
        i = close + 1;
    }
    if (malformed) Z::LogWarning("Malformed placeholder in text, left as written: " + std::string(format));
    if (unfilled)
        Z::LogWarning("Placeholder without an argument in text, left as written: " + std::string(format));
    return out;
}

std::string ZTools::CalculateMD5Hash(std::string_view text) {
    return engine::Md5Hex(text);
}

void ZTools::SetLayer(const engine::Ref<engine::GameObject>& o, int layer, bool recurrence) {
    auto go = o.Lock();
    if (!go) return;
    if (recurrence)
        go->SetLayerRecursively(layer);
    else
        go->SetLayer(layer);
}

}  // namespace Zanvo
