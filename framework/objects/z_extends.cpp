#include "framework/objects/z_extends.h"

#include <map>
#include <string>

namespace Zanvo {
namespace {

using SpriteMap = std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>;
// Keyed by the atlas object without keeping it alive; owner order stays sound after the atlas is gone.
using AtlasMap = std::map<std::weak_ptr<engine::SpriteAtlas>, SpriteMap, std::owner_less<>>;

AtlasMap& Cache() {
    static AtlasMap cache;
    return cache;
}

}  // namespace

std::shared_ptr<engine::Sprite> ZExtends::GetSpriteOptimize(const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                            std::string_view spriteName) {
    if (!atlas) return nullptr;
    SpriteMap& sprites = Cache()[atlas];
    if (auto it = sprites.find(spriteName); it != sprites.end()) return it->second;
    auto sprite = atlas->GetSprite(spriteName);
    sprites.emplace(std::string(spriteName), sprite);
    return sprite;
}

}  // namespace Zanvo
