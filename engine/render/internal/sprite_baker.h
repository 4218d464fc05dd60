// SpriteBaker: pictures made once from a sprite at a given pixel size, for drawings that would otherwise be
// built from many pieces every frame (the software renderer is slow at that).
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteBaker {
public:
    // Nine-slice: the corners keep the given pixel borders (x left, y bottom, z right, w top; shrunk together
    // when they do not fit), the edges and the centre stretch. Null when the sprite has no texture.
    static std::shared_ptr<Texture> Sliced(const Sprite& sprite, int width, int height, Vector4 borders,
                                           bool fillCenter);
    // The sprite's pixels stretched to width x height.
    static std::shared_ptr<Texture> Scaled(const Sprite& sprite, int width, int height);
};

}  // namespace engine
