/*
 * Converts spreadsheet cells to the typed values of config rows and words the log messages about
 * duplicate keys and failed look-ups. Scalars go straight to ZSheetCell. Vectors, colours and
 * lists use its splitting too, but Through sends each piece back to a conversion of this sheet, so
 * overriding GetFloat also changes vectors, colours and float lists. String lists are the
 * exception and take their pieces as they are.
 */
#include "framework/sheets/z_sheet_data.h"

#include "framework/entry/z.h"

namespace Zanvo {

int ZSheetData::GetColumnIndexByColumnName(std::string_view name) {
    (void)name;
    return -1;
}

namespace {

// A ZSheetCell element conversion that goes through one of the sheet's virtual conversions.
template <class Slot>
auto Through(ZSheetData& sheet, Slot slot, std::string_view separator1, std::string_view separator2) {
    // The sheet is captured by reference and the separators as views of the caller's characters,
    // so the closure is good only during the conversion that made it. A call through a member
    // pointer still dispatches virtually.
    return [&sheet, slot, separator1, separator2](const ZCellValue& piece) {
        return (sheet.*slot)(piece, separator1, separator2);
    };
}

// Keeps the order and count of the inner lists, empty ones included. Callers name Wrapper, and T
// is deduced.
template <class Wrapper, class T>
std::vector<Wrapper> Wrap(std::vector<std::vector<T>> lists) {
    std::vector<Wrapper> out(lists.size());
    for (size_t i = 0; i < lists.size(); ++i)
        out[i].list.assign(lists[i].begin(), lists[i].end());
    return out;
}

// Empty pieces are dropped, so an element's index need not be its place in the text: "1,,3" with
// "," gives two elements.
template <class Out, class Convert>
std::vector<Out> Each(const ZCellValue& value, std::string_view separator, Convert&& convert) {
    return ZSheetCell::List<Out>(value, separator, std::forward<Convert>(convert));
}

}  // namespace

// No bad flag is passed, so a failure is simply 0, as for "300". The separators are unused but
// keep the signature that Through calls.
uint8_t ZSheetData::GetByte(const ZCellValue& value, std::string_view, std::string_view) {
    return ZSheetCell::Byte(value);
}

int32_t ZSheetData::GetInt32(const ZCellValue& value, std::string_view, std::string_view) {
    return ZSheetCell::Int32(value);
}

float ZSheetData::GetFloat(const ZCellValue& value, std::string_view, std::string_view) {
    return ZSheetCell::Float(value);
}

// The text is not trimmed: the number 0 and "0" are false, but "0.0", " 0" and "false" are true.
bool ZSheetData::GetBoolean(const ZCellValue& value, std::string_view, std::string_view) {
    return ZSheetCell::Boolean(value);
}

std::string ZSheetData::GetString(const ZCellValue& value, std::string_view, std::string_view) {
    return ZSheetCell::String(value);
}

// Components are cut at separator1; separator2 only travels on to GetFloat. With ",", "1.5" gives
// (1.5, 0) and "1,2,9" gives (1, 2).
engine::Vector2 ZSheetData::GetVector2(const ZCellValue& value, std::string_view separator1,
                                       std::string_view separator2) {
    auto v = ZSheetCell::Vector<2>(value, separator1,
                                   Through(*this, &ZSheetData::GetFloat, separator1, separator2));
    return {v[0], v[1]};
}

// Unlike in the lists, an empty component keeps its position and converts to 0: "1,,3" with "," is
// (1, 0, 3).
engine::Vector3 ZSheetData::GetVector3(const ZCellValue& value, std::string_view separator1,
                                       std::string_view separator2) {
    auto v = ZSheetCell::Vector<3>(value, separator1,
                                   Through(*this, &ZSheetData::GetFloat, separator1, separator2));
    return {v[0], v[1], v[2]};
}

engine::Vector4 ZSheetData::GetVector4(const ZCellValue& value, std::string_view separator1,
                                       std::string_view separator2) {
    auto v = ZSheetCell::Vector<4>(value, separator1,
                                   Through(*this, &ZSheetData::GetFloat, separator1, separator2));
    return {v[0], v[1], v[2], v[3]};
}

// A component that is present but empty or unreadable is 0, not the fill value 1: ",0.5" with ","
// gives r 0, g 0.5, b 1, a 1.
engine::Color ZSheetData::GetColor(const ZCellValue& value, std::string_view separator1,
                                   std::string_view separator2) {
    auto c =
        ZSheetCell::Color(value, separator1, Through(*this, &ZSheetData::GetFloat, separator1, separator2));
    return {c[0], c[1], c[2], c[3]};
}

// "128.9,300" with "," gives 128 and 255, then 255 for both missing components.
engine::Color32 ZSheetData::GetColor32(const ZCellValue& value, std::string_view separator1,
                                       std::string_view separator2) {
    auto c =
        ZSheetCell::Color32(value, separator1, Through(*this, &ZSheetData::GetFloat, separator1, separator2));
    return {c[0], c[1], c[2], c[3]};
}

// A piece out of range still yields an element: "1,300,2" with "," is [1, 0, 2].
std::vector<uint8_t> ZSheetData::GetByteList(const ZCellValue& value, std::string_view separator1,
                                             std::string_view separator2) {
    return Each<uint8_t>(value, separator1, Through(*this, &ZSheetData::GetByte, separator1, separator2));
}

std::vector<int32_t> ZSheetData::GetIntList(const ZCellValue& value, std::string_view separator1,
                                            std::string_view separator2) {
    return Each<int32_t>(value, separator1, Through(*this, &ZSheetData::GetInt32, separator1, separator2));
}

std::vector<float> ZSheetData::GetFloatList(const ZCellValue& value, std::string_view separator1,
                                            std::string_view separator2) {
    return Each<float>(value, separator1, Through(*this, &ZSheetData::GetFloat, separator1, separator2));
}

std::vector<bool> ZSheetData::GetBoolList(const ZCellValue& value, std::string_view separator1,
                                          std::string_view separator2) {
    return Each<bool>(value, separator1, Through(*this, &ZSheetData::GetBoolean, separator1, separator2));
}

// Does not go through GetString, so an override of that has no effect here. Blanks stay: "a, b"
// with "," is "a" and " b".
std::vector<std::string> ZSheetData::GetStringList(const ZCellValue& value, std::string_view separator1,
                                                   std::string_view) {
    return ZSheetCell::Pieces(value.Text(), separator1);
}

// The elements of the vector and colour lists take separator2 as their component separator.
std::vector<engine::Vector2> ZSheetData::GetVector2List(const ZCellValue& value, std::string_view separator1,
                                                        std::string_view separator2) {
    // separator2 goes in twice because GetVector2 splits by its first separator. "1,2;3,4" with
    // ";" and "," is (1, 2) and (3, 4); passing separator1 would leave "1,2" whole and give (0,
    // 0).
    return Each<engine::Vector2>(value, separator1,
                                 Through(*this, &ZSheetData::GetVector2, separator2, separator2));
}

std::vector<engine::Vector3> ZSheetData::GetVector3List(const ZCellValue& value, std::string_view separator1,
                                                        std::string_view separator2) {
    return Each<engine::Vector3>(value, separator1,
                                 Through(*this, &ZSheetData::GetVector3, separator2, separator2));
}

std::vector<engine::Vector4> ZSheetData::GetVector4List(const ZCellValue& value, std::string_view separator1,
                                                        std::string_view separator2) {
    return Each<engine::Vector4>(value, separator1,
                                 Through(*this, &ZSheetData::GetVector4, separator2, separator2));
}

std::vector<engine::Color> ZSheetData::GetColorList(const ZCellValue& value, std::string_view separator1,
                                                    std::string_view separator2) {
    // An empty piece is dropped before GetColor sees it, so "1,0,0;;0,0,1" with ";" and "," is two
    // colours with no white between them.
    return Each<engine::Color>(value, separator1,
                               Through(*this, &ZSheetData::GetColor, separator2, separator2));
}

std::vector<engine::Color32> ZSheetData::GetColor32List(const ZCellValue& value, std::string_view separator1,
                                                        std::string_view separator2) {
    return Each<engine::Color32>(value, separator1,
                                 Through(*this, &ZSheetData::GetColor32, separator2, separator2));
}

std::vector<BaseIntList> ZSheetData::GetIntListList(const ZCellValue& value, std::string_view separator1,
                                                    std::string_view separator2) {
    // A piece made only of separator2 characters is not empty itself and yields an empty list:
    // "1;,;3" with ";" and "," is [[1], [], [3]].
    return Wrap<BaseIntList>(ZSheetCell::ListList<int32_t>(
        value, separator1, separator2, Through(*this, &ZSheetData::GetInt32, separator1, separator2)));
}

std::vector<BaseByteList> ZSheetData::GetByteListList(const ZCellValue& value, std::string_view separator1,
                                                      std::string_view separator2) {
    return Wrap<BaseByteList>(ZSheetCell::ListList<uint8_t>(
        value, separator1, separator2, Through(*this, &ZSheetData::GetByte, separator1, separator2)));
}

std::vector<BaseFloatList> ZSheetData::GetFloatListList(const ZCellValue& value, std::string_view separator1,
                                                        std::string_view separator2) {
    return Wrap<BaseFloatList>(ZSheetCell::ListList<float>(
        value, separator1, separator2, Through(*this, &ZSheetData::GetFloat, separator1, separator2)));
}

std::vector<BaseBoolList> ZSheetData::GetBoolListList(const ZCellValue& value, std::string_view separator1,
                                                      std::string_view separator2) {
    return Wrap<BaseBoolList>(ZSheetCell::ListList<bool>(
        value, separator1, separator2, Through(*this, &ZSheetData::GetBoolean, separator1, separator2)));
}

std::vector<BaseStringList> ZSheetData::GetStringListList(const ZCellValue& value,
                                                          std::string_view separator1,
                                                          std::string_view separator2) {
    // The pieces are already text, so they are copied as they are, again without GetString.
    return Wrap<BaseStringList>(ZSheetCell::ListList<std::string>(
        value, separator1, separator2, [](const ZCellValue& piece) { return piece.Text(); }));
}

std::string ZSheetData::ClassName(const ZType& type) {
    std::string name = type.FullName();
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // The bound is tested before the next character is read. "A::B" becomes "A.B", and a
        // single colon stays.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

// Only reports; which row stays is up to the caller. This is an error, while the two failed
// look-ups below are warnings.
void ZSheetData::LogDuplicateKey(int32_t key) const {
    Z::LogError(ClassName() + ",数据表包含重复ID项目,ID " + std::to_string(key));
}

void ZSheetData::LogMissingKey(int64_t key) const {
    Z::LogWarning("配置表" + ClassName() + " 无法找到配置行 " + std::to_string(key));
}

// The index is printed as given, so 0 is logged as row 0.
void ZSheetData::LogMissingIndex(int32_t index) const {
    Z::LogWarning("配置表" + ClassName() + " 找不到第 " + std::to_string(index) + " 行");
}

}  // namespace Zanvo
