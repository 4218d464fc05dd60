// SafeArea: the part of the screen clear of notches and system bars, in pixels from the bottom-left. A
// desktop has no such margins, so it is the whole window unless one is simulated: by the device's override
// (tests), else by --safe-area X,Y,W,H. Always kept inside the screen.
#pragma once

#include "engine/core/math.h"

namespace engine {

class SafeArea {
public:
    static Rect Get();
};

}  // namespace engine
