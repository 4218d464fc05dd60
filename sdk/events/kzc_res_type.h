// The resource kinds, sources of a gain and places of a use that resource analytics report. A value travels
// as its member's name.
#pragma once

#include <cstdint>

namespace Kuzo {

enum class KZCResType : int32_t {
    undo = 5,
    hint = 6,
    magicWand = 12,
    experience = 13,
};

enum class KZCResGetFrom : int32_t {
    levelWin = 11,
    winFirst = 12,
    levelStep = 13,
    levelTime = 14,
};

enum class KZCResUseTo : int32_t {
    dailyChallenge = 1,
    level = 3,
    eventUse = 4,
};

}  // namespace Kuzo
