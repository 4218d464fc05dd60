#include "content/tools/tsv_table.h"

#include <charconv>
#include <fstream>
#include <set>

namespace content {
namespace {

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(sep, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \r");
    return s.substr(a, b - a + 1);
}

bool ParseLong(const std::string& text, long long& out) {
    auto t = Trim(text);
    auto res = std::from_chars(t.data(), t.data() + t.size(), out);
    return !t.empty() && res.ec == std::errc() && res.ptr == t.data() + t.size();
}

bool ParseDouble(const std::string& text, double& out) {
    auto t = Trim(text);
    auto res = std::from_chars(t.data(), t.data() + t.size(), out);
    return !t.empty() && res.ec == std::errc() && res.ptr == t.data() + t.size();
}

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

bool Scalar(const std::string& type, const std::string& cell, nlohmann::ordered_json& out,
            std::string& error) {
    std::string t = Trim(cell);
    auto bad = [&](const char* what) {
        error = "\"" + cell + "\" is not " + what;
        return false;
    };
    if (type == "string") {
        out = Unescape(cell);
        return true;
    }
    if (type == "int" || type == "byte") {
        long long v = 0;
        if (t.empty()) return out = 0, true;
        if (!ParseLong(t, v)) return bad("a whole number");
        if (type == "byte" && (v < 0 || v > 255)) return bad("a byte");
        if (type == "int" && (v < INT32_MIN || v > INT32_MAX)) return bad("a 32-bit number");
        out = v;
        return true;
    }
    if (type == "float") {
        double v = 0;
        if (t.empty()) return out = 0.0, true;
        if (!ParseDouble(t, v)) return bad("a number");
        out = v;
        return true;
    }
    if (type == "bool") {
        if (t.empty() || t == "0" || t == "false") return out = false, true;
        if (t == "1" || t == "true") return out = true, true;
        return bad("a bool (0, 1, true, false)");
    }
    size_t n = type == "vec2"                                           ? 2
               : type == "vec3"                                         ? 3
               : type == "vec4" || type == "color" || type == "color32" ? 4
                                                                        : 0;
    if (n == 0) return error = "unknown type " + type, false;
    out = nlohmann::ordered_json::array();
    auto parts = t.empty() ? std::vector<std::string>{} : Split(t, ',');
    bool colour = type == "color" || type == "color32";
    if (colour ? parts.size() < 3 && !parts.empty() : parts.size() != n && !parts.empty())
        return bad((std::to_string(n) + " numbers split by ','").c_str());
    for (size_t i = 0; i < n; ++i) {
        if (i >= parts.size()) {
            if (type == "color32")
                out.push_back(255);
            else if (type == "color")
                out.push_back(1.0);
            else
                out.push_back(0.0);
            continue;
        }
        if (type == "color32") {
            long long v = 0;
            if (!ParseLong(parts[i], v) || v < 0 || v > 255) return bad("a colour of bytes");
            out.push_back(v);
        } else {
            double v = 0;
            if (!ParseDouble(parts[i], v)) return bad("numbers");
            out.push_back(v);
        }
    }
    return true;
}

}  // namespace

bool TsvTable::Convert(const std::string& type, const std::string& cell, nlohmann::ordered_json& out,
                       std::string& error) {
    auto inner = [&](const char* prefix) -> std::string {
        std::string p = prefix;
        if (type.rfind(p, 0) == 0 && type.back() == '>')
            return type.substr(p.size(), type.size() - p.size() - 1);
        return {};
    };
    if (kScalars.count(type)) return Scalar(type, cell, out, error);
    if (auto e = inner("note<"); !e.empty()) {
        if (!kScalars.count(e)) return error = "unknown type " + type, false;
        return Scalar(e, cell, out, error);
    }
    if (auto e = inner("listlist<"); !e.empty()) {
        if (!kScalars.count(e) || e.rfind("vec", 0) == 0 || e.rfind("color", 0) == 0)
            return error = "a list of lists holds only int, byte, float, bool or string", false;
        out = nlohmann::ordered_json::array();
        if (Trim(cell).empty()) return true;
        for (auto& piece : Split(cell, ';')) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (auto& item : Split(piece, ',')) {
                if (Trim(item).empty()) continue;
                nlohmann::ordered_json v;
                if (!Scalar(e, item, v, error)) return false;
                list.push_back(v);
            }
            out.push_back({{"list", list}});
        }
        return true;
    }
    if (auto e = inner("list<"); !e.empty()) {
        if (!kScalars.count(e)) return error = "unknown type " + type, false;
        out = nlohmann::ordered_json::array();
        if (Trim(cell).empty()) return true;
        for (auto& item : Split(cell, ';')) {
            if (e != "string" && Trim(item).empty()) continue;
            nlohmann::ordered_json v;
            if (!Scalar(e, item, v, error)) return false;
            out.push_back(v);
        }
        return true;
    }
    error = "unknown type " + type;
    return false;
}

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
        auto cells = Split(line, '\t');
        std::string where = path + ":" + std::to_string(number) + ": ";
        if (columns_.empty()) {
            std::set<std::string> seen;
            for (auto& c : cells) {
                auto colon = c.find(':');
                if (colon == std::string::npos)
                    return error = where + "column \"" + c + "\" has no type", false;
                Column col{Trim(c.substr(0, colon)), Trim(c.substr(colon + 1))};
                nlohmann::ordered_json probe;
                if (!Convert(col.type, "", probe, error))
                    return error = where + col.name + ": " + error, false;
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
    long long v = 0;
    return ParseLong(Cell(row, column), v) ? static_cast<int>(v) : 0;
}

bool TsvTable::ToSheet(nlohmann::ordered_json& out, std::string& error) const {
    auto rows = nlohmann::ordered_json::array();
    for (size_t r = 0; r < rows_.size(); ++r) {
        nlohmann::ordered_json row = nlohmann::ordered_json::object();
        for (size_t c = 0; c < columns_.size(); ++c) {
            nlohmann::ordered_json v;
            if (!Convert(columns_[c].type, rows_[r][c], v, error)) {
                error = path_ + ":" + std::to_string(lines_[r]) + ": " + columns_[c].name + ": " + error;
                return false;
            }
            if (!IsNote(columns_[c])) row[columns_[c].name] = v;
        }
        rows.push_back(row);
    }
    out = {{"_rows", rows}};
    return true;
}

}  // namespace content
