// Play records over scripted series of results: best results and streaks, the last 10 counted deals, the
// statistics reset, the Vegas carried score, the random mode's level and today's values at the app's start;
// and the condition of the easier-deal rule over those records.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/data/easier_strategy.h"
#include "game/data/game_play_score_handle.h"
#include "tests/game/game_fixture.h"

using namespace game_fixture;
using engine::LogLevel;
using solitaire::EasierStrategy;
using solitaire::EGameMode;
using solitaire::EGameScoreMode;
using solitaire::ESlotKind;
using solitaire::GamePlayRecord;
using solitaire::GamePlayScoreHandle;

namespace {

constexpr auto kMain = EGameMode::Main_Winning;
constexpr auto kNormal = EGameScoreMode::Normal;

class PlayRecordsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterGameSheets();
        Launch();
        record = archive->GamePlayRecord().get();
    }

    // Counted deals of 10 moves: wins true, losses false.
    void Results(const std::vector<bool>& wins) {
        for (bool win : wins) {
            record->OnPlayGame();
            if (win)
                record->OnGameVictory(kMain, kNormal, 100, 300, 10);
            else
                record->OnGameFail(kMain, kNormal, 0, 10);
        }
    }

    GamePlayRecord* record = nullptr;
};

}  // namespace

TEST_F(PlayRecordsTest, WinsKeepTheBestResultsAndStreaksAndOnlyCountedDealsEnterTheRecentResults) {
    // The controller passes the play time in whole seconds, the fraction dropped: 95.7 s is 95.
    record->OnPlayGame();
    record->OnGameVictory(kMain, kNormal, 120, static_cast<int32_t>(95.7f), 40);
    EXPECT_EQ(record->VicMinTimes(true), 95);
    EXPECT_EQ(record->_todayBestTime, 95);
    EXPECT_EQ(record->VicMinMoves(true), 40);
    EXPECT_EQ(record->VicMaxScore(true), 120);

    // A win in 2 moves counts everywhere but in the recent results and the eased-deal run.
    archive->GameDifficultyData()->_continuousGames = 2;
    archive->GameDifficultyData()->_useEasyStrategeThisGame = true;
    record->OnGameVictory(kMain, kNormal, 80, 200, 2);
    EXPECT_EQ(record->TotalVictory(true), 2);
    EXPECT_EQ(record->VicMinMoves(true), 2);
    EXPECT_EQ(record->VicMinTimes(true), 95);
    EXPECT_EQ(record->TotalScore(true), 200);
    EXPECT_EQ(record->VicMaxScore(true), 120);
    EXPECT_EQ(record->_fixedRecentlyVictory, (std::vector<int32_t>{1}));
    EXPECT_EQ(archive->GameDifficultyData()->ContinuousGames(), 2);

    // Vegas scores change no score statistic.
    record->OnGameVictory(kMain, EGameScoreMode::Vegas, 500, 60, 30);
    EXPECT_EQ(record->TotalScore(true), 200);
    EXPECT_EQ(record->_todayBestTime, 60);
    EXPECT_EQ(record->MaxWinStreak(true), 3);
    EXPECT_EQ(archive->GameDifficultyData()->ContinuousGames(), 3);
    EXPECT_EQ(record->todayVictory(), 3);

    // A loss ends the streak; a deal of 2 moves given up is not counted either.
    record->OnGameFail(kMain, kNormal, 0, 2);
    record->OnGameFail(kMain, kNormal, 0, 3);
    EXPECT_EQ(record->_winStreak, 0);
    EXPECT_EQ(record->MaxWinStreak(true), 3);
    EXPECT_EQ(record->_fixedRecentlyVictory, (std::vector<int32_t>{1, 1, 0}));

    // At most the last 10, oldest first.
    Results({true, false, false, false, false, false, false, false, true});
    EXPECT_EQ(record->_fixedRecentlyVictory, (std::vector<int32_t>{0, 1, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(record->VicRate(true), 5.0f / 10.0f);
}

TEST_F(PlayRecordsTest, TheStatisticsResetClearsTheShownCopiesAndKeepsTheRealCounters) {
    Results({true, true, false, true});
    record->RandomModeData()._diffLv = 1;
    record->ClearData();
    EXPECT_EQ(record->TotalPlay(false), 0);
    EXPECT_EQ(record->TotalVictory(false), 0);
    EXPECT_EQ(record->VicRate(false), 0.0f);
    EXPECT_EQ(record->VicMinTimes(false), -1);
    EXPECT_EQ(record->VicMinMoves(false), -1);
    EXPECT_EQ(record->MaxWinStreak(false), 0);
    EXPECT_EQ(record->_winStreak, 0);

    EXPECT_EQ(record->TotalPlay(true), 4);
    EXPECT_EQ(record->TotalVictory(true), 3);
    EXPECT_EQ(record->VicMinTimes(true), 300);
    EXPECT_EQ(record->MaxWinStreak(true), 2);
    EXPECT_EQ(record->_fixedRecentlyVictory.size(), 4u);
    EXPECT_EQ(record->todayVictory(), 3);
    EXPECT_EQ(record->RandomModeData()._diffLv, 1);

    // The next win sets the shown copies afresh.
    Results({true});
    EXPECT_EQ(record->VicMinTimes(false), 300);
    EXPECT_EQ(record->TotalPlay(false), 1);
}

TEST_F(PlayRecordsTest, TheVegasCarriedScoreStartsEachDeal52LowerAndTakesBackItsMoves) {
    GamePlayScoreHandle handle;
    handle.InitMode(EGameScoreMode::Vegas_Cumulative);
    const solitaire::ScoreSlot waste{ESlotKind::Draw, 3};
    const solitaire::ScoreSlot foundation{ESlotKind::Collect, 1};
    const solitaire::ScoreSlot column{ESlotKind::Site, 4};

    int32_t score = handle.InitScore();
    EXPECT_EQ(score, -52);
    score += handle.GetMoveScore(waste, foundation, 1, false);
    score += handle.GetMoveScore(column, foundation, 1, true);
    score += handle.GetMoveScore(foundation, column, 1, false);
    EXPECT_EQ(score, -57);
    record->OnGameFail(kMain, EGameScoreMode::Vegas_Cumulative, score, 3);
    EXPECT_EQ(handle.InitScore(), -109);

    record->OnGameVictory(kMain, EGameScoreMode::Vegas_Cumulative, -30, 100, 60);
    EXPECT_EQ(handle.InitScore(), -82);
    EXPECT_EQ(record->VegasComulativeScore(true), -30);

    record->ClearData();
    EXPECT_EQ(handle.InitScore(), -52);
    EXPECT_EQ(record->VegasComulativeScore(true), -30);
}

TEST_F(PlayRecordsTest, TheRandomModeLevelFollowsItsWinsAndLossesWithinTheRows) {
    auto& level = record->RandomModeData();
    record->OnGameFail(EGameMode::Main_Random, kNormal, 0, 10);
    EXPECT_EQ(level._diffLv, 0);  // no level below the first
    EXPECT_EQ(level._lvFailCount, 1);
    record->OnGameVictory(EGameMode::Main_Random, kNormal, 0, 100, 10);
    EXPECT_EQ(level._diffLv, 0);
    record->OnGameVictory(EGameMode::Main_Random, kNormal, 0, 100, 10);
    EXPECT_EQ(level._diffLv, 1);
    EXPECT_EQ(level.diffRange(), engine::Vector2(4, 4));
    EXPECT_EQ(level._lvVicCount + level._lvFailCount, 0);

    // Main_Winning results leave the level alone.
    record->OnGameFail(kMain, kNormal, 0, 10);
    EXPECT_EQ(level._diffLv, 1);
    record->OnGameFail(EGameMode::Main_Random, kNormal, 0, 10);
    EXPECT_EQ(level._diffLv, 0);

    // No level above the last, and a saved level past the rows counts as the last.
    level._diffLv = 2;
    for (int i = 0; i < 3; ++i)
        record->OnGameVictory(EGameMode::Main_Random, kNormal, 0, 100, 10);
    EXPECT_EQ(level._diffLv, 2);
    level._diffLv = 9;
    EXPECT_EQ(level.diffRange(), engine::Vector2(6, 6));
    record->OnGameFail(EGameMode::Main_Random, kNormal, 0, 10);
    EXPECT_EQ(level._diffLv, 1);
}

TEST_F(PlayRecordsTest, ANewDayAtTheAppsStartResetsTodaysValuesAndTheRandomLevelOnly) {
    Results({true, true});
    record->RandomModeData() = {2, 1, 1};
    // A run past midnight keeps counting into the day it started.
    app.Clock().Set(engine::DateTime(2026, 3, 2, 0, 30));
    Results({true});
    EXPECT_EQ(record->todayVictory(), 3);

    record->Start();
    EXPECT_EQ(record->todayVictory(), 0);
    EXPECT_EQ(record->_todayBestTime, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(record->RandomModeData()._diffLv, 0);
    EXPECT_EQ(record->RandomModeData()._lvVicCount, 0);
    EXPECT_EQ(record->_todayTick, engine::DateTime(2026, 3, 2).Ticks());
    EXPECT_EQ(record->TotalVictory(true), 3);
    EXPECT_EQ(record->_fixedRecentlyVictory.size(), 3u);

    // A second start on the same day keeps them.
    Results({true});
    record->Start();
    EXPECT_EQ(record->todayVictory(), 1);
    EXPECT_EQ(record->_todayBestTime, 300);
}

using RandomLevelTest = GameTest;

TEST_F(RandomLevelTest, WithoutLevelRowsTheRandomModeTakesEveryDifficulty) {
    RegisterGameSheets(LayoutRows(), ModeRows(), Json::array());
    Launch();
    auto& level = archive->GamePlayRecord()->RandomModeData();
    EXPECT_EQ(level.diffRange(), engine::Vector2(0, 999));
    level.OnVictory();
    level.OnFail();
    EXPECT_EQ(level._diffLv, 0);
}

TEST_F(PlayRecordsTest, TheEasierRuleEasesPlayersWhoWonAtMost7OfTheirLast10MainDeals) {
    const auto& difficulty = *archive->GameDifficultyData();
    auto reach = [&](EGameMode mode = kMain) {
        return EasierStrategy::reachEasierCondition(*record, difficulty, mode);
    };

    Results({false, false, false, true, true, true, true, true, true});
    EXPECT_FALSE(reach());  // 9 counted deals
    EXPECT_FALSE(app.Logs().Contains(LogLevel::Warning, "触发变易条件"));
    Results({true});
    EXPECT_TRUE(reach());  // 7 of 10
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "触发变易条件"));
    EXPECT_TRUE(reach(EGameMode::Main_Random));
    for (auto mode : {EGameMode::Daily_Easy, EGameMode::Daily_Medium, EGameMode::Daily_Hard,
                      EGameMode::PuzzleActivity, EGameMode::NewGuide})
        EXPECT_FALSE(reach(mode)) << solitaire::NameOf(mode);
    Results({true});
    EXPECT_FALSE(reach());  // 8 of the last 10

    record->_fixedRecentlyVictory = {1, 1, 1, 1, 1, 1, 1, 0, 0, 0};
    EXPECT_TRUE(reach());
    auto& counters = *archive->GameDifficultyData();
    // Three eased flips in a row, then none.
    for (int flip = 0; flip < 3; ++flip) {
        EXPECT_TRUE(reach());
        EasierStrategy::refreshValues(counters);
    }
    EXPECT_FALSE(reach());
    EXPECT_TRUE(counters.UseEasyStrategeThisGame());
    counters.ContinuousTimes(0);

    // Four eased deals in a row, then none; a deal without an exchange restarts the run.
    counters._continuousGames = 3;
    EXPECT_TRUE(reach());
    counters.RefreshContinuousGames(10);
    EXPECT_EQ(counters.ContinuousGames(), 4);
    EXPECT_FALSE(reach());
    record->OnPlayGame();
    EXPECT_FALSE(counters.UseEasyStrategeThisGame());
    counters.RefreshContinuousGames(2);
    EXPECT_EQ(counters.ContinuousGames(), 4);
    counters.RefreshContinuousGames(3);
    EXPECT_EQ(counters.ContinuousGames(), 0);
    EXPECT_TRUE(reach());
}

using OlderAppRecordsTest = GameTest;

TEST_F(OlderAppRecordsTest, TheFirstStartImportsTheOlderAppsNumbersIntoBothCopies) {
    archive_fixture::OlderApp(
        "strgBestMovesOfWin:55\nstrgBestScoreOfWin:abc\nstrgBestTimeOfWin:\nstrgTotalPlayNum:12\n"
        "strgTotalWinNum: 7 \nstrgCumulativeScoreOfWin:-40");
    RegisterGameSheets();
    Launch();
    engine::HostClasses::SetCurrent(nullptr);
    const auto& record = *archive->GamePlayRecord();
    EXPECT_EQ(record.VicMinMoves(true), 55);
    EXPECT_EQ(record.VicMinMoves(false), 55);
    EXPECT_EQ(record.VicMaxScore(true), 0);
    EXPECT_EQ(record.VicMinTimes(true), -1);
    EXPECT_EQ(record.TotalPlay(false), 12);
    EXPECT_EQ(record.TotalVictory(true), 7);
    EXPECT_EQ(record.TotalScore(false), -40);
}
