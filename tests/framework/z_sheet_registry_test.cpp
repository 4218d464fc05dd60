/*
 * Builds small sheets from lists of keys, caches them, and checks what the sheet and row lookups
 * return and which log lines they write. The sheet classes are chosen so that lookups meet an
 * exact class, a base class, two separate row bases, and one row class held by two unrelated sheet
 * classes. A test makes a sheet through the fixture, hands it to CacheSheetData and only then
 * looks it up. The fixture captures the log for the whole test, so an expected empty log covers
 * every call since the start or the last Clear.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/entry/z.h"
#include "framework/sheets/audio_row_base.h"
#include "framework/sheets/text_row_base.h"
#include "framework/sheets/z_sheet_data.h"
#include "tests/framework/sheet_fixture.h"

namespace Zanvo::registry_test {

class SoundRow : public AudioRowBase {};
class SoundSheetData final : public ZSheetDataOf<SoundRow> {};
class WordRow : public TextRowBase {};
class WordSheetData final : public ZSheetDataOf<WordRow> {};
// Derives directly from ZRowData, where SoundRow and WordRow go through a row base that can itself
// be asked for.
class ItemRow : public ZRowData {};
// Not final, because SpecialItemSheetData derives from it for the lookups by base class.
class ItemSheetData : public ZSheetDataOf<ItemRow> {};
class SpecialItemSheetData final : public ItemSheetData {};
// Holds the same row class as ItemSheetData: a second sheet class may not claim it.
class OtherItemSheetData final : public ZSheetDataOf<ItemRow> {};

}  // namespace Zanvo::registry_test

using namespace Zanvo;
using namespace Zanvo::registry_test;
using engine::LogLevel;

namespace {

class ZSheetRegistry : public testing::Test {
protected:
    // Cached sheets are reached through static calls, so a sheet left by one test could be found
    // by the next; hence the reset on both sides.
    void SetUp() override { Z::Reset(); }
    void TearDown() override { Z::Reset(); }

    template <class Sheet>
    std::shared_ptr<Sheet> MakeSheet(const std::string& name, const std::vector<int>& keys) {
        return sheets.Read<Sheet>(name, testing_support::SheetFixture::Keys(keys));
    }

    testing_support::SheetFixture sheets;
    engine::LogCapture logs;
};

TEST_F(ZSheetRegistry, SheetsByClassAndName) {
    auto first = MakeSheet<ItemSheetData>("items", {1});
    auto second = MakeSheet<ItemSheetData>("items_b", {2});
    // A null sheet must cause neither an exception nor a log line; the empty log checked below
    // covers this call too.
    Z::CacheSheetData(nullptr);
    Z::CacheSheetData(first);
    Z::CacheSheetData(second);
    // Without a name the lookup gives the sheet of this class that was cached first, not the
    // latest one.
    EXPECT_EQ(Z::SheetData<ItemSheetData>(), first);
    EXPECT_EQ(Z::SheetData<ItemSheetData>("items_b"), second);
    EXPECT_TRUE(logs.Lines().empty());

    // A second asset of the same name: one error, the name keeps the first.
    auto again = MakeSheet<ItemSheetData>("items", {3});
    Z::CacheSheetData(again);
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].text, "重复的数据表?items");
    EXPECT_EQ(Z::SheetData<ItemSheetData>("items"), first);
    EXPECT_EQ(Z::SheetData<ItemSheetData>(), first);
}

TEST_F(ZSheetRegistry, BaseClassLookupsTakeTheFirstDerivedClass) {
    auto special = MakeSheet<SpecialItemSheetData>("special", {7});
    Z::CacheSheetData(special);
    // No sheet of exactly ItemSheetData is cached, so the lookup settles for the derived class,
    // with or without a name.
    EXPECT_EQ(Z::SheetData<ItemSheetData>(), special);
    EXPECT_EQ(Z::SheetData<ItemSheetData>("special"), special);
    // Under a base-class match a missing name is silent.
    EXPECT_EQ(Z::SheetData<ItemSheetData>("nope", true), nullptr);
    EXPECT_TRUE(logs.Lines().empty());
    // Row 7 sits in a SpecialItemSheetData, yet asking by its row class ItemRow finds it.
    EXPECT_EQ(Z::RowData<ItemRow>(7)->key, 7);
}

TEST_F(ZSheetRegistry, MissingSheetsLogUnlessTried) {
    Z::CacheSheetData(MakeSheet<WordSheetData>("texts", {1}));
    // The true argument silences both kinds of miss: a class without a sheet, and a class that has
    // a sheet but not under this name.
    EXPECT_EQ(Z::SheetData<SoundSheetData>({}, true), nullptr);
    EXPECT_EQ(Z::SheetData<WordSheetData>("other", true), nullptr);
    EXPECT_TRUE(logs.Lines().empty());

    EXPECT_EQ(Z::SheetData<SoundSheetData>(), nullptr);
    EXPECT_EQ(Z::SheetData<WordSheetData>("other"), nullptr);
    std::vector<std::string> texts;
    for (const auto& line : logs.Lines())
        texts.push_back(line.text);
    // The class without a sheet gives one line. The wrong name gives two, first for the name and
    // then for the class, although a WordSheetData is cached as "texts".
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "无法获取数据表 Zanvo.registry_test.SoundSheetData",
                         "无法获取 Zanvo.registry_test.WordSheetData 类型的数据表 other",
                         "无法获取数据表 Zanvo.registry_test.WordSheetData",
                     }));
}

TEST_F(ZSheetRegistry, RowBasesFindTheirSheetsThoughKeysOverlap) {
    auto sounds = MakeSheet<SoundSheetData>("Audio", {200003, 5});
    auto words = MakeSheet<WordSheetData>("Text", {5, 100000});
    Z::CacheSheetData(sounds);
    Z::CacheSheetData(words);
    // Key 5 is in both sheets, so the row type asked for has to pick the sheet; a search by key
    // alone could return the wrong row.
    EXPECT_EQ(Z::RowData<AudioRowBase>(5), sounds->GetRowData(5));
    EXPECT_EQ(Z::RowData<TextRowBase>(5), words->GetRowData(5));
    EXPECT_EQ(Z::RowData<SoundRow>(200003), sounds->GetRowData(200003));
    EXPECT_EQ(Z::GetRow<ZRowData>(200003), sounds->GetRowData(200003));
    EXPECT_TRUE(logs.Lines().empty());

    // 200003 exists only in "Audio". Asked for as a TextRowBase it misses: the sheet reports the
    // absent row first, then the lookup reports its own failure.
    EXPECT_EQ(Z::RowData<TextRowBase>(200003), nullptr);
    std::vector<std::string> texts;
    for (const auto& line : logs.Lines())
        texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "配置表Zanvo.registry_test.WordSheetData 无法找到配置行 200003",
                         "无法获取数据行,type=Zanvo.TextRowBase,key=200003",
                     }));
    logs.Clear();
    // Row 5 does exist in "Text", but a given sheet name binds the lookup, so a wrong name yields
    // null instead of falling back to that sheet.
    EXPECT_EQ(Z::RowData<TextRowBase>(5, "Missing"), nullptr);
    EXPECT_TRUE(
        logs.Contains(LogLevel::Error, "无法获取数据行,type=Zanvo.TextRowBase,key=5,sheet name=Missing"));
}

TEST_F(ZSheetRegistry, UnmappedRowClassIsSilentInGetRow) {
    Z::CacheSheetData(MakeSheet<SoundSheetData>("Audio", {1}));
    EXPECT_EQ(Z::GetRow<ItemRow>(1), nullptr);
    EXPECT_TRUE(logs.Lines().empty());
    // GetRow has just returned null for the same key without a line; RowData adds exactly one
    // error.
    EXPECT_EQ(Z::RowData<ItemRow>(1), nullptr);
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].text, "无法获取数据行,type=Zanvo.registry_test.ItemRow,key=1");
}

TEST_F(ZSheetRegistry, SheetWithoutRowsIsRegisteredButMapsNoRowClass) {
    auto empty = MakeSheet<ItemSheetData>("empty", {});
    Z::CacheSheetData(empty);
    // Caching a sheet without rows logs that row 0 is absent, but the sheet is still registered by
    // class and name.
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].text, "配置表Zanvo.registry_test.ItemSheetData 找不到第 0 行");
    EXPECT_EQ(Z::SheetData<ItemSheetData>("empty"), empty);
    logs.Clear();
    EXPECT_EQ(Z::GetRow<ItemRow>(1), nullptr);
    EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(ZSheetRegistry, ClearForgetsSheetsAndKeepsTheRowMap) {
    auto words = MakeSheet<WordSheetData>("Text", {10});
    Z::CacheSheetData(words);
    Z::ClearSheetDataCahce();
    EXPECT_EQ(Z::SheetData<WordSheetData>(), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "无法获取数据表 Zanvo.registry_test.WordSheetData"));
    EXPECT_EQ(Z::RowData<TextRowBase>(10), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "无法获取数据行,type=Zanvo.TextRowBase,key=10"));

    // Caching the same sheet again after the clear must not throw, and its rows must be reachable
    // by their row base once more.
    Z::CacheSheetData(words);
    EXPECT_EQ(Z::RowData<TextRowBase>(10), words->GetRowData(10));
}

TEST_F(ZSheetRegistry, RowClassClaimedBySecondSheetClassThrows) {
    Z::CacheSheetData(MakeSheet<ItemSheetData>("items", {1}));
    auto other = MakeSheet<OtherItemSheetData>("other", {2});
    // The exception comes after the sheet is stored, so a caller that catches it can still look
    // the sheet up.
    EXPECT_THROW(Z::CacheSheetData(other), std::logic_error);
    // Still registered by class and name; rows stay with the first sheet class.
    EXPECT_EQ(Z::SheetData<OtherItemSheetData>("other"), other);
    EXPECT_EQ(Z::RowData<ItemRow>(1)->key, 1);
}

}  // namespace
