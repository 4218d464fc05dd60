/*
 * Loads a typed tab-separated table as raw text and turns its cells into JSON only when asked.
 * Read takes the first line that is neither blank nor a comment as the header, checks each type by
 * running Convert on an empty cell, then fills rows_ and lines_ in step. ToSheet passes the stored
 * cells back through Convert, which peels off a wrapper and leaves single values to Scalar. A cell
 * that does not convert therefore shows up in ToSheet, not in Read.
 */
#include "content/tools/tsv_table.h"

#include <charconv>
#include <fstream>
#include <set>
#include <string_view>

#include "framework/sheets/z_sheet_cell.h"

namespace content {
namespace {

using Json = nlohmann::ordered_json;
using Zanvo::ZCellValue;
using Zanvo::ZSheetCell;

// List items are split by ';', vector parts and inner list items by ','.
constexpr std::string_view kItems = ";";
constexpr std::string_view kParts = ",";

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \r");
    return s.substr(a, b - a + 1);
}

// A backslash takes the next character with it: t and n become a tab and a line break, another
// character stands for itself, and a lone backslash at the end is kept. Read has split on real
// tabs by then, so an escaped one stays inside its cell.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

const std::set<std::string> kScalars = {"int",  "byte", "float", "bool",  "string",
                                        "vec2", "vec3", "vec4",  "color", "color32"};

// A float as JSON in its shortest form (0.8, not 0.800000011920929).
double JsonFloat(float f) {
    // to_chars writes the fewest digits that read back to the same float, and parsing them gives
    // the double nearest to that text; plain widening would carry the float's rounding error
    // along.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, f).ptr;
    double d = 0;
    std::from_chars(text, end, d);
    return d;
}

// One value of a scalar type by the config sheets' rules; bad is set when a part that is not empty does
// not convert.
Json Scalar(const std::string& type, const ZCellValue& value, bool& bad) {
    auto toFloat = [&bad](const ZCellValue& part) { return ZSheetCell::Float(part, &bad); };
    if (type == "string") return ZSheetCell::String(value);
    if (type == "int") return ZSheetCell::Int32(value, &bad);
    if (type == "byte") return ZSheetCell::Byte(value, &bad);
    if (type == "float") return JsonFloat(toFloat(value));
    if (type == "bool") return ZSheetCell::Boolean(value);
    // What is left are the array types. A type outside kScalars would come out as an empty array,
    // which is why Convert looks the type up first.
    Json out = Json::array();
    auto floats = [&out](const auto& parts) {
        for (float f : parts)
            out.push_back(JsonFloat(f));
    };
    if (type == "vec2") floats(ZSheetCell::Vector<2>(value, kParts, toFloat));
    if (type == "vec3") floats(ZSheetCell::Vector<3>(value, kParts, toFloat));
    if (type == "vec4") floats(ZSheetCell::Vector<4>(value, kParts, toFloat));
    if (type == "color") floats(ZSheetCell::Color(value, kParts, toFloat));
    if (type == "color32")
        for (uint8_t part : ZSheetCell::Color32(value, kParts, toFloat))
            out.push_back(part);
    return out;
}

// Strings and bools are converted without the bad flag, so only vector and colour types reach the
// last text.
const char* What(const std::string& type) {
    if (type == "int") return "a 32-bit whole number";
    if (type == "byte") return "a whole number from 0 to 255";
    if (type == "float") return "a number";
    return "numbers split by ','";
}

}  // namespace

