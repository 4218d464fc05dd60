// The daily login reward: the sets by earlier receipts, one receipt a day on the module's own day, the
// change of day, and rows that cover nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/records/theme_module.h"
#include "app/tables/daily_reward_sheet_data.h"
#include "tests/features/features_fixture.h"

using namespace features_fixture;
using namespace solitaire;
using archive_fixture::Sheets;
using engine::DateTime;
using engine::LogLevel;
using testing_support::TestApp;
using testing_support::TestAppOptions;

namespace {

// One sheet row. The range is a plain list so that a test can give a malformed one. A reward is
// type, item id and amount; for a background (type 1) the last number is the theme id, as in {1,
// 0, 6}.
struct RewardRow {
    int key;
    std::vector<int> range;
    std::vector<std::array<float, 3>> rewards;
};

// Tests call Rows before Launch, so that the module finds these sets in the sheet cache when it
// starts.
class DailyRewardTest : public FeaturesTest {
protected:
    // A: 5 coins for the first receipt; B: 10 coins and background 6 for the 2nd to 6th; C: a wand after.
    static void Rows(const std::vector<RewardRow>& rows = {{1, {0, 0}, {{0, 10001, 5}}},
                                                           {2, {1, 5}, {{0, 10001, 10}, {1, 0, 6}}},
                                                           {3, {6, 9999}, {{0, 10002, 1}}}}) {
        engine::json::Json list = engine::json::Json::array();
        for (const auto& row : rows)
            list.push_back({{"key", row.key}, {"range", row.range}, {"rewardList", row.rewards}});
        Zanvo::Z::CacheSheetData(Sheets().Read<Zanvo::DailyRewardSheetData>("DailyReward", list));
    }
    std::shared_ptr<DailyRewardModule> Module() { return Zanvo::Z::Module<DailyRewardModule>(); }
    // Today's and tomorrow's set as row keys, such as "1/2", with "-" where no row covers the
    // count.
    std::string Sets() {
        auto key = [](const std::shared_ptr<DailyRewardData>& data) {
            return data ? std::to_string(data->key()) : std::string("-");
        };
        return key(Module()->todayRewardData()) + "/" + key(Module()->tomorrowRewardData());
    }
    // A fresh archive starts with 100 coins, which the expected totals include.
    int32_t Coins() { return archive->ItemDict()->GetItemNum(EItem::Coin); }
};

}  // namespace

TEST_F(DailyRewardTest, OneReceiptADayMovesTheSequenceOnWhateverTheClockDoes) {
    Rows();
    TestAppOptions options;
    options.start = DateTime(2026, 3, 2, 23, 59, 0);
    TestApp app(options);
    Launch(app);
    auto module = Module();
    int crossings = 0;
    module->onDayCross.Add([&] { ++crossings; });
    // The count of 0 falls in row 1's range; tomorrow is looked up as if today's reward were
    // taken, so 1 falls in row 2's.
    EXPECT_EQ(Sets(), "1/2");
    EXPECT_FALSE(module->isTodayReceive());
    EXPECT_EQ(module->tomorrow(), DateTime(2026, 3, 3));

    EXPECT_TRUE(module->Receive());
    EXPECT_FALSE(module->Receive());
    EXPECT_EQ(Coins(), 105);
    EXPECT_EQ(archive->DailyRewardArchiveData()->receiveCount, 1);
    // The stored date is the start of the day, not the 23:59 of the receipt.
    EXPECT_EQ(archive->DailyRewardArchiveData()->lastDateTicks, DateTime(2026, 3, 2).Ticks());
    // The count is already 1, but today's set stays the one received until the day changes.
    EXPECT_EQ(Sets(), "1/2");

    // Past midnight the change of day is applied within about a second, once.
    ASSERT_TRUE(app.StepUntil([&] { return crossings > 0; }, 60 * 63));
    EXPECT_LT(app.Clock().Now(), DateTime(2026, 3, 3, 0, 0, 1, 50));
    app.StepFrames(120);
    EXPECT_EQ(crossings, 1);
    // Now the count of 1 picks today's set and 2 tomorrow's, both within row 2's range of 1 to 5.
    EXPECT_EQ(Sets(), "2/2");
    EXPECT_TRUE(module->Receive());
    EXPECT_EQ(Coins(), 115);
    EXPECT_TRUE(ThemeModule::ThemeDataDict(EThemeType::GameBG)->GetThemeData(6)->unlock());

    // The clock set back a day changes nothing and gives no second receipt.
    app.Clock().Set(DateTime(2026, 3, 2, 12));
    app.StepFrames(120);
    EXPECT_EQ(crossings, 1);
    EXPECT_TRUE(module->isTodayReceive());
    EXPECT_FALSE(module->Receive());
    EXPECT_EQ(archive->DailyRewardArchiveData()->receiveCount, 2);

    // Four more receipts on later days, however far apart; then C.
    for (int day : {5, 6, 10, 20}) {
        app.Clock().Set(DateTime(2026, 3, day, 9));
        // Enough frames for the module's periodic check to notice the new date before the receipt.
        app.StepFrames(70);
        EXPECT_TRUE(module->Receive());
    }
    // The sixth receipt was made at a count of 5, still row 2; the next count, 6, is the first in
    // row 3.
    EXPECT_EQ(Sets(), "2/3");
    app.Clock().Set(DateTime(2026, 4, 1, 9));
    app.StepFrames(70);
    EXPECT_EQ(Sets(), "3/3");
    // One at midnight, four in the loop and one in April: a jump over several days is a single
    // change of day.
    EXPECT_EQ(crossings, 6);
}

