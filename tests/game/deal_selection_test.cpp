// Deal selection over the fixture's small sheets: the new player's first deals, the daily day's and the
// puzzle piece's layouts, the winnable mode's ranges by today's wins, the random pool, and the avoided id.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"
#include "tests/game/game_fixture.h"

using namespace game_fixture;
using engine::LogLevel;
using solitaire::EGameMode;
using solitaire::EGameScoreMode;

namespace {

class DealSelectionTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterGameSheets();
        Launch();
        engine::Random::Global().Seed(7);
    }

    // Ids of n draws.
    std::multiset<int32_t> Draws(int n, const std::function<int32_t()>& draw) {
        std::multiset<int32_t> ids;
        for (int i = 0; i < n; ++i)
            ids.insert(draw());
        return ids;
    }
    void NotNewPlayer() { archive->playerData()->FirstPlayer(false); }
};

}  // namespace

TEST_F(DealSelectionTest, ANewPlayerGetsTheSheetsRowsByDealsStartedThenRegularDeals) {
    auto* record = archive->GamePlayRecord().get();
    EXPECT_EQ(module->GetLayout(EGameMode::Main_Winning, -1), 101);
    // Only deals started count, not wins, and both main modes follow the sequence.
    EXPECT_EQ(module->GetLayout(EGameMode::Main_Random, -1), 101);
    record->OnPlayGame();
    EXPECT_EQ(module->GetLayout(EGameMode::Main_Random, -1), 102);
    record->OnPlayGame();
    EXPECT_EQ(module->GetLayout(EGameMode::Main_Winning, -1), 104);  // the only layout of difficulty 3
    EXPECT_TRUE(archive->playerData()->FirstPlayer());

    // Past the last row the player is a new player no more, for good.
    record->OnPlayGame();
    int32_t id = module->GetLayout(EGameMode::Main_Winning, -1);
    EXPECT_TRUE(id == 101 || id == 102) << id;
    EXPECT_FALSE(archive->playerData()->FirstPlayer());
}

TEST_F(DealSelectionTest, VegasScoringSkipsTheNewPlayerDealsAndKeepsThePlayerNew) {
    archive->playerData()->gameScoreMode(EGameScoreMode::Vegas);
    for (int32_t id : Draws(20, [&] { return module->GetLayout(EGameMode::Main_Random, -1); }))
        EXPECT_GT(id, 199999);
    EXPECT_TRUE(archive->playerData()->FirstPlayer());
    archive->playerData()->gameScoreMode(EGameScoreMode::Normal);
    EXPECT_EQ(module->GetLayout(EGameMode::Main_Random, -1), 101);
}

TEST_F(DealSelectionTest, TodaysWinsPickTheRowAndTheDrawPicksByCumulativePercentages) {
    NotNewPlayer();
    EXPECT_EQ(module->GetDiffRange(EGameMode::Main_Winning), engine::Vector2(1, 1));

    // Two wins: the first row for 2 (a second row with the same count is ignored), 30/70/100.
    archive->GamePlayRecord()->_todayVictory = 2;
    std::map<float, int> lows;
    const int n = 2000;
    for (int i = 0; i < n; ++i)
        ++lows[module->GetDiffRange(EGameMode::Main_Winning).x];
    EXPECT_EQ(lows.size(), 3u);
    EXPECT_NEAR(lows[1] / double(n), 0.3, 0.04);
    EXPECT_NEAR(lows[2] / double(n), 0.4, 0.04);
    EXPECT_NEAR(lows[3] / double(n), 0.3, 0.04);

    // Installs attributed to tapjoy read the other list.
    host->Answer(Kuzo::KZCode::kAttribution, "tapjoy-CPE");
    EXPECT_EQ(module->GetDiffRange(EGameMode::Main_Winning), engine::Vector2(5, 5));

    // More wins than any row: every layout, with an error.
    archive->GamePlayRecord()->_todayVictory = 3;
    EXPECT_EQ(module->GetDiffRange(EGameMode::Main_Winning), engine::Vector2(0, 999));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "Main_Winning不存在难度范围？？"));
    EXPECT_EQ(module->GetDiffRange(EGameMode::NewGuide), engine::Vector2(0, 999));
}

