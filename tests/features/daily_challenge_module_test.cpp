// The daily challenge module: the calendar grid, today and the selection, starting, continuing and passing a
// day's deals, the reminder and the daily icon's red dot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/utilities/msg_event_system.h"
#include "features/daily_challenge_panel.h"
#include "features/theme_panel.h"
#include "game/flow/game_play_ui_event.h"
#include "tests/app/progression_sheets.h"
#include "tests/features/features_fixture.h"

using namespace features_fixture;
using namespace solitaire;
using engine::DateTime;
using engine::LogLevel;
using testing_support::TestApp;
using testing_support::TestAppOptions;

namespace {

// Numbers come out without zero padding and the time of day is dropped, so expected strings must
// read "2024-8-25", not "2024-08-25".
std::string Text(const DateTime& date) {
    return std::to_string(date.Year()) + "-" + std::to_string(date.Month()) + "-" +
           std::to_string(date.Day());
}

// The pass flag is derived from the level, so a record can't contradict itself: level 3 is written
// as passed, 1 as still open. The layout id of -1 is also what a day holds after a win.
std::string DayRecord(const DateTime& date, int level) {
    return R"({"dateTick":)" + std::to_string(date.Ticks()) + R"(,"challengLv":)" + std::to_string(level) +
           R"(,"_isPass":)" + (level == 3 ? "true" : "false") + R"(,"_layoutId":-1})";
}

// An archive whose daily record holds these days.
std::string WithDays(const std::vector<std::pair<DateTime, int>>& days) {
    std::string list;
    // The separator goes before every record but the first; with no days the list stays empty and
    // the archive text is still valid JSON.
    for (const auto& [date, level] : days)
        list += (list.empty() ? "" : ",") + DayRecord(date, level);
    return R"({"_dailyChallengeData":{"_dataList":[)" + list + "]}}";
}

// Keeps the type of each received event in order, so a test can check both how many were sent and
// which.
struct IconEvents {
    std::vector<int> kinds;
    void On(const GamePlayUIEvent& ev) { kinds.push_back(static_cast<int>(ev.Type())); }
};

class DailyChallengeModuleTest : public FeaturesTest {
protected:
    std::shared_ptr<DailyChallengeModule> Module() { return Zanvo::Z::Module<DailyChallengeModule>(); }
};

}  // namespace

TEST_F(DailyChallengeModuleTest, TheGridHas42DaysInRowsFromSunday) {
    struct Row {
        int year, month;
        std::string first, last;
        // Indexes, from 0 to 5, of the rows that hold no day of the month.
        std::vector<size_t> outsideRows;
    };
    // Each case is a different fit of a month into six rows of seven. For February 2028 the 1st is
    // a Tuesday, so the grid starts two days earlier on 30 January; 41 days later it ends on 11
    // March, and the 29 days stop in row 4, leaving row 5 outside.
    const std::vector<Row> rows = {
        {2024, 9, "2024-8-25", "2024-10-5", {0}},    // starts on a Sunday: a whole row of August first
        {2026, 2, "2026-1-25", "2026-3-7", {0, 5}},  // Sunday, 28 days: a row before and a row after
        {2028, 2, "2028-1-30", "2028-3-11", {5}},    // leap February from a Tuesday
        {2026, 3, "2026-2-22", "2026-4-4", {0}},
        {2026, 8, "2026-7-26", "2026-9-5", {}},  // 31 days from a Saturday fill all six rows
    };
    TestApp app;
    Launch(app);
    auto module = Module();
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.year) + "-" + std::to_string(row.month));
        // Day 17 is arbitrary: the grid must depend on the year and month alone. The result is
        // held by reference for the address check at the end of the loop.
        const auto& grid = module->GetMonthFullDate(DateTime(row.year, row.month, 17));
        EXPECT_EQ(Text(grid.front()), row.first);
        EXPECT_EQ(Text(grid.back()), row.last);
        // Steps of exactly one day rule out gaps and repeats at month ends and at 29 February.
        for (size_t i = 1; i < grid.size(); ++i)
            ASSERT_EQ(grid[i].Ticks() - grid[i - 1].Ticks(), DateTime::kTicksPerDay);
        EXPECT_EQ(grid.front().DayOfWeek(), 0);
        std::vector<size_t> outside;
        for (size_t r = 0; r < 6; ++r)
            if (CalendarGrid::IsRowOutside(grid, r, DateTime(row.year, row.month, 1))) outside.push_back(r);
        EXPECT_EQ(outside, row.outsideRows);
        // Another day of the same month must give the same object, so the grid is kept per month
        // and not rebuilt.
        EXPECT_EQ(&module->GetMonthFullDate(DateTime(row.year, row.month, 1)), &grid);
    }
}

