// The statistics screen: the shown copies of the play record and the crowns, the time and rate texts, and
// the clear through its confirmation, which keeps the real counters.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/archive/archive.h"
#include "app/records/daily_challenge_data.h"
#include "app/records/game_play_record.h"
#include "screens/dialog_panel.h"
#include "screens/record_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;

namespace {

class RecordPanelTest : public screen_fixture::ScreenTest {
protected:
    // Requests left in the dialog by a test must not reach the next one.
    void TearDown() override {
        DialogPanel::ClearRequests();
        ScreenTest::TearDown();
    }
    // In screen order: win rate, games, wins, best streak, fewest moves, shortest time, best
    // score, total score, Vegas score, crowns. Reads the view in use, so it also works after a
    // turn.
    std::array<std::string, 10> Shown(const std::shared_ptr<RecordPanel>& panel) {
        std::array<std::string, 10> values;
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = panel->view()->value_texts[i]->GetText();
        return values;
    }
};

TEST(RecordPanelTexts, TimesShowHoursFromAnHourOnAndRatesTwoDecimals) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 3599 is the last value without hours. Hours do not roll over into days: 90061 is 25 hours, 1
    // minute and 1 second. A negative time reads as zero.
    for (const auto& c : {Case{-1, "00:00"}, Case{0, "00:00"}, Case{125, "02:05"}, Case{3599, "59:59"},
                          Case{3600, "1:00:00"}, Case{3725, "1:02:05"}, Case{90061, "25:01:01"}})
        EXPECT_EQ(RecordPanel::FormatTime(c.seconds), c.text) << c.seconds;
    // The rate is a fraction from 0 to 1, so 7 of 16, or 0.4375, becomes 43.75%.
    EXPECT_EQ(RecordPanel::FormatRate(0), "0.00%");
    EXPECT_EQ(RecordPanel::FormatRate(7.0f / 16), "43.75%");
    EXPECT_EQ(RecordPanel::FormatRate(1), "100.00%");
}

TEST_F(RecordPanelTest, ShowsTheShownCopiesAndClearingAfterOkKeepsTheRealCounters) {
    Launch();
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    auto record = archive->GamePlayRecord();
    // Each counter is set together with its shown copy, so that after the clear the two can be
    // told apart.
    record->_totalPlay = record->_totalPlay_show = 16;
    record->_totalVictory = record->_totalVictory_show = 7;
    record->_maxWinStreak = record->_maxWinStreak_show = 3;
    record->_vicMaxScore = record->_vicMaxScore_show = 612;
    record->_totalScore = record->_totalScore_show = 2400;
    record->_vegasComulativeScore = record->_vegasComulativeScore_show = -52;
    archive->DailyChallengeData()->_totalCrowns = 4;

    auto panel = Open<RecordPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->view()->title_text->GetText(), "Statistics");
    EXPECT_EQ(panel->view()->caption_texts[0]->GetText(), "Win Rate");
    EXPECT_EQ(panel->view()->caption_texts[9]->GetText(), "Daily Challenge Crowns");
    // The fewest moves and the shortest time have not been set, so they read "-" and "00:00".
    EXPECT_EQ(Shown(panel), (std::array<std::string, 10>{"43.75%", "16", "7", "3", "-", "00:00", "612",
                                                         "2400", "-52", "4"}));

    // Cancelling the confirmation changes nothing.
    auto dialog = Panel<DialogPanel>();
    ASSERT_TRUE(Click(panel, "portrait/window/clear"));
    ASSERT_TRUE(StepUntil([&] { return dialog->isOpened() && !dialog->requestOpened(); }));
    ASSERT_TRUE(Click(dialog, "portrait/window/buttons/cancel"));
    ASSERT_TRUE(StepUntil([&] { return dialog->isClosed(); }));
    EXPECT_EQ(Shown(panel)[1], "16");

    // Set while the screen is open; the turn to landscape then fills the texts with the new
    // values.
    record->_vicMinMoves = record->_vicMinMoves_show = 95;
    record->_vicMinTimes = record->_vicMinTimes_show = 3725;
    Turn(1280, 720);
    ASSERT_EQ(panel->view(), panel->Landscape());
    EXPECT_EQ(Shown(panel)[4], "95");
    EXPECT_EQ(Shown(panel)[5], "1:02:05");

    ASSERT_TRUE(Click(panel, "landscape/window/clear"));
    ASSERT_TRUE(StepUntil([&] { return dialog->isOpened() && !dialog->requestOpened(); }));
    EXPECT_EQ(dialog->view()->message_text->GetText(), "Reset all statistics? This can't be undone.");
    ASSERT_TRUE(Click(dialog, "landscape/window/buttons/ok"));
    // The crowns stay at 4 because they belong to the daily challenge data and not to the play
    // record.
    EXPECT_EQ(Shown(panel),
              (std::array<std::string, 10>{"0.00%", "0", "0", "0", "-", "00:00", "0", "0", "0", "4"}));
    // Passing true reads the real counter, which the clear must leave alone.
    EXPECT_EQ(record->TotalPlay(true), 16);
    EXPECT_EQ(record->TotalVictory(true), 7);
    EXPECT_EQ(record->VicMinTimes(true), 3725);
    EXPECT_EQ(app->Logs().Count(engine::LogLevel::Error), 0);
}

}  // namespace
