/*
 * Builds a sprite atlas from a JSON description and the picture files it lists. Read decodes the
 * JSON into two plain records, then loads the pages in listed order, and handles the sprites last
 * because each one names its page by index and its rect is checked against that page's decoded
 * size. The first problem ends the read with null and a message, so a half-built atlas is not
 * handed out. The lookups then serve the finished name map for as long as the asset is loaded.
 */
#include "engine/assets/sprite_atlas.h"

#include "engine/assets/asset_types.h"
#include "engine/assets/cell_reader.h"
#include "engine/assets/texture_asset.h"

namespace engine {
namespace {

// An atlas file lists its sprites; its pictures are separate files.
constexpr json::ParseLimits kAtlasLimits{4u << 20};

// rect starts empty, so an entry left without one fails the four-number check in Read.
struct AtlasSpriteEntry {
    std::string name;
    int page = 0;
    std::vector<int> rect;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    ENGINE_RECORD(name, page, rect, pivot, border)
};

struct AtlasFile {
    float pixelsPerUnit = 100.0f;
    std::vector<std::string> pages;
    std::vector<AtlasSpriteEntry> sprites;
    ENGINE_RECORD(pixelsPerUnit, pages, sprites)
};

}  // namespace

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    if (!IsLoaded()) return nullptr;
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

// The order is that of the name map, sorted by name, not the order in the file.
std::vector<std::shared_ptr<Sprite>> SpriteAtlas::GetSprites() const {
    std::vector<std::shared_ptr<Sprite>> out;
    if (!IsLoaded()) return out;
    for (auto& [name, sprite] : sprites_)
        out.push_back(sprite);
    return out;
}

// sprites_ keeps its entries, so SpriteCount does not change; the two getters hide the sprites
// through IsLoaded.
void SpriteAtlas::OnUnload() {
    pages_.clear();
}

std::shared_ptr<Asset> SpriteAtlas::Read(const AssetSource& source, std::string& error) {
    json::Json root;
    if (!source.ReadMainJson(root, "the atlas", kAtlasLimits, error)) return nullptr;
    AtlasFile file;
    if (!CellReader::Decode(root, file, "", error)) return nullptr;
    // The negated test also turns away NaN, which a plain "<= 0" would let through.
    if (!(file.pixelsPerUnit > 0)) {
        error = "pixelsPerUnit must be above 0";
        return nullptr;
    }
    if (file.pages.empty()) {
        error = "the atlas has no pages";
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    for (auto& page : file.pages) {
        std::string bytes;
        if (!source.ReadFile(source.Sibling(page), bytes, error)) return nullptr;
        auto texture = DecodeTexture(bytes, page, error);
        if (!texture) {
            error = "page " + page + ": " + error;
            return nullptr;
        }
        atlas->pages_.push_back(std::move(texture));
    }
    for (auto& e : file.sprites) {
        if (e.name.empty()) {
            error = "a sprite has no name";
            return nullptr;
        }
        // With two pages, 0 and 1 pass and 2 is refused.
        if (e.page < 0 || e.page >= static_cast<int>(atlas->pages_.size())) {
            error = "sprite " + e.name + ": no page " + std::to_string(e.page);
            return nullptr;
        }
        // The far edge may touch the page's border: on a page 100 wide, x 60 with w 40 fits (60 +
        // 40 = 100) and w 41 does not.
        auto& page = atlas->pages_[e.page];
        // Summed in 64 bits: the numbers come from the file and may be anything an int holds.
        if (e.rect.size() != 4 || e.rect[0] < 0 || e.rect[1] < 0 || e.rect[2] <= 0 || e.rect[3] <= 0 ||
            int64_t{e.rect[0]} + e.rect[2] > page->Width() ||
            int64_t{e.rect[1]} + e.rect[3] > page->Height()) {
            error = "sprite " + e.name + ": the rect is not [x, y, w, h] inside its page";
            return nullptr;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = e.name;
        sprite->texture = page;
        sprite->rect = {static_cast<float>(e.rect[0]), static_cast<float>(e.rect[1]),
                        static_cast<float>(e.rect[2]), static_cast<float>(e.rect[3])};
        sprite->pivot = e.pivot;
        sprite->border = e.border;
        sprite->pixelsPerUnit = file.pixelsPerUnit;
        // emplace leaves the first sprite in place and reports false on a repeat. The name is
        // copied into the map, not moved, because the message below still needs it.
        if (!atlas->sprites_.emplace(e.name, std::move(sprite)).second) {
            error = "the sprite name " + e.name + " is used twice";
            return nullptr;
        }
    }
    return atlas;
}

}  // namespace engine
