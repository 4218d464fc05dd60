// RewardIcons: the pictures of rewards from the "allUI" atlas, which is loaded (waiting for it) on first use
// and kept for the run; and the fit of an icon: the image at its sprite's own size, scaled uniformly to a
// width.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset_handle.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/ui/image.h"

namespace solitaire {

class RewardIcons {
public:
    static constexpr const char* kAtlasName = "allUI";

    // Null when the atlas does not load.
    std::shared_ptr<engine::SpriteAtlas> Atlas();
    // The sprite of that name; null for an empty name or one the atlas does not hold.
    std::shared_ptr<engine::Sprite> Sprite(const std::string& name);
    // Shows the sprite (none clears the picture); with one, sizes the image to it and scales it so that it
    // is width wide.
    static void Fit(const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Sprite>& sprite,
                    float width);

private:
    engine::AssetHandle<engine::SpriteAtlas> _atlas;
};

}  // namespace solitaire
