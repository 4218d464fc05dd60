/*
 * Turns PNG or JPG bytes into a texture and wraps it in one sprite covering the whole picture.
 * DecodeTexture takes the size from the header through PictureSize and passes the bytes to
 * SDL_image only when that size is within the limit. Read fills the texture and sprite members
 * together, Offer hands out the one whose type is asked for, and OnUnload drops both.
 */
#include "engine/assets/texture_asset.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

#include "engine/assets/asset_types.h"

namespace engine {
namespace {

// There is no bounds check here; callers make sure that at + bytes fits. The bytes 0x02 0x58 give
// 0x0258 = 600. Without the unsigned cast, a byte of 0x80 or more could be sign-extended and spoil
// the higher bits.
uint32_t BigEndian(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Walks the marker segments until a frame header gives the size. It starts at 2 because
// PictureSize has already matched the two opening bytes.
bool JpegSize(std::string_view b, int& width, int& height) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
        unsigned marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // end, or the image data before any frame
        uint32_t length = BigEndian(b, at + 2, 2);
        if (length < 2) return false;
        // 0xC4, 0xC8 and 0xCC lie in the frame range but are no frames: Huffman tables, a reserved
        // code and arithmetic coding settings.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Nine bytes are needed: marker 2, length 2, sample precision 1, height 2, width 2.
            // Height comes before width.
            if (at + 9 > b.size()) return false;
            height = static_cast<int>(BigEndian(b, at + 5, 2));
            width = static_cast<int>(BigEndian(b, at + 7, 2));
            return true;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool PictureSize(std::string_view b, int& width, int& height) {
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    // A PNG has an 8-byte signature, a 4-byte chunk length and the name IHDR, then the width at 16
    // and the height at 20, hence the 24 bytes.
    if (b.size() >= 24 && b.substr(0, 8) == kPng && b.substr(12, 4) == "IHDR") {
        uint32_t w = BigEndian(b, 16, 4), h = BigEndian(b, 20, 4);
        if (w > INT32_MAX || h > INT32_MAX) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8)
        return JpegSize(b, width, height);
    return false;
}

std::shared_ptr<Texture> DecodeTexture(const std::string& bytes, const std::string& name,
                                       std::string& error) {
    int width = 0, height = 0;
    if (!PictureSize(bytes, width, height)) {
        error = "the picture is not a PNG or JPG with a readable header";
        return nullptr;
    }
    // PictureSize can pass on a zero, so the lower bound has to be checked here too.
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        error = "the picture is " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels; at most " + std::to_string(kMaxPictureSide) + "x" +
                std::to_string(kMaxPictureSide) + " is read";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw, on failure as well. rw reads straight from bytes without
    // copying them.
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
    // A missing, non-numeric or non-positive value leaves the sprite's own default in place.
    if (ppu != source.location.properties.end() && ppu->is_number() && ppu->get<double>() > 0)
        sprite->pixelsPerUnit = ppu->get<float>();
    asset->sprite_ = std::move(sprite);
    return asset;
}

void TextureAsset::OnUnload() {
    texture_.reset();
    sprite_.reset();
}

// The void pointer must be cast back to exactly the type that was asked for. After unloading, both
// members are empty and the answer is null.
std::shared_ptr<void> TextureAsset::Offer(const std::type_info& type) {
    if (type == typeid(Sprite)) return sprite_;
    if (type == typeid(Texture)) return texture_;
    return nullptr;
}

}  // namespace engine
