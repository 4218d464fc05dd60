// TextureAsset: a PNG or JPG picture. Loaded as a Sprite it gives one sprite of the whole picture.
#pragma once

#include <memory>
#include <string>
#include <string_view>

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

// The widest and tallest picture read: the largest atlas page the content tools make.
inline constexpr int kMaxPictureSide = 8192;

// Decodes PNG or JPG bytes; null with the reason. A picture wider or taller than kMaxPictureSide is refused
// from its header, before anything is decoded.
std::shared_ptr<Texture> DecodeTexture(const std::string& bytes, const std::string& name, std::string& error);
// The size a PNG or JPG header gives; false when the bytes are neither or the header is cut short.
bool PictureSize(std::string_view bytes, int& width, int& height);

}  // namespace engine
