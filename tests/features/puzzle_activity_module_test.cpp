// The picture-puzzle module: periods opened and closed by their dates and the operations switch, pictures
// from the backgrounds not owned yet, pieces passed and pictures received, difficulty per piece, red dot.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/records/theme_hooks.h"
#include "app/records/theme_module.h"
#include "app/tables/layout_diffculty_range_sheet_data.h"
#include "app/tables/puzzle_activity_sheet_data.h"
#include "app/tables/puzzle_diffculty_sheet_data.h"
#include "app/utilities/msg_event_system.h"
#include "features/puzzle_panel.h"
#include "game/flow/game_play_ui_event.h"
#include "tests/features/features_fixture.h"

using namespace features_fixture;
using namespace solitaire;
using archive_fixture::Sheets;
using engine::DateTime;
using engine::LogLevel;
using engine::Vector2;
using testing_support::TestApp;
using testing_support::TestAppOptions;

namespace {

// One row of the puzzle activity sheet. The days are {year, month, day}. levelDiffList has one
// entry per picture, and each entry is the key of a row in the difficulty sheet, so {7, 7} makes
// two pictures that share row 7.
struct Period {
    int key;
    std::vector<int> levelDiffList, startDay, endDay;
};

// Archive text with the switch already on and no activity data. Tests that need a period to open
// hand it to Launch.
const std::string kSwitchOn = R"({"_activityDataDict":{"_dataList":[],"_puzzleEventOpen":true}})";

// Keeps the type of each icon event as a number, in order of arrival, so that a test can compare
// the whole list and notice an extra event.
struct IconEvents {
    std::vector<int> kinds;
    void On(const GamePlayUIEvent& ev) { kinds.push_back(static_cast<int>(ev.Type())); }
};

class PuzzleModuleTest : public FeaturesTest {
protected:
    void SetUp() override {
        FeaturesTest::SetUp();
        // The hook captures the fixture and writes to its reports, so it must be gone before the
        // fixture is. TearDown sees to that.
        ThemeHooks::ProcessOn = [this](const std::string& name, const std::string& text) {
            reports.push_back(name + " " + text);
        };
        engine::json::Json ranges = engine::json::Json::array();
        // The ranges of 102 and 103 overlap between 40 and 50, so a difficulty cannot be told from
        // a number alone. The tests expect the range and the colour to follow from the row key.
        for (auto [key, low, high] : std::vector<std::tuple<int, float, float>>{
                 {101, 10, 30}, {102, 31, 50}, {103, 40, 80}, {104, 50, 100}})
            ranges.push_back({{"key", key}, {"diffRange", {low, high}}});
        Zanvo::Z::CacheSheetData(
            Sheets().Read<Zanvo::LayoutDiffcultyRangeSheetData>("LayoutDiffcultyRange", ranges));
        // All sixteen pieces start as 101, then pieces 1 to 4 get keys of their own. Piece 0 stays
        // 101, so pieces 0 to 4 cover the four range rows and one missing row.
        std::vector<int> pieces(16, 101);
        pieces[1] = 102, pieces[2] = 103, pieces[3] = 104, pieces[4] = 105;  // 105 has no row
        Zanvo::Z::CacheSheetData(Sheets().Read<Zanvo::PuzzleDiffcultySheetData>(
            "PuzzleDiffculty", engine::json::Json::array({{{"key", 7}, {"diffRange", pieces}}})));
    }
    void TearDown() override {
        // The hook goes first, while the reports it writes to still exist.
        ThemeHooks::Reset();
        FeaturesTest::TearDown();
    }
    // Four puzzle backgrounds, 11 to 14, beside a free one.
    std::vector<archive_fixture::ThemeRow> ThemeRows() const override {
        // The count matters: a period of three pictures fits in four backgrounds, and once one is
        // received exactly three remain. A test can then name the whole next set without knowing
        // which pictures were drawn.
        return {{1, -1, 0}, {11, 2, 0}, {12, 2, 0}, {13, 2, 0}, {14, 2, 0}};
    }

