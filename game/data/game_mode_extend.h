// GameModeExtend: the families of the game modes (main, daily challenge, puzzle event; the tutorial belongs
// to none) and which scoring modes are Vegas.
#pragma once

#include "app/records/game_enums.h"

namespace solitaire {

struct GameModeExtend {
    static bool IsMain(EGameMode mode) {
        return mode == EGameMode::Main_Random || mode == EGameMode::Main_Winning;
    }
    static bool IsDailyChallenge(EGameMode mode) {
        return mode == EGameMode::Daily_Easy || mode == EGameMode::Daily_Medium ||
               mode == EGameMode::Daily_Hard;
    }
    static bool IsPuzzleActivity(EGameMode mode) { return mode == EGameMode::PuzzleActivity; }
    static bool IsVegasScoreMode(EGameScoreMode mode) {
        return mode == EGameScoreMode::Vegas || mode == EGameScoreMode::Vegas_Cumulative;
    }
};

}  // namespace solitaire
