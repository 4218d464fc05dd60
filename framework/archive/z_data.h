// ZData<R, S>: a saved record bound to one row of a config sheet by its key. It saves the key and the sheet
// name beside the derived record's own state; the row (class R, in a sheet of class S) is found on first use
// and kept, never saved.
//
//   class ItemData : public ZData<ItemRowData, ItemSheetData> { ... ENGINE_RECORD_DERIVED(Base, _num) };
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/json/record.h"
#include "framework/core/z_logic.h"
#include "framework/entry/z.h"
#include "framework/sheets/z_row_data.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

template <class R, class S>
class ZData : public ZLogic {
    static_assert(std::is_base_of_v<ZRowData, R> && std::is_base_of_v<ZSheetData, S>);

public:
    using RowType = R;
    using SheetType = S;

    int32_t key() const { return _key; }
    // The bound row; null (with the sheet's warning, or the registry's error when the sheet is missing) until
    // it is found, and looked up again on every access until then.
    std::shared_ptr<R> row() {
        if (_row) return _row;
        auto sheet = Z::SheetData<S>(_sheetName);
        if (!sheet) return nullptr;
        auto found = std::dynamic_pointer_cast<R>(sheet->GetRow(static_cast<int32_t>(_key), false));
        if (found) _row = found;
        return found;
    }

    int32_t _key = 0;
    // Asset name of the sheet; empty means the first sheet of class S.
    std::string _sheetName;

    ENGINE_RECORD(_key, _sheetName)

protected:
    // For the JSON reader, which fills the saved fields.
    ZData() = default;
    explicit ZData(int32_t key_, std::string sheetName_ = "")
        : _key(key_), _sheetName(std::move(sheetName_)) {}

private:
    std::shared_ptr<R> _row;
};

}  // namespace Zanvo
