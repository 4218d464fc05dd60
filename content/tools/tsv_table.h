// TsvTable: the readable source of a config sheet. The first line names the columns with their types
// ("key:int", "icon:string", "timeExp:list<vec2>", "deskLayout:listlist<int>"); each further line is a row of
// tab-separated cells. Lines starting with '#' and blank lines are skipped. Cells convert by the config
// sheets' own rules (framework/sheets/z_sheet_cell.h): list items split by ';', vector parts and inner list
// items by ',', empty items skipped, missing vector parts 0, colour parts clamped and missing ones full; a
// cell with a part that does not convert is an error. Texts may hold \t, \n and \\.
// A column typed note<T> ("winRateDraw1:note<float>") is checked as T but kept in the source only: the
// built sheet leaves it out, so its rows still read into their class.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {

class TsvTable {
public:
    struct Column {
        std::string name;
        std::string type;
    };

    // False with the reason (file and line) in error.
    bool Read(const std::string& path, std::string& error);
    const std::vector<Column>& Columns() const { return columns_; }
    size_t RowCount() const { return rows_.size(); }
    const std::vector<std::string>& Row(size_t i) const { return rows_[i]; }
    static bool IsNote(const Column& column);
    // The raw cell of a named column; empty when the column is missing.
    std::string Cell(size_t row, const std::string& column) const;
    int Int(size_t row, const std::string& column) const;

    // The rows as typed JSON objects in column order: {"_rows": [...]}.
    bool ToSheet(nlohmann::ordered_json& out, std::string& error) const;
    // One cell as typed JSON.
    static bool Convert(const std::string& type, const std::string& cell, nlohmann::ordered_json& out,
                        std::string& error);

private:
    std::string path_;
    std::vector<Column> columns_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<int> lines_;
};

}  // namespace content
