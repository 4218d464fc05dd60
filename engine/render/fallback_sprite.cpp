/*
 * Paints a small framed square on the first call and returns the same sprite from then on.
 */
#include "engine/render/fallback_sprite.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr int kSize = 16, kFrame = 2;

std::shared_ptr<Texture> MakePicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 110, 110, 118, 255));
    SDL_Rect inside{kFrame, kFrame, kSize - 2 * kFrame, kSize - 2 * kFrame};
    SDL_FillRect(s, &inside, SDL_MapRGBA(s->format, 222, 222, 226, 255));
    return Texture::FromSurface(s, "fallback");
}

}  // namespace

// If the surface cannot be created, the sprite is still returned, with a null texture.
std::shared_ptr<Sprite> FallbackSprite() {
    // Never destroyed: a texture must not be torn down during static destruction.
    static auto* texture = new std::shared_ptr<Texture>(MakePicture());
    static auto* sprite = new std::shared_ptr<Sprite>([] {
        auto s = std::make_shared<Sprite>();
        s->name = "fallback";
        s->texture = *texture;
        s->rect = {0, 0, kSize, kSize};
        // The border is 4 pixels, twice the painted frame, so a strip of the light inside stays
        // with each corner.
        s->border = {2 * kFrame, 2 * kFrame, 2 * kFrame, 2 * kFrame};
        s->pixelsPerUnit = 200;
        return s;
    }());
    return *sprite;
}

}  // namespace engine
