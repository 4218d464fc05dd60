// The languages the text sheet offers: those whose column holds a name in row 100000, in system-language
// order; none without the row.
#include <gtest/gtest.h>

#include "app/tables/offered_languages.h"
#include "app/tables/text_sheet_data.h"
#include "framework/entry/z.h"
#include "tests/framework/sheet_fixture.h"
#include "tests/support/test_app.h"

using engine::SystemLanguage;

TEST(OfferedLanguages, TheNamedColumnsOfTheNamesRowInSystemLanguageOrder) {
    testing_support::TestApp app;
    testing_support::SheetFixture sheets;
    Zanvo::Z::Reset();
    // This check needs an empty sheet cache, so it has to come before CacheSheetData.
    EXPECT_TRUE(solitaire::OfferedLanguages().empty()) << "no sheet, no language";
    engine::json::Json rows = engine::json::Json::array();
    // The columns are listed in another order than the expected result, so the list must be sorted
    // by language and not follow the row. French has a column here, but its name is empty.
    rows.push_back({{"key", 100000},
                    {"chinesesimplified", "简体中文"},
                    {"german", "Deutsch"},
                    {"english", "English"},
                    {"french", ""}});
    // An ordinary text row: its Korean entry must not make Korean a choice, because Korean has no
    // name in row 100000.
    rows.push_back({{"key", 101000}, {"english", "OK"}, {"korean", "확인"}});
    Zanvo::Z::CacheSheetData(sheets.Read<Zanvo::TextSheetData>("Text", rows));
    using Offered = std::vector<std::pair<SystemLanguage, std::string>>;
    // The comparison covers order as well as content: English, German, then Chinese.
    EXPECT_EQ(solitaire::OfferedLanguages(), (Offered{{SystemLanguage::English, "English"},
                                                      {SystemLanguage::German, "Deutsch"},
                                                      {SystemLanguage::ChineseSimplified, "简体中文"}}));
    EXPECT_TRUE(solitaire::IsOfferedLanguage(SystemLanguage::German));
    EXPECT_FALSE(solitaire::IsOfferedLanguage(SystemLanguage::French)) << "an empty name is not offered";
    EXPECT_FALSE(solitaire::IsOfferedLanguage(SystemLanguage::Korean)) << "only the names row counts";
    Zanvo::Z::Reset();
}
