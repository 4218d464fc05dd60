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
    std::string tag;
};
class PlainSheetData final : public ZSheetDataOf<PlainRow> {};

}  // namespace Zanvo::sheet_test

using namespace Zanvo;
using engine::LogLevel;
using Zanvo::sheet_test::PlainRow;
using Zanvo::sheet_test::PlainSheetData;

namespace {

constexpr const char* kClass = "Zanvo.sheet_test.PlainSheetData";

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
    EXPECT_EQ(sheet->rows().size(), 3u);
    EXPECT_EQ(sheet->GetRowByIndex(2)->key, 5);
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
        engine::LogCapture logs;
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
    EXPECT_EQ(sheet.GetColumnIndexByColumnName("key"), -1);
    EXPECT_TRUE(logs.Lines().empty());
}

}  // namespace
