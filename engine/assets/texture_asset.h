// TextureAsset: a PNG or JPG picture. Loaded as a Sprite it gives one sprite of the whole picture.
#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

struct AssetSource;

class TextureAsset : public Asset {
public:
    // Null once unloaded.
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }

    // The reader of the "texture" asset type; the entry may give "pixelsPerUnit" (100 by default).
    static std::shared_ptr<Asset> Read(const AssetSource& source, std::string& error);

protected:
    void OnUnload() override;
    std::shared_ptr<void> Offer(const std::type_info& type) override;

private:
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Sprite> sprite_;
};

// Decodes PNG or JPG bytes; null with the reason.
std::shared_ptr<Texture> DecodeTexture(const std::string& bytes, const std::string& name, std::string& error);

}  // namespace engine