TEST_F(DailyChallengeModuleTest, TheSelectionSkipsPassedDaysAndReturnsToTodayOnANewDay) {
    TestAppOptions options;
    // One second before midnight on a leap day, so that both the month before and the next day
    // cross a month end.
    options.start = DateTime(2028, 2, 29, 23, 59, 59);
    TestApp app(options);
    Launch(app, WithDays({{DateTime(2028, 2, 29), 3},
                          {DateTime(2028, 2, 28), 3},
                          {DateTime(2028, 2, 27), 1},
                          {DateTime(2028, 1, 31), 3}}));
    auto module = Module();
    EXPECT_EQ(Text(module->today()), "2028-2-29");
    EXPECT_EQ(Text(module->lastDate()), "2028-1-31");
    EXPECT_EQ(Text(module->selectDate()), "2028-2-27");  // the latest day not passed
    EXPECT_EQ(Text(module->curDate()), "2028-2-29");

    // Paging to last month: its last day is passed.
    module->LastMonthDate();
    EXPECT_EQ(Text(module->curDate()), "2028-1-31");
    EXPECT_EQ(Text(module->selectDate()), "2028-1-30");
    // Had this call reset the calendar, the month would jump back to February and the selection to
    // the 27th.
    module->InitDate(0);  // reopened the same day: the month and the day stay
    EXPECT_EQ(Text(module->selectDate()), "2028-1-30");

    // Past midnight the calendar opens on the new today, with February as the month before.
    app.Clock().Set(DateTime(2028, 3, 1, 0, 0, 1));
    module->InitDate(0);
    EXPECT_EQ(Text(module->today()), "2028-3-1");
    EXPECT_EQ(Text(module->lastDate()), "2028-2-29");
    EXPECT_EQ(Text(module->curDate()), "2028-3-1");
    EXPECT_EQ(Text(module->selectDate()), "2028-3-1");

    // Every day of the month up to the selection passed: the month's reference day itself.
    archive->DailyChallengeData()->GetData(DateTime(2028, 3, 1), true, true)->ChallengLv(3);
    archive->DailyChallengeData()->OnPassChallenge(DateTime(2028, 3, 1));
    module->CurMonthDate();
    EXPECT_EQ(Text(module->selectDate()), "2028-3-1");
}

TEST_F(DailyChallengeModuleTest, APlayedDayEntersItsNextDealAndAWinPassesIt) {
    progression_sheets::WinLevels({{5, {{0, 10001, 50}}}});
    TestApp app;  // 1 March 2026
    Launch(app, WithDays({{DateTime(2026, 2, 10), 1}, {DateTime(2026, 2, 11), 3}}));
    auto module = Module();
    // The hour must not matter: 15:00 on the 10th finds the record stored for that date. Its level
    // 1 leads to the medium deal, the 12th without a record starts at the easy one, and the 11th
    // at level 3 enters nothing and logs the error.
    module->StartChallenge(DateTime(2026, 2, 10, 15));
    module->StartChallenge(DateTime(2026, 2, 12));
    module->StartChallenge(DateTime(2026, 2, 11));
    EXPECT_EQ(gamePlay->entered, (std::vector<std::string>{"Daily_Medium", "Daily_Easy"}));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "当日挑战已全部完成"));
    EXPECT_TRUE(archive->DailyChallengeData()->GetData(DateTime(2026, 2, 12), false, false)) << "stored";

    // Makes the 10th the current day, which the layout id and the wins below then apply to.
    module->ContinueChallenge(DateTime(2026, 2, 10));
    module->curChallengeDayData()->SetLayoutId(42);
    module->PassChallenge();
    // Two wins take the level from 1 to 3, which passes the day and clears the layout id 42 back
    // to -1.
    module->PassChallenge();
    auto day = archive->DailyChallengeData()->GetData(DateTime(2026, 2, 10), false, false);
    EXPECT_EQ(day->ChallengLv(), 3);
    EXPECT_TRUE(day->isPass());
    EXPECT_EQ(day->layoutId(), -1);
    // The wins were on the deals of 10 February while today is 1 March: a win counts for the date
    // it is made on, whichever day's deal was played.
    EXPECT_TRUE(archive->DailyChallengeData()->hasTodayChallenged());
    EXPECT_EQ(archive->DailyChallengeData()->ShowChallengeWin(), 2);
    module->selectDate(DateTime(2026, 2, 3));
    // Counts the passed days of the selected date's month: the 10th and 11th, but not the 12th,
    // which was only started.
    EXPECT_EQ(module->GetMonthChallengeCount(), 2);
    module->selectDate(DateTime(2026, 3, 1));
    EXPECT_EQ(module->GetMonthChallengeCount(), 0);
}

