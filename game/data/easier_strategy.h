// EasierStrategy: the condition and the bookkeeping of the easier-deal rule, which may secretly exchange a
// face-down tableau card about to be turned up for a playable one. It eases only main-mode deals of players
// who won at most 7 of their last 10 counted deals, at most three flips in a row and not in a fifth deal
// after four eased deals in a row.
#pragma once

#include "app/records/game_difficulty_data.h"
#include "app/records/game_enums.h"
#include "app/records/game_play_record.h"

namespace solitaire {

struct EasierStrategy {
    // Whether the running deal's next flip may be eased; logs "触发变易条件" when it may.
    static bool reachEasierCondition(const GamePlayRecord& record, const GameDifficultyData& difficulty,
                                     EGameMode mode);
    // An exchange was made: one more eased flip in a row, and this deal counts as eased.
    static void refreshValues(GameDifficultyData& difficulty);
};

}  // namespace solitaire
