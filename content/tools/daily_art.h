// DailyArt: the sprites of the daily challenge calendar in the "allUI" atlas: the day cell and its selection
// frame, the glow behind a box that can be claimed and the burst of a landing mark.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/tools/paint.h"

namespace content {

struct DailyArt {
    static std::vector<std::string> SpriteNames();
    static bool Has(const std::string& name);
    // Nine-slice borders in pixels: left, bottom, right, top.
    static std::array<float, 4> Border(const std::string& name);
    static Canvas Sprite(const std::string& name);
};

}  // namespace content
