// The game's shared enumerations, saved as their integer values: game modes, scoring, draw count, hand side.
#pragma once

#include <cstdint>
#include <string>

namespace solitaire {

enum class EGameMode : int32_t {
    Main_Random = -1,
    Main_Winning = 0,
    Daily_Easy = 1,
    Daily_Medium = 2,
    Daily_Hard = 3,
    PuzzleActivity = 4,
    NewGuide = 5,
};

enum class EGameScoreMode : int32_t {
    Normal = 1,
    Vegas = 2,
    Vegas_Cumulative = 3,
};

enum class EDrawType : int32_t {
    One = 1,
    Three = 3,
};

enum class EHandType : int32_t {
    Left = 0,
    Right = 1,
};

// A value's member name ("Main_Random"); its number for a value that is no member.
std::string NameOf(EGameMode mode);
std::string NameOf(EGameScoreMode mode);

}  // namespace solitaire
