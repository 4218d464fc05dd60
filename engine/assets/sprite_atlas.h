// SpriteAtlas: named sprites on one or more picture pages, read from a JSON description beside its pages:
//
//   {"pixelsPerUnit": 1000, "pages": ["card_0.png"],
//    "sprites": [{"name": "Card-Front-1", "page": 0, "rect": [x, y, w, h],
//                 "pivot": [0.5, 0.5], "border": [left, bottom, right, top]}, ...]}
//
// Rects are pixels from the page's top-left corner. The atlas owns its pages; its sprites hold them weakly,
// so once the atlas is unloaded every sprite it gave out reports that its texture is gone.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

struct AssetSource;

class SpriteAtlas : public Asset {
public:
    // The same sprite object for a name each time; null for a name it does not hold, or once unloaded.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    int SpriteCount() const { return static_cast<int>(sprites_.size()); }
    std::vector<std::shared_ptr<Sprite>> GetSprites() const;
    const std::vector<std::shared_ptr<Texture>>& Pages() const { return pages_; }

    // The reader of the "spriteatlas" asset type.
    static std::shared_ptr<Asset> Read(const AssetSource& source, std::string& error);

protected:
    void OnUnload() override;

private:
    std::vector<std::shared_ptr<Texture>> pages_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
