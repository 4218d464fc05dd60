/*
 * Gives mode and scoring values a readable name, falling back to the number for a value outside
 * the enumeration.
 */
#include "app/records/game_enums.h"

namespace solitaire {

std::string NameOf(EGameMode mode) {
    // Without a default label, compilers that check switches over enumerations can warn when a new
    // member has no case.
    switch (mode) {
        case EGameMode::Main_Random:
            return "Main_Random";
        case EGameMode::Main_Winning:
            return "Main_Winning";
        case EGameMode::Daily_Easy:
            return "Daily_Easy";
        case EGameMode::Daily_Medium:
            return "Daily_Medium";
        case EGameMode::Daily_Hard:
            return "Daily_Hard";
        case EGameMode::PuzzleActivity:
            return "PuzzleActivity";
        case EGameMode::NewGuide:
            return "NewGuide";
    }
    return std::to_string(static_cast<int32_t>(mode));
}

std::string NameOf(EGameScoreMode mode) {
    switch (mode) {
        case EGameScoreMode::Normal:
            return "Normal";
        case EGameScoreMode::Vegas:
            return "Vegas";
        case EGameScoreMode::Vegas_Cumulative:
            return "Vegas_Cumulative";
    }
    // A scoring value of 0, which GamePlayData holds until one is set, ends here and gives "0".
    return std::to_string(static_cast<int32_t>(mode));
}

}  // namespace solitaire
