// Config sheets: JSON files {"_rows": [{...}, ...]} read into the rows of a registered sheet class. The
// catalog entry names the class ("class": "Zanvo.ItemSheetData"); the class registered under that name
// decides the row type, and every cell is read typed (see CellReader).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/cell_reader.h"

namespace engine {

struct AssetSource;

class SheetAsset : public Asset {
public:
    // The class name it was registered under.
    const std::string& SheetClass() const { return sheetClass_; }
    virtual size_t RowCount() const = 0;
    // Fills the rows from the "_rows" list; false with the first problem in error.
    virtual bool ReadRows(const json::Json& rows, std::string& error) = 0;

private:
    friend class SheetTypes;
    std::string sheetClass_;
};

// Reads a "_rows" list: each row an object holding only declared fields of Row (an ENGINE_RECORD).
template <class Row>
bool ReadSheetRows(const json::Json& rows, std::vector<std::shared_ptr<Row>>& out, std::string& error) {
    if (!rows.is_array()) {
        error = "\"_rows\" is not a list";
        return false;
    }
    out.clear();
    out.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        auto row = std::make_shared<Row>();
        if (!CellReader::Decode(rows[i], *row, "row " + std::to_string(i), error)) return false;
        out.push_back(std::move(row));
    }
    return true;
}

// A sheet that only holds its rows.
template <class Row>
class TypedSheet : public SheetAsset {
public:
    std::vector<std::shared_ptr<Row>> _rows;
    size_t RowCount() const override { return _rows.size(); }
    bool ReadRows(const json::Json& rows, std::string& error) override {
        return ReadSheetRows(rows, _rows, error);
    }
};

class SheetTypes {
public:
    using Factory = std::function<std::shared_ptr<SheetAsset>()>;
    // A later registration of a name replaces the earlier one.
    static void Register(std::string sheetClass, Factory make);
    template <class Sheet>
    static void Register(std::string sheetClass) {
        Register(std::move(sheetClass), [] { return std::make_shared<Sheet>(); });
    }
    static bool Has(std::string_view sheetClass);
    // A new empty sheet of that class, or null when none is registered.
    static std::shared_ptr<SheetAsset> Make(std::string_view sheetClass);
    // The reader of the "sheet" asset type.
    static std::shared_ptr<Asset> ReadSheet(const AssetSource& source, std::string& error);
};

}  // namespace engine