    // Turns the periods into sheet rows in the order given, which matters when several are current
    // at once. Tests call it before Launch, so the rows are there when the module starts.
    static void Periods(const std::vector<Period>& periods) {
        engine::json::Json list = engine::json::Json::array();
        for (const auto& p : periods)
            list.push_back({{"key", p.key},
                            {"levelDiffList", p.levelDiffList},
                            {"startDay", p.startDay},
                            {"endDay", p.endDay}});
        Zanvo::Z::CacheSheetData(Sheets().Read<Zanvo::PuzzleActivitySheetData>("PuzzleActivity", list));
    }
    std::shared_ptr<PuzzleActivityModule> Module() { return Zanvo::Z::Module<PuzzleActivityModule>(); }
    // A set, because tests do not rely on the order in which pictures are drawn. If its size
    // equals picCount, no picture was drawn twice.
    std::set<int> PicIds() {
        std::set<int> ids;
        for (int i = 0; i < Module()->picCount(); ++i)
            ids.insert(Module()->GetPicId(i));
        return ids;
    }
    // Only the archive field changes and nothing is announced. The module notices at its next
    // check, so callers step 61 frames, just over one second, before they look.
    void Switch(bool on) {
        // As a refresh from the strategy engine leaves it.
        archive->ActivityDataDict()->_puzzleEventOpen = on;
    }

    std::vector<std::string> reports;
};

}  // namespace

TEST_F(PuzzleModuleTest, APeriodIsOpenFromItsStartDayUntilItsEndDayBegins) {
    Periods({{1, {7, 7}, {2024, 3, 1}, {2024, 3, 8}}});
    TestAppOptions options;
    // One second before the period starts, so the launch finds it closed and the opening happens
    // under the listener added below.
    options.start = DateTime(2024, 2, 29, 23, 59, 59);
    TestApp app(options);
    Launch(app, kSwitchOn);
    auto module = Module();
    std::vector<bool> events;
    module->OnActivityStateChanged.Add([&](bool open) { events.push_back(open); });
    EXPECT_FALSE(module->isOpen());

    // 125 frames are a little over two seconds: one to reach midnight and up to one more until the
    // next check.
    ASSERT_TRUE(app.StepUntil([&] { return module->isOpen(); }, 125));
    EXPECT_LT(app.Clock().Now(), DateTime(2024, 3, 1, 0, 0, 1, 50));  // checked every second
    EXPECT_EQ(events, (std::vector<bool>{true}));
    EXPECT_EQ(reports, (std::vector<std::string>{"process_eventTimes 1"}));
    EXPECT_EQ(module->picCount(), 2);
    EXPECT_EQ(PicIds().size(), 2u);
    // The first picture is open from the start. The second waits until all pieces of the first are
    // passed.
    EXPECT_TRUE(module->IsPicUnlock(0));
    EXPECT_FALSE(module->IsPicUnlock(1));
    std::vector<int64_t> dates;
    EXPECT_TRUE(module->GetCurActivityDate(dates));
    // Both dates are the midnights at which the days begin, so the second is the moment of closing
    // and not the last open day.
    EXPECT_EQ(dates, (std::vector<int64_t>{DateTime(2024, 3, 1).Ticks(), DateTime(2024, 3, 8).Ticks()}));

    // Two seconds before the end. The 60 frames that follow use up about one of them, which is why
    // closeTimeSpan must lie between 0 and 1.1 seconds.
    app.Clock().Set(DateTime(2024, 3, 7, 23, 59, 58));
    app.StepFrames(60);
    EXPECT_TRUE(module->isOpen());
    EXPECT_GT(module->closeTimeSpan().count(), 0.0);
    EXPECT_LT(module->closeTimeSpan().count(), 1.1);
    ASSERT_TRUE(app.StepUntil([&] { return !module->isOpen(); }, 125));
    EXPECT_GE(app.Clock().Now(), DateTime(2024, 3, 8));
    EXPECT_LT(app.Clock().Now(), DateTime(2024, 3, 8, 0, 0, 1, 50));
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_EQ(module->picCount(), 0);
    // The vector still holds the two dates from the earlier call, so this also shows that a closed
    // module empties it rather than leaving old values.
    EXPECT_FALSE(module->GetCurActivityDate(dates));
    EXPECT_TRUE(dates.empty());
    // A period that ends by date keeps its key in the archive, although its pictures are no longer
    // offered.
    EXPECT_EQ(archive->PuzzleActivityData()->_activityKey, 1);
}