TEST_F(DailyRewardTest, AStartedRecordPicksTheSetOfItsCountAndKeepsTodaysReceivedSet) {
    struct Row {
        const char* name;
        int count;
        DateTime last;
        std::string sets;
        bool received;
    };
    // Today is Sunday 1 March. Once received, today's set is found from the count before the
    // receipt: 6 gives 5, row 2, while tomorrow uses 6, row 3.
    const std::vector<Row> rows = {
        {"received on Monday, back on Sunday: the count alone decides", 1, DateTime(2026, 2, 23), "2/2",
         false},
        {"received today: today's set stays the one received", 6, DateTime(2026, 3, 1), "2/3", true},
        {"received on a later date (the clock went back): still received", 6, DateTime(2026, 3, 5), "2/3",
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Run by hand for each row, with TearDown at the end, so that no modules or archive carry
        // over from the previous launch.
        SetUp();
        Rows();
        TestApp app;  // 1 March 2026
        Launch(app, R"({"_dailyRewardArchiveData":{"receiveCount":)" + std::to_string(row.count) +
                        R"(,"lastDateTicks":)" + std::to_string(row.last.Ticks()) + "}}");
        EXPECT_EQ(Sets(), row.sets);
        EXPECT_EQ(Module()->isTodayReceive(), row.received);
        EXPECT_EQ(Module()->Receive(), !row.received);
        TearDown();
    }
}

TEST_F(DailyRewardTest, RowsThatCoverNoCountLeaveTheSetsEmptyAndGiveNothing) {
    // Row 1's range has one number instead of two, so it is reported by its key and covers
    // nothing. Today's count of 0 then has no set, while tomorrow's count of 1 finds row 2.
    Rows({{1, {0}, {{0, 10001, 5}}}, {2, {1, 1}, {{0, 10001, 10}}}});
    TestApp app;
    Launch(app);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "每日奖励数据异常，请检测配置1"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "每日奖励数据异常：今天：False 明天：True"));
    EXPECT_EQ(Sets(), "-/2");
    EXPECT_FALSE(Module()->Receive());
    // A refused receipt must not advance the count, or the player would move on in the sequence
    // without a reward.
    EXPECT_EQ(archive->DailyRewardArchiveData()->receiveCount, 0);
    EXPECT_EQ(Coins(), 100);

    // An item's icon comes from its row, its caption is the count in colour.
    auto items = Module()->tomorrowRewardData()->GetRewardDatas();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].rewardType(), ERewardType::Item);
    EXPECT_EQ(items[0].GetIconString(), "");
    // The angle brackets show that the count of 10 stands between markup tags.
    EXPECT_NE(items[0].GetInfoString().find(">10<"), std::string::npos);
}
