/*
 * Matches the saved item counts to the Item sheet, changes them and tells listeners. ZStart comes
 * first: the base starts, records are matched to rows, and the older app's coins may then replace
 * the coin count. Later changes go through ModifyItemNum (a delta) or ModifyItemNumTo (a target);
 * both store the new count before raising onItemChange, so a handler that reads the count back
 * sees the new one.
 */
#include "app/records/item_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/archive/archive.h"
#include "app/archive/base64_helper.h"
#include "framework/entry/z.h"

namespace solitaire {
namespace {

// Casting a NaN or an out-of-range float to int32_t is undefined in C++, so non-finite values
// become 0 and large ones stop at the nearest bound. The fraction drops toward zero: 2.9 gives 2,
// -2.9 gives -2.
int32_t Truncate(float value) {
    if (!std::isfinite(value)) return 0;
    double t = std::trunc(static_cast<double>(value));
    if (t <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (t >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(t);
}

}  // namespace

ItemData::ItemData(int32_t key) : Base(key) {
    if (auto bound = row()) _num = bound->initNum;
}

int32_t ItemDataDict::GetItemNum(int32_t key) {
    auto data = GetData(key);
    return data ? data->num() : 0;
}

int32_t ItemDataDict::ModifyItemNum(int32_t key, int32_t num) {
    auto data = GetData(key);
    if (!data) {
        Zanvo::Z::LogError("找不到Key=" + std::to_string(key) + ",的物品数据……");
        return -1;
    }
    if (num == 0) return data->num();
    int32_t oldNum = data->num();
    // Summed in 64 bits because signed 32-bit overflow is undefined: 2147483647 + 1 is 2147483648
    // here and is then kept at 2147483647. The lower bound is that of int32_t, not 0.
    int64_t wanted = static_cast<int64_t>(oldNum) + num;
    int64_t kept =
        std::clamp<int64_t>(wanted, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (kept != wanted)
        Zanvo::Z::LogWarning("ModifyItemNum: item " + std::to_string(key) + " count " +
                             std::to_string(wanted) + " is outside the 32-bit range; kept at " +
                             std::to_string(kept));
    data->num(static_cast<int32_t>(kept));
    onItemChange.Invoke("onItemChange", static_cast<EItem>(key), oldNum, data->num());
    return data->num();
}

void ItemDataDict::ModifyItemNumTo(int32_t key, int32_t targetNum, bool silenced) {
    auto data = GetData(key);
    if (!data || data->num() == targetNum) return;
    int32_t oldNum = data->num();
    data->num(targetNum);
    if (!silenced) onItemChange.Invoke("onItemChange", static_cast<EItem>(key), oldNum, targetNum);
}

void ItemDataDict::ZStart() {
    ZDataDict::ZStart();
    auto sheet = Zanvo::Z::SheetData<Zanvo::ItemSheetData>();
    if (sheet && !sheet->rows().empty()) {
        for (const auto& data : GetDatas())
            if (!sheet->GetRowData(data->key(), true)) DelData(data);
        // Only keys without a record get a new one, so saved counts are not reset to initNum.
        for (const auto& itemRow : sheet->rows())
            if (itemRow && !HasData(itemRow->key)) AddData(Zanvo::Make<ItemData>(itemRow->key));
    } else {
        // Without rows every record would look orphaned: the counts are kept as they are.
        Zanvo::Z::LogError("ItemDataDict.ZStart: no Item sheet rows, the item records are kept unchecked");
    }

    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (!archive || !archive->syncCocosData()) return;
    const std::string* coins = archive->CocosValue(CocosTool::ECocosKey::strGoldOfLastGame);
    if (!coins) return;
    int32_t value = 0;
    // Runs after the rows are matched, since a missing coin record would make this call do
    // nothing. A text that does not parse leaves the count alone.
    if (Archive::TryParseInt(Base64Helper::Decode(Base64Helper::Encoding::ASCII, *coins), value))
        ModifyItemNumTo(EItem::Coin, value, true);
}

RewardDataUnit RewardDataUnit::FromTriple(const engine::Vector3& triple) {
    return RewardDataUnit(static_cast<ERewardType>(Truncate(triple.x)), Truncate(triple.y),
                          Truncate(triple.z));
}

}  // namespace solitaire
