// SpriteRenderer: draws a sprite in world space, centred on the sprite's pivot, tinted by a colour and
// optionally mirrored. In the simple mode it has the sprite's own size (pixels / pixels per unit); in the
// sliced mode it is stretched to `size` keeping the sprite's nine-slice borders.
#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    SpriteDrawMode DrawMode() const { return mode_; }
    void SetDrawMode(SpriteDrawMode mode);
    // World units; used by the sliced mode. Set to the sprite's size when a sprite is first given.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool on);
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool on);

    // The drawn rectangle in the object's local space.
    Rect LocalRect() const;
    void Draw(DrawContext& ctx) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    SpriteDrawMode mode_ = SpriteDrawMode::Simple;
    Vector2 size_{0, 0};
    bool sizeSet_ = false;
    bool flipX_ = false, flipY_ = false;
    std::shared_ptr<Texture> baked_;  // sliced picture at its last pixel size
    uint64_t bakedKey_ = 0;
};

}  // namespace engine
