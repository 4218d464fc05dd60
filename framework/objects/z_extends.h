// ZExtends: the shared, cached sprite lookup by name. The cache is kept per atlas object for the whole run of
// the app and never cleared, so one atlas and name always give the same sprite (null included) and the atlas
// is asked only once. GetSpriteOrFallback answers the fallback picture for a missing name and logs the miss
// once per atlas and name, so a renderer drawn every frame does not repeat it.
#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/sprite_atlas.h"

namespace Zanvo {

class ZExtends {
public:
    ZExtends() = delete;

    // Null for a null atlas (nothing is cached then).
    static std::shared_ptr<engine::Sprite> GetSpriteOptimize(
        const std::shared_ptr<engine::SpriteAtlas>& atlas, std::string_view spriteName);
    // Never null: the engine's fallback picture for a null atlas or a name it does not hold.
    static std::shared_ptr<engine::Sprite> GetSpriteOrFallback(
        const std::shared_ptr<engine::SpriteAtlas>& atlas, std::string_view spriteName);
};

}  // namespace Zanvo
