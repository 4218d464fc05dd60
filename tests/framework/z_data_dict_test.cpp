/*
 * Checks records that refer to sheet rows by key, and the collection that holds them. The
 * collection keeps a list in the order added plus an index of buckets by key; only the list is
 * written out, and the index is rebuilt when it is read. A record looks its row up in the sheets
 * cached in Z on first access and keeps it once found, so the order of caching, access and
 * clearing matters in the later tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/record.h"
#include "framework/archive/z_data.h"
#include "framework/archive/z_data_dict.h"
#include "framework/entry/z.h"
#include "tests/framework/sheet_fixture.h"

namespace Zanvo::data_test {

class FruitRow : public ZRowData {
public:
    int32_t price = 0;
    ENGINE_RECORD_DERIVED(ZRowData, price)
};
class FruitSheetData final : public ZSheetDataOf<FruitRow> {};

// Without a sheet name the row comes from the first cached sheet of this type; with one, from the
// sheet of that name.
class FruitData : public ZData<FruitRow, FruitSheetData> {
public:
    using Base = ZData<FruitRow, FruitSheetData>;
    FruitData() = default;
    explicit FruitData(int32_t key, std::string sheetName = "") : Base(key, std::move(sheetName)) {}
    int32_t _count = 0;
    ENGINE_RECORD_DERIVED(Base, _count)
};

class FruitDataDict : public ZDataDict<FruitRow, FruitSheetData, FruitData> {};

}  // namespace Zanvo::data_test

using namespace Zanvo;
using namespace Zanvo::data_test;
using engine::LogLevel;

namespace {

std::shared_ptr<FruitSheetData> MakeSheet(const std::string& name, std::vector<std::pair<int, int>> rows) {
    // One fixture serves every call and lives until the program ends.
    static testing_support::SheetFixture sheets;
    engine::json::Json list = engine::json::Json::array();
    for (auto [key, price] : rows)
        list.push_back({{"key", key}, {"price", price}});
    return sheets.Read<FruitSheetData>(name, list);
}

class ZDataTest : public testing::Test {
protected:
    void SetUp() override {
        // Some tests provoke errors on purpose, so log output is kept off stderr here and switched
        // back on in TearDown; the capture below still sees it.
        engine::Log::SetStderr(false);
        Z::Reset();
    }
    void TearDown() override {
        Z::Reset();
        engine::Log::SetStderr(true);
    }
    engine::LogCapture logs;
};

}  // namespace

TEST_F(ZDataTest, RecordsAreHeldByInstanceInBucketsInTheOrderAdded) {
    auto dict = Make<FruitDataDict>();
    // Two records with the same key are still two entries, since identity is the object and not
    // the key.
    auto first = Make<FruitData>(10001);
    auto second = Make<FruitData>(10001);
    auto other = Make<FruitData>(7);

    EXPECT_FALSE(dict->AddData(nullptr));
    EXPECT_FALSE(dict->DelData(nullptr));
    EXPECT_FALSE(dict->DelData(first));
    EXPECT_TRUE(dict->AddData(first));
    // Adding the same object again reports success but does not store it twice, as the list of
    // three below shows.
    EXPECT_TRUE(dict->AddData(first));
    EXPECT_TRUE(dict->AddData(other));
    EXPECT_TRUE(dict->AddData(second));
    EXPECT_EQ(dict->GetDatas(), (std::vector<std::shared_ptr<FruitData>>{first, other, second}));
    // Of several records under one key the earliest added is returned; once it is deleted the next
    // one moves up.
    EXPECT_EQ(dict->GetData(10001), first);

    EXPECT_TRUE(dict->DelData(first));
    EXPECT_FALSE(dict->DelData(first));
    EXPECT_EQ(dict->GetData(10001), second);
    EXPECT_TRUE(dict->DelData(second));
    EXPECT_FALSE(dict->HasData(10001));
    EXPECT_EQ(dict->GetData(10001), nullptr);
    // The last deletion removes the bucket itself, so no empty bucket is left in the index.
    EXPECT_EQ(dict->dict().count(10001), 0u);
    EXPECT_EQ(dict->GetDatas(), (std::vector<std::shared_ptr<FruitData>>{other}));

    // The list handed out is a copy: changing it changes neither the list nor the index.
    auto copy = dict->GetDatas();
    copy.clear();
    EXPECT_TRUE(dict->HasData(7));
    EXPECT_EQ(dict->GetDatas().size(), 1u);
}

TEST_F(ZDataTest, ACollectionReadFromTextRebuildsItsIndexFromTheList) {
    auto dict = Make<FruitDataDict>();
    // The second record leaves out its sheet name and the text has a key the collection does not
    // know; neither makes the read fail.
    auto report =
        engine::json::Read(R"({"_dataList":[{"_key":3,"_sheetName":"","_count":1},{"_key":1,"_count":2},)"
                           R"({"_key":3,"_sheetName":"b","_count":3}],"unknown":5})",
                           *dict);
    ASSERT_TRUE(report.ok);
    ASSERT_EQ(dict->GetDatas().size(), 3u);
    // Records with key 3 stand first and last in the list, and the rebuilt index keeps that order,
    // so the first one answers.
    EXPECT_EQ(dict->GetData(3)->_count, 1);
    EXPECT_EQ(dict->GetData(1)->_count, 2);
    EXPECT_EQ(dict->dict().at(3).size(), 2u);

    // Written back with the base's keys first and nothing of the index.
    EXPECT_EQ(engine::json::Write(*dict),
              R"({"_dataList":[{"_key":3,"_sheetName":"","_count":1},{"_key":1,"_sheetName":"","_count":2},)"
              R"({"_key":3,"_sheetName":"b","_count":3}]})");
}

TEST_F(ZDataTest, TheRowIsFoundInTheNamedOrFirstSheetAndKeptOnceFound) {
    // The order matters: "fruit" is cached first, so it is the sheet a record without a sheet name
    // uses.
    Z::CacheSheetData(MakeSheet("fruit", {{1, 10}, {2, 20}}));
    Z::CacheSheetData(MakeSheet("fruit_sale", {{1, 5}}));

    auto plain = Make<FruitData>(1);
    auto named = Make<FruitData>(1, "fruit_sale");
    // This access is also what makes the record keep its row, which the check after clearing the
    // sheets depends on.
    ASSERT_TRUE(plain->row());
    EXPECT_EQ(plain->row()->price, 10);
    ASSERT_TRUE(named->row());
    EXPECT_EQ(named->row()->price, 5);
    EXPECT_TRUE(logs.Lines().empty());

    // A found row stays with its record after the sheets are forgotten.
    Z::ClearSheetDataCahce();
    ASSERT_TRUE(plain->row());
    EXPECT_EQ(plain->row()->price, 10);
}

TEST_F(ZDataTest, AMissingRowOrSheetIsLookedUpAgainOnEveryAccess) {
    auto record = Make<FruitData>(9);
    // With no sheet of the type at all the lookup logs an error; with a sheet that lacks the row
    // it logs a warning instead.
    EXPECT_EQ(record->row(), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "无法获取数据表 Zanvo.data_test.FruitSheetData"));

    logs.Clear();
    Z::CacheSheetData(MakeSheet("fruit", {{1, 10}}));
    EXPECT_EQ(record->row(), nullptr);
    EXPECT_EQ(record->row(), nullptr);
    // One warning for each of the two accesses, which shows that a miss is not remembered.
    EXPECT_EQ(logs.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "配置表Zanvo.data_test.FruitSheetData 无法找到配置行 9"));

    // Once the sheet has the row, the next access finds it.
    Z::ClearSheetDataCahce();
    // The same record object is used throughout, so it recovers without being made again.
    Z::CacheSheetData(MakeSheet("fruit", {{9, 90}}));
    ASSERT_TRUE(record->row());
    EXPECT_EQ(record->row()->price, 90);
}