TEST_F(DealSelectionTest, TheAvoidedLayoutIsNeverDrawnWhileAnotherIsLeft) {
    for (int32_t id : Draws(50, [&] { return module->GetLayoutInDiffRange({1, 2}, 102); }))
        EXPECT_NE(id, 102);
    // A range of the avoided layout alone gives it back; the draw ends.
    EXPECT_EQ(module->GetLayoutInDiffRange({3, 3}, 104), 104);

    // A range without layouts falls back to the whole sheet, still avoiding the id.
    std::multiset<int32_t> ids = Draws(100, [&] { return module->GetLayoutInDiffRange({7, 9}, 1); });
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "关卡难度范围异常(7, 9)"));
    EXPECT_EQ(ids.count(1), 0u);
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), 8u);
}

TEST_F(DealSelectionTest, TheRandomModeDrawsOnlyFromTheLayoutsAbove199999) {
    NotNewPlayer();
    for (int wins : {0, 2, 5}) {
        archive->GamePlayRecord()->_todayVictory = wins;
        auto ids = Draws(60, [&] { return module->GetLayout(EGameMode::Main_Random, -1); });
        EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), (std::set<int32_t>{200001, 200002, 200003}));
    }
    // Its level range is asked only for the end of the new-player deals: level 0 is difficulty 2.
    EXPECT_EQ(module->GetDiffRange(EGameMode::Main_Random), engine::Vector2(2, 2));
}

TEST_F(DealSelectionTest, ADailyDayKeepsItsLayoutUntilPassedAndTheMonthsCrownsPickTheRange) {
    daily->ContinueChallenge(engine::DateTime(2026, 3, 1));
    int32_t first = module->GetLayout(EGameMode::Daily_Easy, -1);
    EXPECT_TRUE(first == 101 || first == 102 || first == 103 || first == 200001) << first;
    EXPECT_EQ(daily->curChallengeDayData()->_layoutId, first);
    EXPECT_EQ(module->GetLayout(EGameMode::Daily_Hard, -1), first);

    // Three days won this month: the (5, 5) range.
    for (int day : {2, 3, 4})
        archive->DailyChallengeData()->GetData(engine::DateTime(2026, 3, day), true, true)->_isPass = true;
    daily->ContinueChallenge(engine::DateTime(2026, 3, 5));
    EXPECT_EQ(module->GetLayout(EGameMode::Daily_Medium, -1), 105);

    // A passed day deals by its range again and keeps its first layout.
    daily->ContinueChallenge(engine::DateTime(2026, 4, 1));
    daily->curChallengeDayData()->_layoutId = 104;
    daily->curChallengeDayData()->_isPass = true;
    EXPECT_NE(module->GetLayout(EGameMode::Daily_Easy, -1), 104);
    EXPECT_EQ(daily->curChallengeDayData()->_layoutId, 104);
}

TEST_F(DealSelectionTest, APuzzlePieceDealsByItsRangeOnceAndThenItsRecordedLayout) {
    puzzle->Open(0, engine::DateTime::kMaxTicks);
    puzzle->SetPiece(3);
    puzzle->SetPieceRange(3, {3, 3});
    EXPECT_EQ(module->GetLayout(EGameMode::PuzzleActivity, -1), 104);
    EXPECT_EQ(puzzle->LayoutOf(3), 104);
    puzzle->SetPieceRange(3, {5, 5});
    EXPECT_EQ(module->GetLayout(EGameMode::PuzzleActivity, -1), 104);

    puzzle->Close();
    EXPECT_EQ(module->GetDiffRange(EGameMode::PuzzleActivity), engine::Vector2(0, 999));
}

using SmallSheetTest = GameTest;

TEST_F(SmallSheetTest, AnEmptyLayoutSheetGivesNoLayout) {
    RegisterGameSheets(Json::array());
    Launch();
    archive->playerData()->FirstPlayer(false);
    EXPECT_EQ(module->GetLayoutInDiffRange({0, 999}, -1), -1);
    EXPECT_EQ(module->GetLayout(EGameMode::Main_Random, -1), -1);
    EXPECT_EQ(module->GetLayout(EGameMode::Main_Winning, -1), -1);
}

TEST_F(SmallSheetTest, ASheetOfTheAvoidedLayoutAloneGivesItBack) {
    RegisterGameSheets(Json::array({{{"key", 1}, {"difficulty", 0}}}));
    Launch();
    EXPECT_EQ(module->GetLayoutInDiffRange({5, 5}, 1), 1);
    EXPECT_EQ(module->GetLayoutInDiffRange({0, 0}, 1), 1);
}
