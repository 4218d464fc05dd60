// GamePlayRecord: the saved play statistics (deals, wins, best results, streaks, today's results, the last
// counted results) with the difficulty level of the random main mode, GameRandomModeData.
//
// Each statistic but the streak and the recent results is kept twice: the real value and a shown copy
// (suffix _show) that the player can reset.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/json/record.h"

namespace solitaire {

class GameRandomModeData {
public:
    // Row position in the random-mode level sheet, from 0.
    int32_t _diffLv = 0;
    // Wins and losses at this level since the last level change.
    int32_t _lvVicCount = 0;
    int32_t _lvFailCount = 0;

    ENGINE_RECORD(_diffLv, _lvVicCount, _lvFailCount)
};

class GamePlayRecord {
public:
    // Deals dealt: the real count, or the shown copy.
    int32_t TotalPlay(bool real) const { return real ? _totalPlay : _totalPlay_show; }
    GameRandomModeData& RandomModeData() { return _randomModeData; }

    // Called when the archive starts.
    void Start() {}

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
    int32_t _todayBestTime = 0;
    int32_t _todayVictory = 0;
    GameRandomModeData _randomModeData;
    int32_t _winStreak = 0;

    ENGINE_RECORD(_totalPlay, _totalVictory, _fixedRecentlyVictory, _vicMinMoves, _vicMinTimes, _vicMaxScore,
                  _totalScore, _clearCount, _maxWinStreak, _vegasComulativeScore, _totalPlay_show,
                  _totalVictory_show, _vicMinMoves_show, _vicMinTimes_show, _vicMaxScore_show,
                  _totalScore_show, _maxWinStreak_show, _vegasComulativeScore_show, _todayTick,
                  _todayBestTime, _todayVictory, _randomModeData, _winStreak)
};

}  // namespace solitaire