TEST_F(PuzzleModuleTest, PiecesUnlockPicturesInOrderAndTheSwitchWipesThePeriod) {
    // Two rows are current: only the last opens.
    Periods({{1, {7}, {2026, 2, 1}, {2026, 4, 1}}, {2, {7, 7, 7}, {2026, 3, 1}, {2026, 3, 9}}});
    TestApp app;  // 1 March 2026
    Launch(app, kSwitchOn);
    auto module = Module();
    ASSERT_TRUE(module->isOpen());
    // Both rows include 1 March 2026, and the later one in the sheet wins. The open count of 1
    // shows that the other was not opened on the way.
    EXPECT_EQ(archive->PuzzleActivityData()->_activityKey, 2);
    EXPECT_EQ(archive->PuzzleActivityData()->_openCount, 1);
    EXPECT_FALSE(app.Logs().Contains(LogLevel::Error, "重复开放？？"));
    EXPECT_EQ(module->picCount(), 3);

    // The pieces are passed from last to first, since their order within a picture is free.
    // HasReceive is asked before each one and must stay false until the sixteenth is done.
    for (int piece = 15; piece >= 0; --piece) {
        int32_t pic = -1;
        EXPECT_FALSE(module->HasReceive(pic));
        // EnterGame makes the piece current and enters the game. PassLevel then credits that piece
        // and sets the current index back to -1, so each pass needs its own EnterGame.
        module->EnterGame(piece);
        module->PassLevel();
        EXPECT_EQ(module->curPuzzleIdx(), -1);
    }
    EXPECT_EQ(gamePlay->entered, std::vector<std::string>(16, "PuzzleActivity"));
    EXPECT_EQ(module->GetPicProgress(0), 16);
    // With 16 of 16 passed there is no locked piece left to point to, hence -1.
    EXPECT_EQ(module->GetMinLockPuzzleIdx(0), -1);
    EXPECT_TRUE(module->IsPicUnlock(1));
    EXPECT_EQ(module->curPicIndex(), 1);
    int32_t pic = -1;
    // HasReceive also writes the index of the finished picture, here 0.
    EXPECT_TRUE(module->HasReceive(pic));
    EXPECT_EQ(pic, 0);
    // Picture 1 is unlocked but has no pieces passed, so it cannot be received yet.
    EXPECT_FALSE(module->TryToReceive(1));
    // Read now because the draw is not known in advance and the switch below wipes the period. The
    // id is needed afterwards to work out which backgrounds remain.
    int32_t received = module->GetPicId(0);
    EXPECT_TRUE(module->TryToReceive(0));
    // Receiving the same picture again still answers true, so a repeated request is not treated as
    // a failure.
    EXPECT_TRUE(module->TryToReceive(0));
    EXPECT_TRUE(ThemeModule::ThemeDataDict(EThemeType::GameBG)->GetThemeData(received)->unlock());
    EXPECT_FALSE(module->HasReceive(pic));
    // One of three pictures is received, so the period as a whole is not done.
    EXPECT_FALSE(module->ReceiveDone());

    // Switched off: closed within a second, its progress gone. Back on: three fresh pictures, without the
    // background received.
    Switch(false);
    app.StepFrames(61);
    EXPECT_FALSE(module->isOpen());
    // -1 means there is no such picture now. A fresh picture with nothing passed gives 0, as the
    // last line of this test shows.
    EXPECT_EQ(module->GetPicProgress(0), -1);
    Switch(true);
    app.StepFrames(61);
    ASSERT_TRUE(module->isOpen());
    // Opening the same period again counts as another opening, so the count goes from 1 to 2.
    EXPECT_EQ(archive->PuzzleActivityData()->_openCount, 2);
    std::set<int> expected = {11, 12, 13, 14};
    expected.erase(received);
    EXPECT_EQ(PicIds(), expected);
    EXPECT_EQ(module->GetPicProgress(0), 0);
}

