// Activation windows on the manual clocks: the time patterns (malformed ones included), the worked examples
// of daily, weekly, cooled-down and one-hour windows, windows that do not repeat, manual progress, groups
// shared by two items, and the settings a deleted window clears.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "sdk/operations/kzops_loop_type.h"
#include "tests/sdk/strategy_fixture.h"

using engine::DateTime;
using engine::LogLevel;
using Kuzo::KZOPSLoopType;
using Kuzo::KZOPStrategy;

namespace {

// Takes an activation window through opening, showing, expiry, cool-down and deletion on clocks
// moved by hand. The tests load a small JSON configuration, pick from a node, move the time and
// read the record kept in the user data. A pick is more than a query, since it can open a window,
// roll it on or delete it, so the order of picks and clock moves matters. The record is found by
// group and not by item, which lets two items compete for it.
class KZOPSLoopTypeTest : public StrategyFixture {
protected:
    // One node "n" offering the item "A" of the group "g" with the given extra columns.
    void Offer(const std::string& columns) {
        // The columns are pasted straight behind the GROUP value, so they must begin with a comma
        // and must not end with one.
        Load(R"({"OPSNODE":[{"NODE":"n","STRATEGY":"{A=1}"}],
                 "OPSITEMLIST":[{"ID":"A","ACTION":"opsEvent","GROUP":"g")" +
             columns + "}]}");
    }
    Kuzo::KZOPSLoopModel* Record() { return user->GetEffectiveTime("g"); }
    // A pick opens a window without counting a show, so the tests raise the count themselves.
    void Show() {
        if (auto* record = Record()) ++record->showCount;
    }
    KZOPSLoopType& loop = KZOPSLoopType::Instance();
};

TEST_F(KZOPSLoopTypeTest, TimePatternsGiveTheirFirstAndNextTimes) {
    SetNetworkTime(DateTime(2026, 3, 8, 21, 0, 0));  // a Sunday evening
    int64_t now = Now();
    struct Case {
        const char* pattern;
        int64_t first;
    };
    // Weeks run from Monday as 1 to Sunday as 7, so on Sunday 8 March WEEK_1-8 goes back six days
    // to 2 March. Hour 24 is accepted as midnight of the following day.
    const Case cases[] = {
        {"", 0},
        {"DAY_9", At(DateTime(2026, 3, 8, 9, 0, 0))},
        {"DAY_9-30", At(DateTime(2026, 3, 8, 9, 30, 0))},
        {"DAY_24", At(DateTime(2026, 3, 9, 0, 0, 0))},
        {"WEEK_7-20", At(DateTime(2026, 3, 8, 20, 0, 0))},  // this week's Sunday, also after 20:00
        {"WEEK_1-8", At(DateTime(2026, 3, 2, 8, 0, 0))},
        {"DATE_20260310-8", At(DateTime(2026, 3, 10, 8, 0, 0))},
        {"1772000000", 1772000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loop.GetOPSInitTime(now, c.pattern), c.first) << c.pattern;
    // The next time after one already used.
    EXPECT_EQ(loop.GetOPSNextTime(now, At(DateTime(2026, 3, 8, 9, 0, 0)), "DAY_9"),
              At(DateTime(2026, 3, 9, 9, 0, 0)));
    // The result follows the used time and not the clock: after 9:00 on the 7th comes 9:00 on the
    // 8th, although that hour has already passed.
    EXPECT_EQ(loop.GetOPSNextTime(now, At(DateTime(2026, 3, 7, 9, 0, 0)), "DAY_9"),
              At(DateTime(2026, 3, 8, 9, 0, 0)));
    EXPECT_EQ(loop.GetOPSNextTime(now, At(DateTime(2026, 3, 8, 20, 0, 0)), "WEEK_7-20"),
              At(DateTime(2026, 3, 15, 20, 0, 0)));
}

TEST_F(KZOPSLoopTypeTest, MalformedPatternsAreWarnedAboutAndAreNoTime) {
    int64_t now = Now();
    for (const char* pattern : {"WEEK_5", "WEEK_9-1", "WEEK_5-1-2", "DAY_9-75", "DAY_x", "DAY_", "DAY_9-",
                                "DATE_20260230-1", "DATE_20260310", "tomorrow"}) {
        app.Logs().Clear();
        EXPECT_EQ(loop.GetOPSInitTime(now, pattern), 0) << pattern;
        EXPECT_EQ(loop.GetOPSNextTime(now, now, pattern), 0) << pattern;
        EXPECT_TRUE(app.Logs().Count(LogLevel::Warning) > 0) << pattern;
    }
    // An item whose window cannot be read is offered as one without a window.
    Offer(R"(,"OPS_OPEN_TIME":"WEEK_5","OPS_CLOSE_TIME":"DAY_9-75")");
    EXPECT_EQ(Pick("n"), "A");
    // An end of -1 marks a record without an end, so the unreadable times do not keep the item
    // out.
    EXPECT_EQ(Record()->endTime, -1);
}

TEST_F(KZOPSLoopTypeTest, AWeekendWindowOpensFridayAndIsDeletedAfterSunday) {
    Offer(R"(,"OPS_OPEN_TIME":"WEEK_5-0","OPS_CLOSE_TIME":"WEEK_7-23")");
    SetNetworkTime(DateTime(2026, 3, 5, 10, 0, 0));  // Thursday
    EXPECT_EQ(Pick("n"), "");
    EXPECT_TRUE(app.Logs().Contains("ID = A，未到打开时间 = 2026/03/06 00:00:00，被移除~"));
    SetNetworkTime(DateTime(2026, 3, 6, 10, 0, 0));  // Friday
    EXPECT_EQ(Pick("n"), "A");
    ASSERT_TRUE(Record());
    // The window starts at the pick, 10:00, and not at the opening time of 00:00. With no duration
    // given it ends at the closing time, so endTime and outsideEndTime agree.
    EXPECT_EQ(Record()->startTime, At(DateTime(2026, 3, 6, 10, 0, 0)));
    EXPECT_EQ(Record()->endTime, At(DateTime(2026, 3, 8, 23, 0, 0)));
    EXPECT_EQ(Record()->outsideEndTime, At(DateTime(2026, 3, 8, 23, 0, 0)));
    SetNetworkTime(DateTime(2026, 3, 8, 22, 59, 0));
    EXPECT_EQ(Pick("n"), "A");
    SetNetworkTime(DateTime(2026, 3, 9, 1, 0, 0));  // Monday
    EXPECT_EQ(Pick("n"), "");
    EXPECT_FALSE(Record());
    SetNetworkTime(DateTime(2026, 3, 13, 0, 30, 0));  // the next Friday
    EXPECT_EQ(Pick("n"), "A");
}

TEST_F(KZOPSLoopTypeTest, ShortWindowsCoolDownAndCountShowsUntilTheDaysEnd) {
    Offer(R"(,"OPS_DURATION":"600","LOOP_CD":"3600","OPS_CLOSE_TIME":"DAY_23","TIMES_SHOW":"5")");
    EXPECT_EQ(Pick("n"), "A");  // 10:00
    Show();
    // Two limits apply: endTime is the start plus 600 s, while outsideEndTime is the daily close,
    // up to which the show count is carried on.
    EXPECT_EQ(Record()->endTime, At(DateTime(2026, 3, 6, 10, 10, 0)));
    EXPECT_EQ(Record()->outsideEndTime, At(DateTime(2026, 3, 6, 23, 0, 0)));
    SetNetworkTime(DateTime(2026, 3, 6, 10, 15, 0));
    // The cool-down runs from the pick that finds the window expired, not from its end: 10:15 plus
    // 3600 s gives 11:15, where counting from 10:10 would give 11:10.
    EXPECT_EQ(Pick("n"), "");  // the window rolled on to 11:15-11:25
    EXPECT_EQ(Record()->startTime, At(DateTime(2026, 3, 6, 11, 15, 0)));
    EXPECT_EQ(Record()->endTime, At(DateTime(2026, 3, 6, 11, 25, 0)));
    EXPECT_EQ(Record()->showCount, 1);  // counted on
    SetNetworkTime(DateTime(2026, 3, 6, 11, 16, 0));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Pick("n"), "A");
        Show();
    }
    EXPECT_EQ(Pick("n"), "");  // five shows in all
    EXPECT_TRUE(app.Logs().Contains("ID = A，TIMES_SHOW = 5，当前展示次数 = 5，被移除～～"));
    SetNetworkTime(DateTime(2026, 3, 7, 9, 0, 0));
    EXPECT_EQ(Pick("n"), "A");  // the record was deleted after 23:00: a fresh start
    EXPECT_EQ(Record()->showCount, 0);
}

TEST_F(KZOPSLoopTypeTest, AnHourLongWindowIsDeletedAtItsEndAndStartsAfresh) {
    Offer(R"(,"OPS_DURATION":"3600")");
    EXPECT_EQ(Pick("n"), "A");
    Show();
    Advance(3601);
    EXPECT_EQ(Pick("n"), "A");
    EXPECT_EQ(Record()->showCount, 0);
    EXPECT_EQ(Record()->startTime, Now());
}

TEST_F(KZOPSLoopTypeTest, AWindowThatDoesNotRepeatStaysExpired) {
    Offer(R"(,"OPS_DURATION":"600","IS_LOOP":"NO")");
    EXPECT_EQ(Pick("n"), "A");
    // The advances add up, so the last pick comes 31 days after the start. The record has to
    // survive, because a deleted one would let the item start afresh.
    for (double later : {601.0, 86400.0, 30 * 86400.0}) {
        Advance(later);
        EXPECT_EQ(Pick("n"), "") << later;
        ASSERT_TRUE(Record());
    }
    EXPECT_TRUE(app.Logs().Contains("过期了，并且IS_LOOP为NO，终止执行"));
}

TEST_F(KZOPSLoopTypeTest, ManualProgressHoldsTheWindowUntilItsActionsAreDone) {
    Offer(R"(,"OPS_DURATION":"600","LOOP_CD":"60","OPS_CLOSE_TIME":"DAY_23","TIMES_SHOW":"99",
              "IS_PROGRESS_AUTO":"NO","TIMES_ACTION":"3","IS_CLOSE_BY_ACTION":"NO")");
    EXPECT_EQ(Pick("n"), "A");
    EXPECT_EQ(Record()->progress, 1);
    Advance(3600);
    auto row = KZOPStrategy::Instance().GetOPSItemByName("A");
    // The pick comes before Complete, so the third pass still sees two completed actions. Progress
    // stays at 1 until the third one reaches TIMES_ACTION and sets it to 3.
    for (int done = 1; done <= 3; ++done) {
        EXPECT_EQ(Pick("n"), "A") << done;  // kept active beyond its end
        loop.Complete(row.get());
        EXPECT_EQ(Record()->progress, done < 3 ? 1 : 3);
    }
    // The last Complete leaves the client state unwritten. It is the next pick that stores 2, puts
    // progress back to 1 and sets the new start 60 s ahead, as LOOP_CD asks.
    EXPECT_FALSE(app.App().Store().HasKey("A_clientState"));
    EXPECT_EQ(Pick("n"), "");  // completed: now it rolls into its cool-down
    EXPECT_EQ(app.App().Store().GetInt("A_clientState"), 2);
    EXPECT_EQ(Record()->progress, 1);
    EXPECT_EQ(Record()->startTime, Now() + 60);
}

TEST_F(KZOPSLoopTypeTest, TheItemHoldingAGroupKeepsTheOthersOutUnlessTheyDoNotFilter) {
    Load(
        R"({"OPSNODE":[{"NODE":"a","STRATEGY":"{A=1}"},{"NODE":"b","STRATEGY":"{B=1}"},{"NODE":"c","STRATEGY":"{C=1}"}],
             "OPSITEMLIST":[{"ID":"A","ACTION":"opsEvent","GROUP":"g"},{"ID":"B","ACTION":"opsEvent","GROUP":"g"},
                            {"ID":"C","ACTION":"opsEvent","GROUP":"g","IS_FILTER":"NO"}]})");
    // This pick must come first: it opens the record of g in A's name, which then keeps B out. C
    // passes because its IS_FILTER is NO, but it does not take the record over.
    EXPECT_EQ(Pick("a"), "A");
    EXPECT_EQ(Pick("b"), "");
    EXPECT_EQ(Pick("c"), "C");
    EXPECT_EQ(Record()->id, "A");
}

TEST_F(KZOPSLoopTypeTest, DeletingAWindowClearsItsSettings) {
    auto& store = app.App().Store();
    store.SetString("KZ_params_g", "x");
    store.SetString("KZ_params_A", "y");
    store.SetInt("g_clientState", 2);
    store.SetString("KZ_params_B", "z");
    Offer(R"(,"OPS_DURATION":"60")");
    EXPECT_EQ(Pick("n"), "A");
    Advance(61);
    loop.Reset(KZOPStrategy::Instance().GetOPSItemByName("A").get());
    EXPECT_FALSE(Record());
    EXPECT_EQ(store.GetString("KZ_params_g", "-"), "");
    EXPECT_EQ(store.GetString("KZ_params_A", "-"), "");
    // The default of -1 tells a setting written as 0 from a key that was removed.
    EXPECT_EQ(store.GetInt("g_clientState", -1), 0);
    EXPECT_EQ(store.GetString("KZ_params_B"), "z");
}

}  // namespace
