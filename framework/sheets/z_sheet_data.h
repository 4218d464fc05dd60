// ZSheetData: a config sheet, an ordered list of typed rows identified by integer keys, and
// ZSheetDataOf<Row>, the body every concrete sheet class shares: a key index built on first use over the
// stored rows, and the look-ups by key and by position with their warnings.
//
//   class ItemSheetData final : public ZSheetDataOf<ItemRowData> {};
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sheet_asset.h"
#include "engine/core/math.h"
#include "framework/core/z_type.h"
#include "framework/sheets/base_list.h"
#include "framework/sheets/ordered_map.h"
#include "framework/sheets/z_row_data.h"
#include "framework/sheets/z_sheet_cell.h"

namespace Zanvo {

// The asset's name (Name()) tells sheets of one class apart in the registry.
class ZSheetData : public engine::SheetAsset {
public:
    // Signed and unsigned overloads sit side by side so that an int literal or a uint32_t picks
    // its own form exactly; a size_t or int64_t argument converts equally well to both and does
    // not compile without a cast.
    virtual std::shared_ptr<ZRowData> GetRow(uint32_t key, bool tryGet = false) = 0;
    virtual std::shared_ptr<ZRowData> GetRow(int32_t key, bool tryGet = false) = 0;
    // Position counts stored rows from 0 and has nothing to do with the key: with keys 10, 20, 30,
    // index 1 is the row of key 20.
    virtual std::shared_ptr<ZRowData> GetRowByIndex(uint32_t index, bool tryGet = false) = 0;
    virtual std::shared_ptr<ZRowData> GetRowByIndex(int32_t index, bool tryGet = false) = 0;
    // Sheets keep no column names: -1 for every name.
    virtual int GetColumnIndexByColumnName(std::string_view name);

    // The cell conversions, by the rules of ZSheetCell; every character of a separator separates pieces.
    // The composite ones convert their parts through the virtual ones.
    virtual uint8_t GetByte(const ZCellValue& value, std::string_view separator1,
                            std::string_view separator2);
    // Overriding a virtual conversion also changes the composite ones that build on it, so a
    // subclass that alters number parsing alters its lists and vectors too.
    virtual int32_t GetInt32(const ZCellValue& value, std::string_view separator1,
                             std::string_view separator2);
    virtual float GetFloat(const ZCellValue& value, std::string_view separator1, std::string_view separator2);
    virtual bool GetBoolean(const ZCellValue& value, std::string_view separator1,
                            std::string_view separator2);
    virtual std::string GetString(const ZCellValue& value, std::string_view separator1,
                                  std::string_view separator2);
    virtual engine::Vector2 GetVector2(const ZCellValue& value, std::string_view separator1,
                                       std::string_view separator2);
    virtual engine::Vector3 GetVector3(const ZCellValue& value, std::string_view separator1,
                                       std::string_view separator2);
    virtual std::vector<BaseIntList> GetIntListList(const ZCellValue& value, std::string_view separator1,
                                                    std::string_view separator2);
    // Not virtual, like the conversions below it: a subclass that declares the same name only
    // hides it, and calls through a ZSheetData still run this one. Change the part conversions
    // instead.
    engine::Vector4 GetVector4(const ZCellValue& value, std::string_view separator1,
                               std::string_view separator2);
    engine::Color GetColor(const ZCellValue& value, std::string_view separator1, std::string_view separator2);
    engine::Color32 GetColor32(const ZCellValue& value, std::string_view separator1,
                               std::string_view separator2);
    std::vector<uint8_t> GetByteList(const ZCellValue& value, std::string_view separator1,
                                     std::string_view separator2);
    std::vector<int32_t> GetIntList(const ZCellValue& value, std::string_view separator1,
                                    std::string_view separator2);
    std::vector<float> GetFloatList(const ZCellValue& value, std::string_view separator1,
                                    std::string_view separator2);
    // std::vector<bool> packs its elements, so one cannot be bound to a bool& or have its address
    // taken; copy the value out.
    std::vector<bool> GetBoolList(const ZCellValue& value, std::string_view separator1,
                                  std::string_view separator2);
    std::vector<std::string> GetStringList(const ZCellValue& value, std::string_view separator1,
                                           std::string_view separator2);
    std::vector<engine::Vector2> GetVector2List(const ZCellValue& value, std::string_view separator1,
                                                std::string_view separator2);
    std::vector<engine::Vector3> GetVector3List(const ZCellValue& value, std::string_view separator1,
                                                std::string_view separator2);
    std::vector<engine::Vector4> GetVector4List(const ZCellValue& value, std::string_view separator1,
                                                std::string_view separator2);
    std::vector<engine::Color> GetColorList(const ZCellValue& value, std::string_view separator1,
                                            std::string_view separator2);
    std::vector<engine::Color32> GetColor32List(const ZCellValue& value, std::string_view separator1,
                                                std::string_view separator2);
    std::vector<BaseByteList> GetByteListList(const ZCellValue& value, std::string_view separator1,
                                              std::string_view separator2);
    std::vector<BaseFloatList> GetFloatListList(const ZCellValue& value, std::string_view separator1,
                                                std::string_view separator2);
    std::vector<BaseBoolList> GetBoolListList(const ZCellValue& value, std::string_view separator1,
                                              std::string_view separator2);
    std::vector<BaseStringList> GetStringListList(const ZCellValue& value, std::string_view separator1,
                                                  std::string_view separator2);

