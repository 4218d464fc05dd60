/*
 * Checks ZSheetDataOf in two areas: finding rows by key or position, and converting cells into
 * numbers, vectors, colours and lists. The lookup tests fill _rows directly through Sheet and then
 * compare both the rows found and the exact log lines. The cell tests pass a cell with two
 * separators: a single vector or colour is split at the first, while a list is split into pieces
 * at the first and each piece into parts at the second. DoublingSheetData then shows that the
 * composite conversions use the virtual GetFloat.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/entry/z.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo::sheet_test {

class PlainRow : public ZRowData {
public:
    // Tells rows apart that share a key.
    std::string tag;
};
class PlainSheetData final : public ZSheetDataOf<PlainRow> {};

}  // namespace Zanvo::sheet_test

using namespace Zanvo;
using engine::LogLevel;
using Zanvo::sheet_test::PlainRow;
using Zanvo::sheet_test::PlainSheetData;

namespace {

// Log messages write the class name with dots instead of the C++ "::".
constexpr const char* kClass = "Zanvo.sheet_test.PlainSheetData";

// Keeps the order of keys and any duplicates, with tags counted from 0: {5, 7, 5} gives row0 with
// key 5, row1 with key 7 and row2 with key 5.
std::shared_ptr<PlainSheetData> Sheet(const std::vector<int>& keys) {
    auto sheet = std::make_shared<PlainSheetData>();
    for (size_t i = 0; i < keys.size(); ++i) {
        auto row = std::make_shared<PlainRow>();
        row->key = keys[i];
        row->tag = "row" + std::to_string(i);
        sheet->_rows.push_back(row);
    }
    return sheet;
}

TEST(ZSheetData, DuplicateKeysLogOnceAndKeepTheFirstRow) {
    engine::LogCapture logs;
    auto sheet = Sheet({5, 7, 5});
    EXPECT_EQ(sheet->GetRowData(5)->tag, "row0");
    EXPECT_EQ(sheet->GetRowData(7)->tag, "row1");
    // The duplicate is missing from the key index only. It stays in the sheet, and position 2
    // still reaches it.
    EXPECT_EQ(sheet->rows().size(), 3u);
    EXPECT_EQ(sheet->GetRowByIndex(2)->key, 5);
    // Several lookups have run by now, yet the duplicate is reported once and not on each access.
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(logs.Lines()[0].text, std::string(kClass) + ",数据表包含重复ID项目,ID 5");

    // The index walks in sheet order, first row of each key only.
    std::vector<int> walked;
    for (const auto& [key, row] : sheet->key2RowDataDict())
        walked.push_back(key);
    EXPECT_EQ(walked, (std::vector<int>{5, 7}));
}

TEST(ZSheetData, MissingKeysAndIndexesWarnUnlessTried) {
    const std::string missing = std::string("配置表") + kClass + " 无法找到配置行 ";
    const std::string noIndex = std::string("配置表") + kClass + " 找不到第 ";
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ZRowData>(PlainSheetData&, bool)> lookup;
        std::string warning;  // empty: silent even without tryGet
    };
    // The forms differ in small ways that these rows pin down. GetRowData(0) is silent while
    // GetRow(0) warns. The same unsigned 2^32-1 is printed as 4294967295 by GetRowData but as -1
    // by GetRow, and position 2^31 appears as -2147483648.
    const std::vector<Case> cases = {
        {"GetRowData(0)", [](PlainSheetData& s, bool t) { return s.GetRowData(0, t); }, ""},
        {"GetRow(0)", [](PlainSheetData& s, bool t) { return s.GetRow(0, t); }, missing + "0"},
        {"GetRowData(9)", [](PlainSheetData& s, bool t) { return s.GetRowData(9, t); }, missing + "9"},
        {"GetRowData(uint 2^32-1)", [](PlainSheetData& s, bool t) { return s.GetRowData(UINT32_MAX, t); },
         missing + "4294967295"},
        {"GetRow(uint 2^32-1)", [](PlainSheetData& s, bool t) { return s.GetRow(UINT32_MAX, t); },
         missing + "-1"},
        {"GetRowByIndex(-1)", [](PlainSheetData& s, bool t) { return s.GetRowByIndex(-1, t); },
         noIndex + "-1 行"},
        {"GetRowByIndex(count)", [](PlainSheetData& s, bool t) { return s.GetRowByIndex(2, t); },
         noIndex + "2 行"},
        {"GetRowByIndex(uint 2^31)",
         [](PlainSheetData& s, bool t) { return s.GetRowByIndex(2147483648u, t); },
         noIndex + "-2147483648 行"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sheet = Sheet({3, 4});
        // Starts after the sheet is built, so it holds only what the lookups log.
        engine::LogCapture logs;
        // The silent lookup has to come first: its empty log is checked before the second call may
        // add its one line.
        EXPECT_EQ(c.lookup(*sheet, true), nullptr);
        EXPECT_TRUE(logs.Lines().empty());
        EXPECT_EQ(c.lookup(*sheet, false), nullptr);
        if (c.warning.empty()) {
            EXPECT_TRUE(logs.Lines().empty());
        } else {
            ASSERT_EQ(logs.Lines().size(), 1u);
            EXPECT_EQ(logs.Lines()[0].level, LogLevel::Warning);
            EXPECT_EQ(logs.Lines()[0].text, c.warning);
        }
    }
}

TEST(ZSheetData, UnsignedFormsFindTheSameRows) {
    auto sheet = Sheet({3, 4, -2});
    // Pointers are compared, so both forms must return the same row object and not just an equal
    // one.
    EXPECT_EQ(sheet->GetRow(4u), sheet->GetRow(4));
    EXPECT_EQ(sheet->GetRowData(4u), sheet->GetRowData(4));
    EXPECT_EQ(sheet->GetRowByIndex(1u), sheet->GetRowByIndex(1));
    // The same bits: key -2 is 2^32 - 2 unsigned.
    EXPECT_EQ(sheet->GetRow(UINT32_MAX - 1)->key, -2);
    EXPECT_EQ(sheet->GetRowData(0, true), nullptr);
}

TEST(ZSheetData, EmptySheetHasNoRowsAndNoColumns) {
    PlainSheetData sheet;
    engine::LogCapture logs;
    EXPECT_TRUE(sheet.key2RowDataDict().empty());
    EXPECT_EQ(sheet.GetRowByIndex(0, true), nullptr);
    // -1 means no such column. Without rows not even "key" is found, and nothing is logged about
    // it.
    EXPECT_EQ(sheet.GetColumnIndexByColumnName("key"), -1);
    EXPECT_TRUE(logs.Lines().empty());
}

}  // namespace

namespace {

// Doubles every float it converts, so the conversions built on GetFloat show that they go through it.
class DoublingSheetData final : public ZSheetDataOf<PlainRow> {
public:
    float GetFloat(const ZCellValue& value, std::string_view s1, std::string_view s2) override {
        // The qualified call reaches the base parser; an unqualified one would call this override
        // again without end.
        return 2 * ZSheetDataOf::GetFloat(value, s1, s2);
    }
};

// Copies the wrapped inner lists into plain vectors, so that a nested result can be compared with
// ==. An empty inner list stays as an empty vector and is not dropped.
template <class T>
std::vector<std::vector<T>> Lists(const auto& wrappers) {
    std::vector<std::vector<T>> out;
    for (const auto& w : wrappers)
        out.emplace_back(w.list.begin(), w.list.end());
    return out;
}

}  // namespace

TEST(ZSheetDataCells, ScalarsParseTheirTextAndGive0OrFalseOrEmptyOnFailure) {
    PlainSheetData s;
    // A cell is text, a number or empty, and the rules differ. The text "1.5" is no integer and
    // gives 0, while the number 2.5 is rounded to 2 and 3.5 to 4. The value 256 does not fit a
    // byte and gives 0, neither clamped nor wrapped. In these cases every text but "" and "0" is
    // true, even "false".
    struct Case {
        ZCellValue value;
        int byte, int32;
        float real;
        bool boolean;
        const char* text;
    };
    const Case cases[] = {
        {"7", 7, 7, 7, true, "7"},
        {" +255 ", 255, 255, 255, true, " +255 "},
        {"256", 0, 256, 256, true, "256"},
        {"-12", 0, -12, -12, true, "-12"},
        {"1.5", 0, 0, 1.5f, true, "1.5"},
        {"-2e1", 0, 0, -20, true, "-2e1"},
        {"2147483648", 0, 0, 2147483648.0f, true, "2147483648"},
        {"+-1", 0, 0, 0, true, "+-1"},
        {"x", 0, 0, 0, true, "x"},
        {"inf", 0, 0, 0, true, "inf"},
        {"false", 0, 0, 0, true, "false"},
        {"0", 0, 0, 0, false, "0"},
        {"", 0, 0, 0, false, ""},
        {ZCellValue(), 0, 0, 0, false, ""},
        {2.5, 2, 2, 2.5f, true, "2.5"},  // numbers round half to even
        {3.5, 4, 4, 3.5f, true, "3.5"},
        {-2.5, 0, -2, -2.5f, true, "-2.5"},
        {0.0, 0, 0, 0, false, "0"},
        {1e10, 0, 0, 1e10f, true, "1e+10"},
    };
    for (const auto& c : cases) {
        // The text "0" and the number 0.0 print alike, so the trace marks numbers.
        SCOPED_TRACE(c.value.Text() + (c.value.IsNumber() ? " (number)" : ""));
        EXPECT_EQ(s.GetByte(c.value, ",", ""), c.byte);
        EXPECT_EQ(s.GetInt32(c.value, ",", ""), c.int32);
        EXPECT_EQ(s.GetFloat(c.value, ",", ""), c.real);
        EXPECT_EQ(s.GetBoolean(c.value, ",", ""), c.boolean);
        EXPECT_EQ(s.GetString(c.value, ",", ""), c.text);
    }
}

TEST(ZSheetDataCells, VectorsAndColoursFillMissingPartsAndClampColours) {
    PlainSheetData s;
    EXPECT_EQ(s.GetVector3("2", ",", ""), (engine::Vector3{2, 0, 0}));
    EXPECT_EQ(s.GetVector2("1,2,3", ",", ""), (engine::Vector2{1, 2}));
    // An empty part keeps its place and counts as 0: the result is (1, 0), not (1, 2). Parts
    // beyond the last component are ignored, as in the line above.
    EXPECT_EQ(s.GetVector2("1,,2", ",", ""), (engine::Vector2{1, 0}));
    EXPECT_EQ(s.GetVector4("", ",", ""), (engine::Vector4{0, 0, 0, 0}));
    // Each character of the separator string splits on its own, so ",|" cuts "1|2,3" into three
    // parts.
    EXPECT_EQ(s.GetVector4("1|2,3", ",|", ""), (engine::Vector4{1, 2, 3, 0}));
    // Parts are clamped to 0..1, so 2 becomes 1 and -1 becomes 0. Missing colour parts are 1, here
    // the alpha, and so empty text gives white.
    EXPECT_EQ(s.GetColor("2,-1,0.5", ",", ""), (engine::Color{1, 0, 0.5f, 1}));
    EXPECT_EQ(s.GetColor("", ",", ""), engine::Color::White());
    EXPECT_EQ(s.GetColor32("300,-5", ",", ""), (engine::Color32{255, 0, 255, 255}));
    // An unreadable part such as x becomes 0, whereas a missing one would be 255. 12.9 is cut to
    // 12, not rounded.
    EXPECT_EQ(s.GetColor32("12.9,x,0,128", ",", ""), (engine::Color32{12, 0, 0, 128}));
    EXPECT_EQ(s.GetColor32("", ",", ""), (engine::Color32{255, 255, 255, 255}));
}

TEST(ZSheetDataCells, ListsSkipEmptyPiecesAndListsOfListsKeepEmptyInnerLists) {
    PlainSheetData s;
    // Empty pieces vanish, but a piece that cannot be parsed stays as 0, so this text gives three
    // entries and not two.
    EXPECT_EQ(s.GetIntList("1;;2;x", ";", ","), (std::vector<int32_t>{1, 2, 0}));
    // 300 gives 0 as in a single byte cell; only colours clamp it to 255.
    EXPECT_EQ(s.GetByteList("1;300", ";", ","), (std::vector<uint8_t>{1, 0}));
    EXPECT_EQ(s.GetFloatList(";0.5;", ";", ","), (std::vector<float>{0.5f}));
    EXPECT_EQ(s.GetBoolList("0;;false;1", ";", ","), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(s.GetStringList("a;;b ;", ";", ","), (std::vector<std::string>{"a", "b "}));
    EXPECT_EQ(s.GetIntList("", ";", ","), (std::vector<int32_t>{}));
    // Both rules meet here: the empty piece is skipped, and the missing second part of "3" is
    // filled with 0.
    EXPECT_EQ(s.GetVector2List("1,2;;3", ";", ","), (std::vector<engine::Vector2>{{1, 2}, {3, 0}}));
    EXPECT_EQ(s.GetVector3List("0,10001,50", ";", ","), (std::vector<engine::Vector3>{{0, 10001, 50}}));
    EXPECT_EQ(s.GetVector4List("1;2", ";", ","), (std::vector<engine::Vector4>{{1, 0, 0, 0}, {2, 0, 0, 0}}));
    EXPECT_EQ(s.GetColorList("0,0,0;", ";", ","), (std::vector<engine::Color>{{0, 0, 0, 1}}));
    EXPECT_EQ(s.GetColor32List("300,-5", ";", ","), (std::vector<engine::Color32>{{255, 0, 255, 255}}));

    EXPECT_EQ(Lists<int32_t>(s.GetIntListList("1,2;;3", ";", ",")),
              (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
    EXPECT_EQ(Lists<uint8_t>(s.GetByteListList("1,2;3", ";", ",")),
              (std::vector<std::vector<uint8_t>>{{1, 2}, {3}}));
    EXPECT_EQ(Lists<float>(s.GetFloatListList(";0.5,,1;", ";", ",")),
              (std::vector<std::vector<float>>{{0.5f, 1}}));
    // The middle piece "," is not empty, so it yields an inner list, although both its parts are
    // empty and skipped. A piece without any text, as in "a,,b;;c" below, yields none.
    EXPECT_EQ(Lists<bool>(s.GetBoolListList("0,1;,;x", ";", ",")),
              (std::vector<std::vector<bool>>{{false, true}, {}, {true}}));
    EXPECT_EQ(Lists<std::string>(s.GetStringListList("a,,b;;c", ";", ",")),
              (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
}

TEST(ZSheetDataCells, ConversionsBuiltOnAVirtualOneGoThroughIt) {
    DoublingSheetData s;
    EXPECT_EQ(s.GetVector3("1,2", ",", ""), (engine::Vector3{2, 4, 0}));
    EXPECT_EQ(s.GetVector4("1", ",", ""), (engine::Vector4{2, 0, 0, 0}));
    // Clamping comes after the conversion: 0.25 doubles to 0.5, while 1 doubles to 2 and is cut
    // back to 1. The missing parts are filled with 1 and not doubled.
    EXPECT_EQ(s.GetColor("0.25,1", ",", ""), (engine::Color{0.5f, 1, 1, 1}));
    EXPECT_EQ(s.GetColor32("100", ",", ""), (engine::Color32{200, 255, 255, 255}));
    EXPECT_EQ(s.GetFloatList("1;2", ";", ","), (std::vector<float>{2, 4}));
    // Nested conversions double each number once: 1 and 2 become 2 and 4, not 4 and 8.
    EXPECT_EQ(s.GetVector2List("1,2", ";", ","), (std::vector<engine::Vector2>{{2, 4}}));
    EXPECT_EQ(Lists<float>(s.GetFloatListList("1,2", ";", ",")), (std::vector<std::vector<float>>{{2, 4}}));
}
