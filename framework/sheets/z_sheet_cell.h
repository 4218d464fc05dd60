// ZSheetCell: the rules by which the raw value of one spreadsheet cell (a number, a text, or nothing)
// becomes a typed config value: scalars, vectors, colours, lists and lists of lists, pieces split by the
// characters of separator strings. The config sheets' conversions (ZSheetData) and the content tool that
// builds the sheets both convert by these rules, so this pair uses the standard library only.
//
// Texts that the numeric conversions accept: an optional sign and decimal digits (with a point and an
// exponent for floats), blanks around them allowed. Anything else, a number out of the type's range or not
// finite, is a failure and gives 0; `bad`, when given, is set for a failure of a value that is not empty.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Zanvo {

// The raw value of a cell.
class ZCellValue {
public:
    ZCellValue() = default;
    ZCellValue(double number) : value_(number) {}
    ZCellValue(int number) : value_(static_cast<double>(number)) {}
    ZCellValue(std::string text) : value_(std::move(text)) {}
    ZCellValue(std::string_view text) : value_(std::string(text)) {}
    ZCellValue(const char* text) : value_(std::string(text)) {}

    bool IsNumber() const { return std::holds_alternative<double>(value_); }
    double Number() const { return IsNumber() ? std::get<double>(value_) : 0; }
    // The value as text: a number in its shortest form, nothing as the empty text.
    std::string Text() const;

private:
    std::variant<std::monostate, double, std::string> value_;
};

class ZSheetCell {
public:
    ZSheetCell() = delete;

    static uint8_t Byte(const ZCellValue& value, bool* bad = nullptr);
    static int32_t Int32(const ZCellValue& value, bool* bad = nullptr);
    static float Float(const ZCellValue& value, bool* bad = nullptr);
    // False for nothing, the empty text and exactly "0"; true for every other text.
    static bool Boolean(const ZCellValue& value) {
        std::string text = value.Text();
        return !text.empty() && text != "0";
    }
    static std::string String(const ZCellValue& value) { return value.Text(); }

    // Every piece of the text between separator characters, empty ones included. No separators: one piece.
    static std::vector<std::string> Split(std::string_view text, std::string_view separators);
    // The pieces that are not empty.
    static std::vector<std::string> Pieces(std::string_view text, std::string_view separators);

    // N components from the pieces in order, each by toFloat (a ZCellValue to a float); missing ones 0,
    // extra ones ignored.
    template <size_t N, class ToFloat>
    static std::array<float, N> Vector(const ZCellValue& value, std::string_view separator,
                                       ToFloat&& toFloat) {
        return Parts<N, float>(value, separator, 0.0f, toFloat);
    }
    // r, g, b, a: each given component clamped to 0..1, missing ones 1; white for an empty text.
    template <class ToFloat>
    static std::array<float, 4> Color(const ZCellValue& value, std::string_view separator,
                                      ToFloat&& toFloat) {
        return Parts<4, float>(value, separator, 1.0f,
                               [&](const ZCellValue& part) { return std::clamp(toFloat(part), 0.0f, 1.0f); });
    }
    // As Color, each given component clamped to 0..255 and truncated; missing ones 255.
    template <class ToFloat>
    static std::array<uint8_t, 4> Color32(const ZCellValue& value, std::string_view separator,
                                          ToFloat&& toFloat) {
        return Parts<4, uint8_t>(value, separator, 255, [&](const ZCellValue& part) {
            float f = toFloat(part);
            return static_cast<uint8_t>(std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 255.0f));
        });
    }

    // One element per piece that is not empty, each by convert (a ZCellValue to a T).
    template <class T, class Convert>
    static std::vector<T> List(const ZCellValue& value, std::string_view separator, Convert&& convert) {
        std::vector<T> out;
        for (const auto& piece : Pieces(value.Text(), separator))
            out.push_back(convert(ZCellValue(piece)));
        return out;
    }
    // One list per piece that is not empty (by separator1), of its sub-pieces that are not empty (by
    // separator2): "1,2;;3" with ";" and "," is [[1, 2], [3]].
    template <class T, class Convert>
    static std::vector<std::vector<T>> ListList(const ZCellValue& value, std::string_view separator1,
                                                std::string_view separator2, Convert&& convert) {
        std::vector<std::vector<T>> out;
        for (const auto& piece : Pieces(value.Text(), separator1))
            out.push_back(List<T>(ZCellValue(piece), separator2, convert));
        return out;
    }

private:
    // Up to N parts from the pieces in order, each by convert; the others keep fill.
    template <size_t N, class T, class Convert>
    static std::array<T, N> Parts(const ZCellValue& value, std::string_view separator, T fill,
                                  Convert&& convert) {
        std::array<T, N> out;
        out.fill(fill);
        std::string text = value.Text();
        if (text.empty()) return out;
        auto parts = Split(text, separator);
        for (size_t i = 0; i < N && i < parts.size(); ++i)
            out[i] = convert(ZCellValue(parts[i]));
        return out;
    }
};

}  // namespace Zanvo
