// RewardArt: the sprites of the "allUI" atlas that celebrate a win and a reward: the title ribbon of the
// victory screen and the rays behind a reward's icon.
#pragma once

#include <string>
#include <vector>

#include "content/tools/paint.h"

namespace content {

class RewardArt {
public:
    static std::vector<std::string> SpriteNames();
    static Canvas Sprite(const std::string& name);
};

}  // namespace content
