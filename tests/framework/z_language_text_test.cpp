/*
 * Checks how ZTools::GetLanguageText turns a row key, a language and optional arguments into text.
 * The fixture fills a small sheet of WordRow rows and hands it to Z::CacheSheetData, where the
 * lookups find it; a row maps a column name to an index and an index to its cell. Z is reset
 * before and after each test because the cached sheet lives in process-wide state. The log lines
 * held by the TestApp are part of the expected result, since a fallback must be silent and a miss
 * must not.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"
#include "framework/sheets/text_row_base.h"
#include "framework/sheets/z_sheet_data.h"
#include "tests/support/test_app.h"

namespace Zanvo::language_test {

// Texts in three languages; counts how often its columns are searched.
class WordRow : public TextRowBase {
public:
    std::string english, french, chinesetraditional;
    // Shared by all rows, so a search is counted whichever row is asked. It also keeps its value
    // between tests, so a test that reads it sets it to 0 first.
    static inline int searches = 0;

    // Names match exactly and in lower case. An unknown name such as "german" still counts as a
    // search and gives -1, which tells the caller that the language has no column.
    int ColumnIndex(std::string_view name) const override {
        ++searches;
        if (name == "english") return 0;
        if (name == "french") return 1;
        if (name == "chinesetraditional") return 2;
        return -1;
    }
    // The pointer refers into this row and is valid only as long as the row lives. Null means no
    // such column, while an empty cell gives a pointer to an empty string, so a caller can tell
    // the two apart.
    const std::string* ColumnText(int index) const override {
        switch (index) {
            case 0:
                return &english;
            case 1:
                return &french;
            case 2:
                return &chinesetraditional;
            default:
                return nullptr;
        }
    }
};
class WordSheetData final : public ZSheetDataOf<WordRow> {};

// A text row without any language column.
class BareRow : public TextRowBase {};
class BareSheetData final : public ZSheetDataOf<BareRow> {};

}  // namespace Zanvo::language_test

using namespace Zanvo;
using namespace Zanvo::language_test;
using engine::LogLevel;
using engine::SystemLanguage;

namespace {

class ZLanguageText : public testing::Test {
protected:
    void SetUp() override {
        Z::Reset();
        auto sheet = std::make_shared<WordSheetData>();
        auto add = [&](int key, std::string en, std::string fr, std::string zh) {
            auto row = std::make_shared<WordRow>();
            row->key = key;
            row->english = std::move(en);
            row->french = std::move(fr);
            row->chinesetraditional = std::move(zh);
            sheet->_rows.push_back(row);
        };
        add(100000, "English", "Français", "繁體中文");
        add(112400, "Level {0}", "Niveau {0}", "等級 {0}");
        // Only English is filled, so this row separates an empty cell from a missing column. Its
        // two placeholders also allow a call with too few arguments.
        add(103012, "Move the {0} onto the {1}.", "", "");
        Z::CacheSheetData(sheet);
    }
    void TearDown() override { Z::Reset(); }

    // The current language comes from the device until a launch manager keeps one.
    void SetDeviceLanguage(SystemLanguage language) {
        // Replaces the language the device reports, which is used by calls that pass no language
        // or pass Unknown.
        engine::Device::Current().Overrides().language = language;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so both calls of Z::Reset
    // run while the app exists.
    testing_support::TestApp app;
};

TEST_F(ZLanguageText, ColumnOfTheLanguageOrTheFirstLanguageWithOne) {
    struct Case {
        SystemLanguage language;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {SystemLanguage::French, "Niveau {0}"},
        {SystemLanguage::ChineseTraditional, "等級 {0}"},
        {SystemLanguage::English, "Level {0}"},
        // No column of its own: the lowest-numbered language with a column, English.
        {SystemLanguage::Italian, "Level {0}"},
        {SystemLanguage::Afrikaans, "Level {0}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::LanguageName(c.language));
        // Cleared for each case so that the count of 0 below covers this language alone: falling
        // back to English logs nothing.
        app.Logs().Clear();
        EXPECT_EQ(ZTools::GetLanguageText(112400, c.language), c.expected);
        EXPECT_EQ(app.Logs().Count(LogLevel::Warning) + app.Logs().Count(LogLevel::Error), 0);
    }
    // An empty cell is a text: no fallback to English.
    EXPECT_EQ(ZTools::GetLanguageText(103012, SystemLanguage::French), "");
}

TEST_F(ZLanguageText, CurrentLanguage) {
    SetDeviceLanguage(SystemLanguage::French);
    EXPECT_EQ(ZTools::GetLanguageText(100000), "Français");
    // Unknown stands for the current language, which lets a call pass arguments without naming
    // one: 3 replaces {0} in "Niveau {0}".
    EXPECT_EQ(ZTools::GetLanguageText(112400, SystemLanguage::Unknown, 3), "Niveau 3");
    SetDeviceLanguage(SystemLanguage::English);
    // A language given in the call wins over the device's, which is English by now.
    EXPECT_EQ(ZTools::GetLanguageText(112400, SystemLanguage::ChineseTraditional), "等級 {0}");
    // Asked before the launch manager exists.
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "接口调用过早……"));
}

TEST_F(ZLanguageText, ArgumentsFillPlaceholders) {
    EXPECT_EQ(ZTools::GetLanguageText(112400, SystemLanguage::English, 5), "Level 5");
    EXPECT_EQ(ZTools::GetLanguageText(112400, SystemLanguage::English, "5"), "Level 5");
    EXPECT_EQ(ZTools::GetLanguageText(103012, SystemLanguage::English, "K", "Q"), "Move the K onto the Q.");
    // A placeholder without its argument stays as written, with a warning.
    EXPECT_EQ(ZTools::GetLanguageText(103012, SystemLanguage::English, "K"), "Move the K onto the {1}.");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "Placeholder without an argument"));
}

TEST_F(ZLanguageText, MissingRowGivesEmptyTextWithBothMessages) {
    EXPECT_EQ(ZTools::GetLanguageText(999999, SystemLanguage::English), "");
    // One failed lookup logs twice: the sheet warns with its own class name, and the error names
    // the base row type TextRowBase, not WordRow.
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning,
                                    "配置表Zanvo.language_test.WordSheetData 无法找到配置行 999999"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "无法获取数据行,type=Zanvo.TextRowBase,key=999999"));
}

TEST_F(ZLanguageText, ColumnIsSearchedOncePerLanguage) {
    WordRow::searches = 0;
    ZTools::GetLanguageText(100000, SystemLanguage::German);
    int first = WordRow::searches;
    EXPECT_GT(first, 1);  // its own name, then the fallback order
    // A different row is asked on purpose. The count stands still although row 112400 was not
    // searched before, so the column is remembered for the language and not for the row.
    ZTools::GetLanguageText(112400, SystemLanguage::German);
    EXPECT_EQ(WordRow::searches, first);
}

TEST_F(ZLanguageText, RowWithoutLanguageColumnsLogsOnEveryCall) {
    // Drops the fixture's sheet, so that the BareSheetData cached below answers for key 7.
    Z::Reset();
    auto bare = std::make_shared<BareSheetData>();
    auto row = std::make_shared<BareRow>();
    row->key = 7;
    bare->_rows.push_back(row);
    Z::CacheSheetData(bare);
    app.Logs().Clear();
    EXPECT_EQ(ZTools::GetLanguageText(7, SystemLanguage::Korean), "");
    // Repeats the call to show that the failure is reported again and not silenced after the first
    // time.
    EXPECT_EQ(ZTools::GetLanguageText(7, SystemLanguage::Korean), "");
    std::vector<std::string> errors;
    for (const auto& line : app.Logs().Lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    // Warnings are left out of the list, so exactly two equal errors mean one for each call.
    EXPECT_EQ(errors, (std::vector<std::string>(2, "Text表不包含 korean 语言!")));
}

}  // namespace
