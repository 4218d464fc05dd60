/*
 * Decides from the win rate, two counters and the mode whether a flip may be eased; each exchange
 * raises a counter the next decision reads.
 */
#include "game/data/easier_strategy.h"

#include "framework/entry/z.h"
#include "game/data/game_mode_extend.h"

namespace solitaire {

bool EasierStrategy::reachEasierCondition(const GamePlayRecord& record, const GameDifficultyData& difficulty,
                                          EGameMode mode) {
    bool isReach10 = false;
    float rate = record.FixedVicRate(isReach10);
    // A rate of 0.7 passes and 0.8f does not; ContinuousGames at 4 or ContinuousTimes at 3
    // refuses.
    bool reach = isReach10 && rate < 0.8f && difficulty.ContinuousGames() < 4 &&
                 difficulty.ContinuousTimes() < 3 && GameModeExtend::IsMain(mode);
    if (reach) Zanvo::Z::LogWarning("触发变易条件");
    return reach;
}

void EasierStrategy::refreshValues(GameDifficultyData& difficulty) {
    difficulty.ContinuousTimes(difficulty.ContinuousTimes() + 1);
    difficulty.UseEasyStrategeThisGame(true);
}

}  // namespace solitaire