TEST_F(DailyChallengeModuleTest, WithoutADayBeingPlayedAWinIsLoggedAndChangesNothing) {
    TestApp app;
    Launch(app);
    // No day was started or continued after the launch, so there is no current day to credit.
    Module()->PassChallenge();
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "没有每日挑战数据"));
    EXPECT_EQ(archive->DailyChallengeData()->ShowChallengeWin(), 0);
    EXPECT_FALSE(archive->DailyChallengeData()->hasTodayChallenged());
}

TEST_F(DailyChallengeModuleTest, TheReminderAlternatesUntilTodayHasAWin) {
    TestApp app;
    Launch(app);
    auto module = Module();
    const std::string add = "add push_dailyChallenge 3600", cancel = "cancel push_dailyChallenge";
    // The launch alone has already scheduled the reminder.
    EXPECT_EQ(push->calls, (std::vector<std::string>{add}));
    module->StartChallenge(DateTime(2026, 3, 1));
    module->ContinueChallenge(DateTime(2026, 3, 1));
    // While today has no win, each check flips the state: a scheduled reminder is cancelled, a
    // missing one is added.
    EXPECT_EQ(push->calls, (std::vector<std::string>{add, cancel, add}));

    // A failed cancel keeps the reminder marked, so the next check cancels it.
    push->failCancel = true;
    module->PassChallenge();
    module->StartChallenge(DateTime(2026, 3, 1));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "Wrong In CanclePush"));
    EXPECT_TRUE(module->hasNotific);
    push->failCancel = false;
    module->ContinueChallenge(DateTime(2026, 3, 1));
    module->StartChallenge(DateTime(2026, 3, 1));
    // Failed cancels throw before they are recorded, so only the successful one appears. The last
    // start adds nothing, because today now has a win and no reminder is marked.
    EXPECT_EQ(push->calls, (std::vector<std::string>{add, cancel, add, cancel}));

    // The switch off: nothing is scheduled even on a day without a win.
    app.Clock().Set(DateTime(2026, 3, 2, 8));
    module->SetChallengeNotific(false);
    module->ContinueChallenge(DateTime(2026, 3, 2));
    EXPECT_EQ(push->calls.size(), 4u);
    EXPECT_FALSE(archive->DailyChallengeData()->notific());
    // Turning the switch on schedules at once, without waiting for a start or continue.
    module->SetChallengeNotific(true);
    EXPECT_EQ(push->calls.back(), add);
}

TEST_F(DailyChallengeModuleTest, TheRedDotGoesWhenTheCalendarFirstOpens) {
    TestApp app;
    Launch(app);
    auto module = Module();
    auto events = std::make_shared<IconEvents>();
    MsgEventSystem::instance().Register<GamePlayUIEvent>(events, &IconEvents::On);
    auto ui = Zanvo::Z::UIModule();
    EXPECT_TRUE(module->HasRedDotTip());
    // Neither another panel being opened nor the calendar still opening may clear the dot; only
    // the calendar's Opened state does.
    ui->onPanelStateChange.Invoke("test", Zanvo::Make<ThemePanel>(), Zanvo::EPanelState::Opened);
    ui->onPanelStateChange.Invoke("test", Zanvo::Make<DailyChallengePanel>(), Zanvo::EPanelState::Opening);
    EXPECT_TRUE(module->HasRedDotTip());
    ui->onPanelStateChange.Invoke("test", Zanvo::Make<DailyChallengePanel>(), Zanvo::EPanelState::Opened);
    ui->onPanelStateChange.Invoke("test", Zanvo::Make<DailyChallengePanel>(), Zanvo::EPanelState::Opened);
    EXPECT_FALSE(module->HasRedDotTip());
    // Two Opened states give one event: the second finds the dot already gone.
    EXPECT_EQ(events->kinds, (std::vector<int>{21}));
}

TEST_F(DailyChallengeModuleTest, TodayPassedAtStartShowsNoRedDot) {
    TestApp app;
    Launch(app, WithDays({{DateTime(2026, 3, 1), 3}}));
    EXPECT_FALSE(Module()->HasRedDotTip());
    auto events = std::make_shared<IconEvents>();
    MsgEventSystem::instance().Register<GamePlayUIEvent>(events, &IconEvents::On);
    Zanvo::Z::UIModule()->onPanelStateChange.Invoke("test", Zanvo::Make<DailyChallengePanel>(),
                                                    Zanvo::EPanelState::Opened);
    // With no dot to remove, opening the calendar must not send an icon event.
    EXPECT_TRUE(events->kinds.empty());
}
