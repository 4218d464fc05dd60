// What the platform reports to the frame loop: window changes and raw input.
#pragma once

#include <cstdint>

namespace engine {

struct PlatformEvent {
    enum class Type {
        PointerDown,  // x, y in window pixels from the top-left; button 0 is the primary (the mouse's left)
        PointerUp,
        PointerMove,
        Wheel,    // dx, dy in notches
        KeyDown,  // key: an SDL keycode
        KeyUp,
        Resized,  // x, y: the new size in pixels
        Exposed,  // the window's picture was lost and must be shown again
        Minimized,
        Restored,
        FocusLost,
        FocusGained,
        Quit,
    };
    Type type;
    float x = 0, y = 0;
    float dx = 0, dy = 0;
    int button = 0;
    int32_t key = 0;
};

}  // namespace engine
