// The config-sheet registry of Z: loaded sheets by class and asset name, and which sheet class holds each row
// class. Look-ups by a base class take the first match in registration order.
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/entry/z.h"
#include "framework/sheets/ordered_map.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {
namespace {

using SheetPtr = std::shared_ptr<ZSheetData>;

// The state behind the static functions of Z below. The two sheet maps are filled together and
// cleared together; the row map is learned from the first row of each sheet and outlives a cache
// clear.
struct SheetRegistry {
    OrderedMap<ZType, ZType> rowType2sheetTypeDict;
    OrderedMap<ZType, OrderedMap<std::string, SheetPtr>> sheetType2Name2AssetDict;
    OrderedMap<ZType, std::vector<SheetPtr>> sheetType2AllAssetList;
};

SheetRegistry& Registry() {
    // Built at the first call, so a sheet cached while other static objects are being constructed
    // still finds the registry ready.
    static SheetRegistry registry;
    return registry;
}

}  // namespace

void Z::CacheSheetData(const std::shared_ptr<ZSheetData>& sheet) {
    if (!sheet) return;
    auto& r = Registry();
    ZType sheetType = ZType::Of(*sheet);
    auto& byName = r.sheetType2Name2AssetDict.Emplace(sheetType);
    // A second sheet with the same class and name is reported and the first keeps the name; the
    // second still joins the list of all sheets below.
    if (byName.Contains(sheet->Name()))
        LogError("重复的数据表?" + sheet->Name());
    else
        byName.Emplace(sheet->Name(), sheet);
    r.sheetType2AllAssetList.Emplace(sheetType).push_back(sheet);

    // The first row stands for the whole sheet. An empty sheet logs a missing index here and stays
    // cached, but teaches no row class.
    auto firstRow = sheet->GetRowByIndex(int32_t{0}, false);
    if (!firstRow) return;
    ZType rowType = ZType::Of(*firstRow);
    // FindRow gets from a row class to one sheet class, so a second sheet class for the same rows
    // would make that step ambiguous and throws. Another sheet of the mapped class passes.
    if (const ZType* mapped = r.rowType2sheetTypeDict.Find(rowType)) {
        if (*mapped == sheetType) return;
        throw std::logic_error("unsupported sheet type: the row class " + ZSheetData::ClassName(rowType) +
                               " already belongs to " + ZSheetData::ClassName(*mapped) + ", not " +
                               ZSheetData::ClassName(sheetType));
    }
    r.rowType2sheetTypeDict.Emplace(rowType, sheetType);
}

// Keeps the row-to-sheet mapping, so reloaded sheets of the same classes match what was learned
// before.
void Z::ClearSheetDataCahce() {
    auto& r = Registry();
    r.sheetType2Name2AssetDict.Clear();
    r.sheetType2AllAssetList.Clear();
}

std::shared_ptr<ZSheetData> Z::GetSheet(const ZType& sheetType, std::string_view sheetName, bool isTryGet) {
    auto& r = Registry();
    // Without a name the first cached sheet of the exact class wins, and only when there is none
    // does a derived class stand in.
    if (sheetName.empty()) {
        const std::vector<SheetPtr>* list = r.sheetType2AllAssetList.Find(sheetType);
        if (!list) {
            for (const auto& [type, sheets] : r.sheetType2AllAssetList) {
                if (type.Is(sheetType)) {
                    list = &sheets;
                    break;
                }
            }
        }
        return list && !list->empty() ? list->front() : nullptr;
    }
    std::string name(sheetName);
    // Once the exact class has sheets, derived classes are not searched for the name.
    if (const auto* byName = r.sheetType2Name2AssetDict.Find(sheetType)) {
        if (const SheetPtr* sheet = byName->Find(name)) return *sheet;
        if (!isTryGet) LogError("无法获取 " + ZSheetData::ClassName(sheetType) + " 类型的数据表 " + name);
        return nullptr;
    }
    // Only the first matching derived class is asked, and a miss there returns null without a log,
    // whatever isTryGet says.
    for (const auto& [type, byName] : r.sheetType2Name2AssetDict) {
        if (!type.Is(sheetType)) continue;
        const SheetPtr* sheet = byName.Find(name);
        return sheet ? *sheet : nullptr;
    }
    return nullptr;
}

std::shared_ptr<ZRowData> Z::FindRow(const ZType& rowType, int key, std::string_view sheetName) {
    auto& r = Registry();
    // A base row class matches the first registered class derived from it. Both inner look-ups run
    // with logging on.
    for (const auto& [registeredRow, sheetType] : r.rowType2sheetTypeDict) {
        if (!registeredRow.Is(rowType)) continue;
        auto sheet = GetSheet(sheetType, sheetName, false);
        return sheet ? sheet->GetRow(int32_t{key}, false) : nullptr;
    }
    return nullptr;
}

void Z::LogSheetNotFound(const ZType& sheetType) {
    LogError("无法获取数据表 " + ZSheetData::ClassName(sheetType));
}

void Z::LogRowNotFound(const ZType& rowType, int key, std::string_view sheetName) {
    std::string message =
        "无法获取数据行,type=" + ZSheetData::ClassName(rowType) + ",key=" + std::to_string(key);
    if (!sheetName.empty()) message += ",sheet name=" + std::string(sheetName);
    LogError(message);
}

// Also forgets the row mapping, so a row class may afterwards be claimed by a different sheet
// class.
void Z::ResetSheetRegistry() {
    auto& r = Registry();
    r.rowType2sheetTypeDict.Clear();
    r.sheetType2Name2AssetDict.Clear();
    r.sheetType2AllAssetList.Clear();
}

}  // namespace Zanvo