TEST_F(PuzzleModuleTest, EachPieceTakesItsDifficultyFromTheSheetsOrTheWidestRange) {
    // Picture 0 uses difficulty row 7 from SetUp. Picture 1 names row 8, which is in no sheet, to
    // reach the fallback.
    Periods({{1, {7, 8}, {2026, 3, 1}, {2026, 3, 9}}});
    TestApp app;
    Launch(app, kSwitchOn);
    auto module = Module();
    struct Row {
        int pic, piece;
        Vector2 range;
        int colour;
    };
    // Whatever lookup fails, the answer is the range 0 to 999 with colour 3. Range row 104 has
    // colour 3 as well, so the colour alone does not show that a row was missing.
    const std::vector<Row> rows = {
        {0, 0, {10, 30}, 0},  {0, 1, {31, 50}, 1}, {0, 2, {40, 80}, 2},
        {0, 3, {50, 100}, 3}, {0, 4, {0, 999}, 3},  // no range row
        {0, 16, {0, 999}, 3},                       // no such piece
        {1, 0, {0, 999}, 3},                        // no difficulty row
        {2, 0, {0, 999}, 3},                        // no such picture
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.pic) + "/" + std::to_string(row.piece));
        EXPECT_EQ(module->GetPicPuzzleDiffRange(row.pic, row.piece), row.range);
        EXPECT_EQ(module->GetPicPuzzleColorIdx(row.pic, row.piece), row.colour);
    }
    // No piece is current after launch, so there is no row to look up and the widest range is
    // given.
    EXPECT_EQ(module->GetCurDiffRange(), (Vector2{0, 999}));
    EXPECT_EQ(module->GetPuzzleLayout(), -1);
    // With no current piece there is nothing to record against, so 5 is dropped. The check after
    // piece 1 is chosen finds -1, not 5.
    module->RecordePuzzleLayout(5);
    module->curPuzzleIdx(1);
    EXPECT_EQ(module->GetCurDiffRange(), (Vector2{31, 50}));
    EXPECT_EQ(module->GetPuzzleLayout(), -1);
    module->RecordePuzzleLayout(55);
    EXPECT_EQ(module->GetPuzzleLayout(), 55);
    // A layout belongs to the piece it was recorded for: 55 was stored for piece 1, so piece 0
    // still has none.
    module->curPuzzleIdx(0);
    EXPECT_EQ(module->GetPuzzleLayout(), -1);

    // Closed: nothing to answer.
    Switch(false);
    app.StepFrames(61);
    module->curPuzzleIdx(1);
    EXPECT_EQ(module->GetCurDiffRange(), (Vector2{0, 999}));
    // A closed period answers colour 0, unlike the 3 given for a missing row while it is open.
    EXPECT_EQ(module->GetPicPuzzleColorIdx(0, 0), 0);
    EXPECT_EQ(module->GetPuzzleLayout(), -1);
    EXPECT_EQ(module->GetPicId(0), -1);
    // Passing a level must be harmless here, and it still has to clear the current piece, which
    // was set to 1 just above.
    module->PassLevel();  // the period closed during the deal
    EXPECT_EQ(module->curPuzzleIdx(), -1);
}