bool TsvTable::Convert(const std::string& type, const std::string& cell, nlohmann::ordered_json& out,
                       std::string& error) {
    // Returns what stands between the prefix and the closing '>': "list<vec2>" has 10 characters,
    // so 4 are taken after the first 5. An empty result means no match, so "list<>" ends as an
    // unknown type.
    auto inner = [&](const char* prefix) -> std::string {
        std::string p = prefix;
        if (type.rfind(p, 0) == 0 && type.back() == '>')
            return type.substr(p.size(), type.size() - p.size() - 1);
        return {};
    };
    const ZCellValue value(Unescape(cell));
    bool bad = false;
    std::string element = type;
    if (kScalars.count(type)) {
        out = Scalar(type, value, bad);
    } else if (element = inner("note<"); !element.empty()) {
        if (!kScalars.count(element)) return error = "unknown type " + type, false;
        out = Scalar(element, value, bad);
    } else if (element = inner("listlist<"); !element.empty()) {
        // Inner items and vector parts are both split by ',', so "1,2,3" could be one vector or
        // three items.
        if (!kScalars.count(element) || element.rfind("vec", 0) == 0 || element.rfind("color", 0) == 0)
            return error = "a list of lists holds only int, byte, float, bool or string", false;
        out = Json::array();
        // Each inner list is wrapped in an object: an int cell "1,2;3" becomes
        // [{"list":[1,2]},{"list":[3]}].
        for (auto& list : ZSheetCell::ListList<Json>(
                 value, kItems, kParts, [&](const ZCellValue& piece) { return Scalar(element, piece, bad); }))
            out.push_back(Json{{"list", Json(std::move(list))}});
    } else if (element = inner("list<"); !element.empty()) {
        if (!kScalars.count(element)) return error = "unknown type " + type, false;
        out = Json(ZSheetCell::List<Json>(
            value, kItems, [&](const ZCellValue& piece) { return Scalar(element, piece, bad); }));
    } else {
        return error = "unknown type " + type, false;
    }
    if (bad) return error = "\"" + cell + "\" is not " + What(element), false;
    return true;
}

// Adds to the members without clearing them, so it expects a fresh object: an empty columns_ marks
// the header as still to come.
bool TsvTable::Read(const std::string& path, std::string& error) {
    path_ = path;
    std::ifstream in(path);
    if (!in) return error = path + ": cannot be read", false;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto cells = ZSheetCell::Split(line, "\t");
        std::string where = path + ":" + std::to_string(number) + ": ";
        if (columns_.empty()) {
            std::set<std::string> seen;
            for (auto& c : cells) {
                auto colon = c.find(':');
                if (colon == std::string::npos)
                    return error = where + "column \"" + c + "\" has no type", false;
                Column col{Trim(c.substr(0, colon)), Trim(c.substr(colon + 1))};
                nlohmann::ordered_json probe;
                // An empty cell has no part that could fail to convert, so an error here comes
                // from the type itself.
                if (!Convert(col.type, "", probe, error))
                    return error = where + col.name + ": " + error, false;
                // ToSheet keys each row by column name, so a second column of that name would
                // overwrite the first.
                if (!seen.insert(col.name).second)
                    return error = where + "column " + col.name + " twice", false;
                columns_.push_back(col);
            }
            continue;
        }
        if (cells.size() > columns_.size())
            return error = where + std::to_string(cells.size()) + " cells for " +
                           std::to_string(columns_.size()) + " columns",
                   false;
        cells.resize(columns_.size());
        rows_.push_back(std::move(cells));
        // Skipped lines make row index and file line differ, so ToSheet needs this for its errors.
        lines_.push_back(number);
    }
    if (columns_.empty()) return error = path + ": no header line", false;
    return true;
}

bool TsvTable::IsNote(const Column& column) {
    return column.type.rfind("note<", 0) == 0;
}

std::string TsvTable::Cell(size_t row, const std::string& column) const {
    for (size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].name == column) return rows_[row][c];
    return {};
}

int TsvTable::Int(size_t row, const std::string& column) const {
    return ZSheetCell::Int32(ZCellValue(Cell(row, column)));
}

bool TsvTable::ToSheet(nlohmann::ordered_json& out, std::string& error) const {
    auto rows = nlohmann::ordered_json::array();
    for (size_t r = 0; r < rows_.size(); ++r) {
        nlohmann::ordered_json row = nlohmann::ordered_json::object();
        for (size_t c = 0; c < columns_.size(); ++c) {
            nlohmann::ordered_json v;
            // Note columns are converted too, so a wrong value in one still fails; only the result
            // is dropped below.
            if (!Convert(columns_[c].type, rows_[r][c], v, error)) {
                error = path_ + ":" + std::to_string(lines_[r]) + ": " + columns_[c].name + ": " + error;
                return false;
            }
            if (!IsNote(columns_[c])) row[columns_[c].name] = v;
        }
        rows.push_back(row);
    }
    // Assigned only after every row has converted, so a failure leaves out as it was.
    out = {{"_rows", rows}};
    return true;
}

}  // namespace content
