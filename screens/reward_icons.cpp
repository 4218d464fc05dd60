/*
 * Loads the icon atlas at the first named lookup, which Sprite passes on to Atlas, and fits
 * sprites to a wanted width without needing the atlas.
 */
#include "screens/reward_icons.h"

#include "app/ui/tools.h"
#include "engine/assets/asset_loader.h"
#include "engine/ui/rect_transform.h"
#include "framework/objects/z_extends.h"

namespace solitaire {

std::shared_ptr<engine::SpriteAtlas> RewardIcons::Atlas() {
    if (!_atlas.IsDone())
        _atlas = engine::AssetLoader::Get().LoadAsset<engine::SpriteAtlas>(
            Tools::GetAddress(kAtlasName, EAsset::Atlas));
    return _atlas.Result();
}

std::shared_ptr<engine::Sprite> RewardIcons::Sprite(const std::string& name) {
    if (name.empty()) return nullptr;
    return Zanvo::ZExtends::GetSpriteOptimize(Atlas(), name);
}

void RewardIcons::Fit(const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Sprite>& sprite,
                      float width) {
    if (!image) return;
    image->SetSprite(sprite);
    // Without a sprite the image keeps its former size and scale; the width test also guards the
    // division below.
    if (!sprite || sprite->rect.width <= 0) return;
    auto rect = image->GetGameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // A 200 x 100 sprite fitted to width 50 keeps size 200 x 100 and gets scale 0.25, so it shows
    // as 50 x 25.
    rect->SetSizeDelta({sprite->rect.width, sprite->rect.height});
    const float scale = width / sprite->rect.width;
    rect->SetLocalScale({scale, scale, 1});
}

}  // namespace solitaire