TEST_F(PuzzleModuleTest, DatesMustBeCalendarDays) {
    struct Row {
        std::vector<int32_t> day;
        int64_t ticks;
    };
    // A day must be exactly three numbers that name a real date, else the answer is -1. 29
    // February passes in the leap year 2024 and fails in 2023; the others have a wrong month,
    // length or year.
    const std::vector<Row> rows = {{{2024, 2, 29}, DateTime(2024, 2, 29).Ticks()},
                                   {{2023, 2, 29}, -1},
                                   {{2024, 13, 1}, -1},
                                   {{2024, 3}, -1},
                                   {{2024, 3, 1, 0}, -1},
                                   {{0, 1, 1}, -1}};
    for (const auto& row : rows)
        EXPECT_EQ(PuzzleActivityModule::convertDateToTick(row.day), row.ticks);
}

TEST_F(PuzzleModuleTest, WithoutBackgroundsLeftAPeriodOpensEmptyAndCountsAsReceived) {
    Periods({{1, {7}, {2026, 3, 1}, {2026, 3, 9}}, {2, {7}, {2026, 3, 1}, {2026, 3, 31}}});
    TestApp app;
    // Every puzzle background is owned already.
    std::string themes = R"({"_dataList":[{"_key":1,"_sheetName":"","_unlock":true})";
    // Adds keys 11 to 14 as unlocked, which leaves the module no background to draw from.
    for (int key = 11; key <= 14; ++key)
        themes += R"(,{"_key":)" + std::to_string(key) + R"(,"_sheetName":"","_unlock":true})";
    themes += R"(],"_curStyleId":1})";
    Launch(app, R"({"_gameBgDataDict":)" + themes +
                    R"(,"_activityDataDict":{"_dataList":[],"_puzzleEventOpen":true}})");
    auto module = Module();
    // Having no backgrounds does not stop the period from opening. It opens with no pictures and
    // logs an error.
    ASSERT_TRUE(module->isOpen());
    EXPECT_EQ(module->picCount(), 0);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "没有足够的背景"));
    // With zero pictures none is left to receive, so the period counts as done and shows no red
    // dot.
    EXPECT_TRUE(module->ReceiveDone());
    EXPECT_FALSE(module->HasRedDotTip());
    auto icons = std::make_shared<IconEvents>();
    MsgEventSystem::instance().Register<GamePlayUIEvent>(icons, &IconEvents::On);
    // There is no red dot to remove, so opening the puzzle screen must not send an icon event.
    Zanvo::Z::UIModule()->onPanelStateChange.Invoke("test", Zanvo::Make<PuzzlePanel>(),
                                                    Zanvo::EPanelState::Opened);
    EXPECT_TRUE(icons->kinds.empty());
}

TEST_F(PuzzleModuleTest, TheRedDotGoesWhenThePuzzleScreenFirstOpens) {
    TestApp app;  // no period: nothing received yet
    Launch(app);
    auto module = Module();
    auto icons = std::make_shared<IconEvents>();
    MsgEventSystem::instance().Register<GamePlayUIEvent>(icons, &IconEvents::On);
    EXPECT_TRUE(module->HasRedDotTip());
    auto ui = Zanvo::Z::UIModule();
    // The screen is reported open twice. The first time clears the red dot and sends one event;
    // the second finds it gone and sends nothing, so the list holds a single entry.
    ui->onPanelStateChange.Invoke("test", Zanvo::Make<PuzzlePanel>(), Zanvo::EPanelState::Opened);
    ui->onPanelStateChange.Invoke("test", Zanvo::Make<PuzzlePanel>(), Zanvo::EPanelState::Opened);
    EXPECT_FALSE(module->HasRedDotTip());
    EXPECT_EQ(icons->kinds, (std::vector<int>{22}));
}
