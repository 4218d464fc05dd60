// GameDifficultyData: the saved counters of the easier-deal rule, kept across deals and runs.
#pragma once

#include <cstdint>

#include "engine/json/record.h"

namespace solitaire {

class GameDifficultyData {
public:
    int32_t ContinuousGames() const { return _continuousGames; }
    void ContinuousGames(int32_t value) { _continuousGames = value; }
    int32_t ContinuousTimes() const { return _continuousTimes; }
    void ContinuousTimes(int32_t value) { _continuousTimes = value; }
    bool UseEasyStrategeThisGame() const { return _useEasyStrategeThisGame; }
    void UseEasyStrategeThisGame(bool value) { _useEasyStrategeThisGame = value; }

    // Called when the archive starts; nothing to do.
    void Start() {}

    // A recorded deal ended after move moves: a deal of at least 3 moves grows the run of eased deals when
    // it was eased, and ends the run when not.
    void RefreshContinuousGames(int32_t move) {
        if (move < 3) return;
        _continuousGames = _useEasyStrategeThisGame ? _continuousGames + 1 : 0;
    }

    // Deals in a row with an exchange (deals under 3 moves not counted).
    int32_t _continuousGames = 0;
    // Eased flips in a row.
    int32_t _continuousTimes = 0;
    // An exchange happened in the running deal.
    bool _useEasyStrategeThisGame = false;

    ENGINE_RECORD(_continuousGames, _continuousTimes, _useEasyStrategeThisGame)
};

}  // namespace solitaire
