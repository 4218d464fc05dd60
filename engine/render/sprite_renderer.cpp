/*
 * Holds the look of one sprite and draws it in one of two ways: straight from the sprite's
 * rectangle in its texture, or from a nine-slice picture baked at the pixel size it covers. The
 * baked picture is kept between draws and made again when its key changes. The setters call
 * MarkChanged only when a value really differs.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/internal/draw_context.h"
#include "engine/render/internal/sprite_baker.h"

namespace engine {

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    // Until SetSize is called, each new sprite brings its own world size; after that the chosen
    // size stays.
    if (sprite_ && !sizeSet_) size_ = sprite_->WorldSize();
    MarkChanged();
}

void SpriteRenderer::SetColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    MarkChanged();
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    MarkChanged();
}

void SpriteRenderer::SetSize(Vector2 size) {
    // Noted even when the size is equal, so that a later SetSprite does not replace it.
    sizeSet_ = true;
    if (size_ == size) return;
    size_ = size;
    MarkChanged();
}

void SpriteRenderer::SetFlipX(bool on) {
    if (flipX_ == on) return;
    flipX_ = on;
    MarkChanged();
}

void SpriteRenderer::SetFlipY(bool on) {
    if (flipY_ == on) return;
    flipY_ = on;
    MarkChanged();
}

Rect SpriteRenderer::LocalRect() const {
    if (!sprite_) return {};
    Vector2 size = mode_ == SpriteDrawMode::Sliced ? size_ : sprite_->WorldSize();
    // The pivot is a fraction of the size and lands on the local origin: pivot 0.5, 0.5 with size
    // 4 by 2 gives -2, -1, 4, 2.
    return {-sprite_->pivot.x * size.x, -sprite_->pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!sprite_) return;
    auto texture = sprite_->LockTexture();
    if (!texture) {
        WarnMissingOnce("Sprite texture of", sprite_->name);
        return;
    }
    auto t = GetTransform();
    if (!t) return;
    const Matrix4x4& m = t->LocalToWorld();
    Rect local = LocalRect();
    // Without borders a nine-slice is a single stretched cell, so nothing needs baking.
    bool plain = mode_ == SpriteDrawMode::Simple || (sprite_->border == Vector4{});
    if (plain) {
        ctx.DrawTexture(texture, sprite_->rect, m, local, color_, flipX_, flipY_);
        return;
    }
    // Sliced: baked at the pixel size it covers, the borders scaled like the sprite's own pixels.
    Vector2 px = ctx.PixelSize(m, local);
    int w = static_cast<int>(std::lround(px.x)), h = static_cast<int>(std::lround(px.y));
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return;
    // Taken from the width and used for all four borders: 2 units at 100 pixels per unit covering
    // 400 pixels give 2, so a border of 10 is baked 20 wide.
    float pixelsPerSpritePixel = local.width > 0 ? px.x / (local.width * sprite_->pixelsPerUnit) : 0;
    // Colour and flips are not part of the key, since they are applied when the baked picture is
    // drawn.
    uint64_t key = (static_cast<uint64_t>(w) << 40) ^ (static_cast<uint64_t>(h) << 20) ^ texture->Serial() ^
                   (texture->PixelsVersion() << 56) ^ reinterpret_cast<uintptr_t>(sprite_.get());
    if (!baked_ || bakedKey_ != key) {
        Vector4 b = sprite_->border;
        float k = pixelsPerSpritePixel;
        baked_ = SpriteBaker::Sliced(*sprite_, w, h, {b.x * k, b.y * k, b.z * k, b.w * k}, true);
        // After a failed bake the key is stored too, but the null baked_ makes the next draw try
        // again.
        bakedKey_ = key;
    }
    if (baked_)
        ctx.DrawTexture(baked_, {0, 0, static_cast<float>(w), static_cast<float>(h)}, m, local, color_,
                        flipX_, flipY_);
}

}  // namespace engine