    // The class name as messages and the catalog write it: "Zanvo.ItemSheetData".
    static std::string ClassName(const ZType& type);
    std::string ClassName() const { return ClassName(ZType::Of(*this)); }

protected:
    void LogDuplicateKey(int32_t key) const;
    // Takes 64 bits so that both int32_t and uint32_t keys arrive unchanged: an unsigned
    // 3000000000 passed directly stays 3000000000 and does not turn into -1294967296.
    void LogMissingKey(int64_t key) const;
    void LogMissingIndex(int32_t index) const;
};

// Row has to derive from ZRowData, since the look-ups return it as one, and needs a key member
// that fits the int32_t index.
template <class Row>
class ZSheetDataOf : public ZSheetData {
public:
    using RowType = Row;
    using RowPtr = std::shared_ptr<Row>;

    // Key to row in sheet order; a repeated key keeps its first row.
    const OrderedMap<int32_t, RowPtr>& key2RowDataDict() {
        // An empty index means "not built yet", so there is no separate flag. A sheet without
        // usable rows is scanned again at each call, which adds nothing. Because the first look-up
        // fills the index, this method and the look-ups that use it are not const.
        if (_key2RowDataDict.empty()) {
            for (const auto& row : _rows) {
                // Null slots stay in _rows and keep their position but have no key to index. With
                // keys 5, 7, 5 the index holds two entries, the last row logs a duplicate, and
                // that row can still be reached by index 2.
                if (!row) continue;
                if (_key2RowDataDict.Contains(row->key))
                    LogDuplicateKey(row->key);
                else
                    _key2RowDataDict.Emplace(row->key, row);
            }
        }
        // The reference is to the live member: ReadRows empties it, so don't hold it or iterators
        // into it across a reload.
        return _key2RowDataDict;
    }
    const std::vector<RowPtr>& rows() const { return _rows; }

    // Key 0 never warns here.
    RowPtr GetRowData(int32_t key, bool tryGet = false) {
        // Find gives a pointer into the index, null when the key is absent; the shared pointer is
        // copied out, so the caller's row outlives a later reload.
        if (const RowPtr* row = key2RowDataDict().Find(key)) return *row;
        if (key != 0 && !tryGet) LogMissingKey(key);
        return nullptr;
    }
    RowPtr GetRowData(uint32_t key, bool tryGet = false) {
        // The cast keeps the bit pattern, so a row stored under key -1 is found by 4294967295. The
        // warning below still prints the unsigned number the caller passed.
        if (const RowPtr* row = key2RowDataDict().Find(static_cast<int32_t>(key))) return *row;
        if (key != 0 && !tryGet) LogMissingKey(key);
        return nullptr;
    }

    std::shared_ptr<ZRowData> GetRow(uint32_t key, bool tryGet = false) override {
        // Forwards after the cast, so unlike GetRowData(uint32_t) a missing key above 2147483647
        // is reported as a negative number.
        return GetRow(static_cast<int32_t>(key), tryGet);
    }
    std::shared_ptr<ZRowData> GetRow(int32_t key, bool tryGet = false) override {
        if (const RowPtr* row = key2RowDataDict().Find(key)) return *row;
        // Key 0 is reported here like other keys, unlike in GetRowData.
        if (!tryGet) LogMissingKey(key);
        return nullptr;
    }
    // Indexes of 2^31 and above read as negative and find nothing.
    std::shared_ptr<ZRowData> GetRowByIndex(uint32_t index, bool tryGet = false) override {
        return GetRowByIndex(static_cast<int32_t>(index), tryGet);
    }
    std::shared_ptr<ZRowData> GetRowByIndex(int32_t index, bool tryGet = false) override {
        // The sign is tested first because a negative index cast to size_t would become huge. A
        // slot in range may itself hold null, which is returned without a warning.
        if (index >= 0 && static_cast<size_t>(index) < _rows.size()) return _rows[static_cast<size_t>(index)];
        if (!tryGet) LogMissingIndex(index);
        return nullptr;
    }

    // Counts null slots and repeated keys too, so it can be larger than the index.
    size_t RowCount() const override { return _rows.size(); }
    bool ReadRows(const engine::json::Json& rows, std::string& error) override {
        // The index has to go before the rows change: a filled one is not rebuilt, and look-ups
        // would keep returning the previous rows.
        _key2RowDataDict.Clear();
        return engine::ReadSheetRows(rows, _rows, error);
    }

    // Shares its rows with _rows. Code that edits _rows directly after a look-up has to clear this
    // as well, or the edit stays unseen by key.
    OrderedMap<int32_t, RowPtr> _key2RowDataDict;
    std::vector<RowPtr> _rows;
};

}  // namespace Zanvo
