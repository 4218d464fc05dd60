// SafeArea: the part of the screen clear of notches and system bars, in pixels from the bottom-left. A
// desktop has no such margins, so it is the whole window, unless one is simulated (--safe-area X,Y,W,H or
// Simulate).
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {

class SafeArea {
public:
    // Kept inside the screen.
    static Rect Get();
    // Overrides the command line's setting; nullopt goes back to it.
    static void Simulate(std::optional<Rect> area);
};

}  // namespace engine
