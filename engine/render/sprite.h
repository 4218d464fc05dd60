// Sprite: a named rectangle of a texture with a pivot and nine-slice borders. It does not keep its texture
// alive: the atlas or texture asset owns it, and HasTexture() tells whether it is still loaded.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite {
    std::string name;
    std::weak_ptr<Texture> texture;
    Rect rect;                  // pixels in the texture, origin top-left
    Vector2 pivot{0.5f, 0.5f};  // 0..1 of the rect, origin bottom-left
    Vector4 border;             // nine-slice borders in pixels: x left, y bottom, z right, w top
    float pixelsPerUnit = 100.0f;

    bool HasTexture() const { return !texture.expired(); }
    std::shared_ptr<Texture> LockTexture() const { return texture.lock(); }
    // Size in world units (rect size / pixels per unit).
    Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

}  // namespace engine
