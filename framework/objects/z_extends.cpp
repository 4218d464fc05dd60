#include "framework/objects/z_extends.h"

#include <map>
#include <string>

#include "engine/app/app.h"

namespace Zanvo {
namespace {

using SpriteMap = std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>;
// Keyed by the atlas object without keeping it alive; owner order stays sound after the atlas is gone.
using AtlasMap = std::map<std::weak_ptr<engine::SpriteAtlas>, SpriteMap, std::owner_less<>>;

// The sprites found so far, per app (an app service).
struct SpriteCache {
    AtlasMap atlases;
};

}  // namespace

std::shared_ptr<engine::Sprite> ZExtends::GetSpriteOptimize(const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                            std::string_view spriteName) {
    auto* cache = engine::App::CurrentService<SpriteCache>();
    if (!atlas) return nullptr;
    if (!cache) return atlas->GetSprite(spriteName);
    SpriteMap& sprites = cache->atlases[atlas];
    if (auto it = sprites.find(spriteName); it != sprites.end()) return it->second;
    auto sprite = atlas->GetSprite(spriteName);
    sprites.emplace(std::string(spriteName), sprite);
    return sprite;
}

}  // namespace Zanvo
