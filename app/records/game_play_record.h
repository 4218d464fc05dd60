// GamePlayRecord: the saved play statistics (deals, wins, best results, streaks, today's results, the last
// counted results) with the difficulty level of the random main mode, GameRandomModeData.
//
// Each statistic but the streak and the recent results is kept twice: the real value, which the game logic
// reads, and a shown copy (suffix _show) that the player can reset. A counted deal is one of at least 3
// moves. Today's values roll over only when the app starts.
#pragma once

#include <cstdint>
#include <vector>

#include "app/records/game_enums.h"
#include "app/utilities/action_list.h"
#include "engine/core/math.h"
#include "engine/json/record.h"

namespace solitaire {

class GameRandomModeData {
public:
    // The difficulty range of the current level's row of the random-mode level sheet; (0, 999) without
    // rows. A level past the last row counts as the last.
    engine::Vector2 diffRange() const;
    // Level bookkeeping after a random-mode deal: enough wins at a level raise it, enough losses lower it.
    void OnVictory();
    void OnFail();

    // Row position in the random-mode level sheet, from 0.
    int32_t _diffLv = 0;
    // Wins and losses at this level since the last level change.
    int32_t _lvVicCount = 0;
    int32_t _lvFailCount = 0;

    ENGINE_RECORD(_diffLv, _lvVicCount, _lvFailCount)
};

class GamePlayRecord {
public:
    // Each reader gives the real value when real is set, else the shown copy.
    int32_t TotalPlay(bool real) const { return real ? _totalPlay : _totalPlay_show; }
    int32_t TotalVictory(bool real) const { return real ? _totalVictory : _totalVictory_show; }
    int32_t VicMinMoves(bool real) const { return real ? _vicMinMoves : _vicMinMoves_show; }
    int32_t VicMinTimes(bool real) const { return real ? _vicMinTimes : _vicMinTimes_show; }
    int32_t VicMaxScore(bool real) const { return real ? _vicMaxScore : _vicMaxScore_show; }
    int32_t TotalScore(bool real) const { return real ? _totalScore : _totalScore_show; }
    int32_t MaxWinStreak(bool real) const { return real ? _maxWinStreak : _maxWinStreak_show; }
    int32_t VegasComulativeScore(bool real) const {
        return real ? _vegasComulativeScore : _vegasComulativeScore_show;
    }
    // Wins over deals of the chosen copy; 0 without deals.
    float VicRate(bool real) const;
    int32_t todayVictory() const { return _todayVictory; }
    GameRandomModeData& RandomModeData() { return _randomModeData; }

    // The win rate of the last 10 counted deals; isReach10 false (and 0) while fewer are recorded.
    float FixedVicRate(bool& isReach10) const;

    // A layout was dealt, new or replayed; raises onPlay with the new real count.
    void OnPlayGame();
    // A deal was won in time whole seconds and move moves.
    void OnGameVictory(EGameMode mode, EGameScoreMode scoreMode, int32_t score, int32_t time, int32_t move);
    // A running deal was given up.
    void OnGameFail(EGameMode mode, EGameScoreMode scoreMode, int32_t score, int32_t move);
    // The statistics screen's reset: the shown copies and the streak; the real values stay.
    void ClearData();

    // Called when the archive starts: a new day resets today's values and the random-mode level; then the
    // older app's statistics are imported when the archive imports.
    void Start();
    void SyncCocosData();

    // Raised by OnPlayGame with the real count of deals started; not saved.
    ActionList<int32_t> onPlay;

    int32_t _totalPlay = 0;
    int32_t _totalVictory = 0;
    // Results of the last counted deals, oldest first, at most 10: 1 win, 0 loss.
    std::vector<int32_t> _fixedRecentlyVictory;
    int32_t _vicMinMoves = -1;
    int32_t _vicMinTimes = -1;
    int32_t _vicMaxScore = 0;
    int32_t _totalScore = 0;
    int32_t _clearCount = 0;
    int32_t _maxWinStreak = 0;
    int32_t _vegasComulativeScore = 0;
    int32_t _totalPlay_show = 0;
    int32_t _totalVictory_show = 0;
    int32_t _vicMinMoves_show = -1;
    int32_t _vicMinTimes_show = -1;
    int32_t _vicMaxScore_show = 0;
    int32_t _totalScore_show = 0;
    int32_t _maxWinStreak_show = 0;
    int32_t _vegasComulativeScore_show = 0;
    // Date of the last start, in date-time ticks.
    int64_t _todayTick = 0;
    // Shortest win today in whole seconds; 2147483647 for none.
    int32_t _todayBestTime = 0;
    int32_t _todayVictory = 0;
    GameRandomModeData _randomModeData;
    int32_t _winStreak = 0;

    ENGINE_RECORD(_totalPlay, _totalVictory, _fixedRecentlyVictory, _vicMinMoves, _vicMinTimes, _vicMaxScore,
                  _totalScore, _clearCount, _maxWinStreak, _vegasComulativeScore, _totalPlay_show,
                  _totalVictory_show, _vicMinMoves_show, _vicMinTimes_show, _vicMaxScore_show,
                  _totalScore_show, _maxWinStreak_show, _vegasComulativeScore_show, _todayTick,
                  _todayBestTime, _todayVictory, _randomModeData, _winStreak)

private:
    // Appends a counted deal's result, keeping the last 10.
    void refreshFixedVicQueue(int32_t move, bool win);
    // Closes the deal for the easier-deal rule.
    static void RefreshContinuousGames(int32_t move);
};

}  // namespace solitaire
