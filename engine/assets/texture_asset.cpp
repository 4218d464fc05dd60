#include "engine/assets/texture_asset.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/assets/asset_types.h"

namespace engine {

std::shared_ptr<Texture> DecodeTexture(const std::string& bytes, const std::string& name,
                                       std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        error = std::string("the picture cannot be decoded: ") + IMG_GetError();
        return nullptr;
    }
    auto texture = Texture::FromSurface(surface, name);
    if (!texture) error = "the picture cannot be converted to RGBA";
    return texture;
}

std::shared_ptr<Asset> TextureAsset::Read(const AssetSource& source, std::string& error) {
    std::string bytes;
    if (!source.ReadMainFile(bytes, error)) return nullptr;
    auto asset = std::make_shared<TextureAsset>();
    asset->texture_ = DecodeTexture(bytes, source.location.name, error);
    if (!asset->texture_) return nullptr;
    auto ppu = source.location.properties.find("pixelsPerUnit");
    auto sprite = std::make_shared<Sprite>();
    sprite->name = source.location.name;
    sprite->texture = asset->texture_;
    sprite->rect = {0, 0, static_cast<float>(asset->texture_->Width()),
                    static_cast<float>(asset->texture_->Height())};
    if (ppu != source.location.properties.end() && ppu->is_number() && ppu->get<double>() > 0)
        sprite->pixelsPerUnit = ppu->get<float>();
    asset->sprite_ = std::move(sprite);
    return asset;
}

void TextureAsset::OnUnload() {
    texture_.reset();
    sprite_.reset();
}

std::shared_ptr<void> TextureAsset::Offer(const std::type_info& type) {
    if (type == typeid(Sprite)) return sprite_;
    if (type == typeid(Texture)) return texture_;
    return nullptr;
}

}  // namespace engine
