/*
 * Draws a sprite's pixels into a new surface in memory, either as a nine-slice with borders of a
 * given size or as one plain stretch, and wraps the result in a texture. Both methods hold the
 * sprite's texture while they read its surface, then hand the new surface to Texture::FromSurface,
 * which takes it over. A missing texture, a size of zero or less, or a failed allocation gives
 * null.
 */
#include "engine/render/internal/sprite_baker.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Starts fully transparent, so a centre cell that is left out stays see-through.
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

void Stretch(SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, SDL_Rect to) {
    // A border of zero gives cells without width or height; they are passed over here.
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
    if (from.w == to.w && from.h == to.h) {
        // Blending is off so that the source alpha is copied as it is, not mixed with the
        // transparent target.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(src, &from, dst, &to);
        return;
    }
    SDL_SoftStretchLinear(src, &from, dst, &to);
}

}  // namespace

std::shared_ptr<Texture> SpriteBaker::Sliced(const Sprite& sprite, int width, int height, Vector4 b,
                                             bool fillCenter) {
    auto texture = sprite.LockTexture();
    if (!texture || !texture->Surface() || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* src = texture->Surface();
    SDL_Surface* dst = NewSurface(width, height);
    if (!dst) return nullptr;
    auto px = [](float v) { return static_cast<int>(std::lround(std::max(0.0f, v))); };
    int sx = px(sprite.rect.x), sy = px(sprite.rect.y), sw = px(sprite.rect.width),
        sh = px(sprite.rect.height);
    // In a border, x is left, y bottom, z right and w top. Left and top are clamped first and the
    // others get what remains, so the cuts never cross: with sw 10 and borders of 8 and 6, sl is 8
    // and sr is 2.
    int sl = std::min(px(sprite.border.x), sw), sr = std::min(px(sprite.border.z), sw - sl);
    int st = std::min(px(sprite.border.w), sh), sb = std::min(px(sprite.border.y), sh - st);
    float l = std::max(0.0f, b.x), r = std::max(0.0f, b.z), t = std::max(0.0f, b.w), bt = std::max(0.0f, b.y);
    // Borders too wide for the target shrink in proportion: at width 30, 40 and 20 get k 0.5 and
    // become 20 and 10.
    if (l + r > width) {
        float k = width / (l + r);
        l *= k, r *= k;
    }
    if (t + bt > height) {
        float k = height / (t + bt);
        t *= k, bt *= k;
    }
    int dl = px(l), dr = px(r), dt = px(t), db = px(bt);
    // Four cut lines on each axis bound three cells; cell i runs from entry i to entry i + 1.
    int srcX[4] = {sx, sx + sl, sx + sw - sr, sx + sw};
    int srcY[4] = {sy, sy + st, sy + sh - sb, sy + sh};
    int dstX[4] = {0, dl, width - dr, width};
    int dstY[4] = {0, dt, height - db, height};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            Stretch(src, {srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]}, dst,
                    {dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]});
        }
    return Texture::FromSurface(dst, sprite.name + "#sliced");
}

std::shared_ptr<Texture> SpriteBaker::Scaled(const Sprite& sprite, int width, int height) {
    auto texture = sprite.LockTexture();
    if (!texture || !texture->Surface() || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* dst = NewSurface(width, height);
    if (!dst) return nullptr;
    auto px = [](float v) { return static_cast<int>(std::lround(std::max(0.0f, v))); };
    Stretch(texture->Surface(),
            {px(sprite.rect.x), px(sprite.rect.y), px(sprite.rect.width), px(sprite.rect.height)}, dst,
            {0, 0, width, height});
    return Texture::FromSurface(dst, sprite.name + "#scaled");
}

}  // namespace engine
