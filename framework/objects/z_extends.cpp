#include "framework/objects/z_extends.h"

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/app/app.h"
#include "engine/render/fallback_sprite.h"
#include "framework/entry/z.h"

namespace Zanvo {
namespace {

using SpriteMap = std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>;
// Keyed by the atlas object without keeping it alive; owner order stays sound after the atlas is gone.
using AtlasMap = std::map<std::weak_ptr<engine::SpriteAtlas>, SpriteMap, std::owner_less<>>;

// The sprites found so far and the misses logged, per app (an app service).
struct SpriteCache {
    AtlasMap atlases;
    std::set<std::pair<std::string, std::string>> logged;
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

std::shared_ptr<engine::Sprite> ZExtends::GetSpriteOrFallback(
    const std::shared_ptr<engine::SpriteAtlas>& atlas, std::string_view spriteName) {
    if (auto sprite = GetSpriteOptimize(atlas, spriteName)) return sprite;
    auto* cache = engine::App::CurrentService<SpriteCache>();
    std::string atlasName = atlas ? atlas->Name() : std::string("(none)");
    if (!cache || cache->logged.emplace(atlasName, spriteName).second)
        Z::LogError("Sprite \"" + std::string(spriteName) + "\" is missing from the atlas " + atlasName +
                    "; the fallback picture is drawn");
    return engine::FallbackSprite();
}

}  // namespace Zanvo
