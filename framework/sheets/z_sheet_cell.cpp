/*
 * Turns one raw cell value into a number, a text or text pieces. Numeric cells are rounded or
 * narrowed and then checked, while texts pass through Trim and NumberText and must parse to their
 * last character. Byte and Int32 share this work in WholeOr0; Float has its own. Split cuts a text
 * at separators, and Pieces drops the empty results.
 */
#include "framework/sheets/z_sheet_cell.h"

#include <charconv>
#include <limits>

namespace Zanvo {
namespace {

std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\n\r\v\f";
    size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

// The number text of a value without its blanks and a leading plus sign (which from_chars does not take);
// empty when there is no number text.
std::string_view NumberText(const std::string& text) {
    // The result points into text, so callers keep that string in a local while they parse.
    std::string_view digits = Trim(text);
    if (!digits.empty() && digits[0] == '+') {
        digits.remove_prefix(1);
        // from_chars takes a minus sign itself, so "+-5" would otherwise be read as -5.
        if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) return {};
    }
    return digits;
}

// A whole number of the range, as text or as a number (rounded half to even); false when it is none.
bool Whole(const ZCellValue& value, int64_t low, int64_t high, int64_t& out) {
    if (value.IsNumber()) {
        double rounded = std::rint(value.Number());
        // Negated so that NaN fails too, and done before the cast, which is undefined out of
        // range. For uint8_t, 255.5 rounds to 256 and fails.
        if (!(rounded >= static_cast<double>(low) && rounded <= static_cast<double>(high))) return false;
        out = static_cast<int64_t>(rounded);
        return true;
    }
    std::string text = value.Text();
    std::string_view digits = NumberText(text);
    if (digits.empty()) return false;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // The end test turns down the texts "12abc" and "12.5", though the number 12.5 gives 12. After
    // a failure out may already hold a value.
    return error == std::errc() && end == digits.data() + digits.size() && out >= low && out <= high;
}

template <class T>
T WholeOr0(const ZCellValue& value, bool* bad) {
    int64_t out = 0;
    if (Whole(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), out))
        return static_cast<T>(out);
    // The flag is raised but not cleared, so one flag can cover many cells. A text of blanks is
    // not empty and raises it.
    if (bad && (value.IsNumber() || !value.Text().empty())) *bad = true;
    return 0;
}

}  // namespace

std::string ZCellValue::Text() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (!IsNumber()) return {};
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, Number());
    return std::string(buffer, result.ptr);
}

uint8_t ZSheetCell::Byte(const ZCellValue& value, bool* bad) {
    return WholeOr0<uint8_t>(value, bad);
}

int32_t ZSheetCell::Int32(const ZCellValue& value, bool* bad) {
    return WholeOr0<int32_t>(value, bad);
}

float ZSheetCell::Float(const ZCellValue& value, bool* bad) {
    float out = 0;
    bool ok = false;
    if (value.IsNumber()) {
        out = static_cast<float>(value.Number());
        ok = std::isfinite(out);
    } else {
        std::string text = value.Text();
        std::string_view digits = NumberText(text);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        // from_chars also reads "inf" and "nan"; the finite test rejects them.
        ok = !digits.empty() && error == std::errc() && end == digits.data() + digits.size() &&
             std::isfinite(out);
    }
    if (ok) return out;
    if (bad && (value.IsNumber() || !value.Text().empty())) *bad = true;
    return 0;
}

std::vector<std::string> ZSheetCell::Split(std::string_view text, std::string_view separators) {
    std::vector<std::string> out;
    if (separators.empty()) {
        out.emplace_back(text);
        return out;
    }
    size_t start = 0;
    for (;;) {
        // Any one character of separators ends a piece: "a;b,c" with ";," is three pieces.
        size_t end = text.find_first_of(separators, start);
        out.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        // May equal the text's length, where substr is still valid and gives the empty last piece
        // of "1,".
        start = end + 1;
    }
}

std::vector<std::string> ZSheetCell::Pieces(std::string_view text, std::string_view separators) {
    std::vector<std::string> out = Split(text, separators);
    std::erase_if(out, [](const std::string& piece) { return piece.empty(); });
    return out;
}

}  // namespace Zanvo
