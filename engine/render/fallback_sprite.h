// The picture drawn where a named picture is missing: a light grey card-coloured square with a dark frame,
// clearly a placeholder, the same sprite for the whole run. Its nine-slice borders keep the frame thin when
// it is stretched to a renderer's size.
#pragma once

#include <memory>

#include "engine/render/sprite.h"

namespace engine {

std::shared_ptr<Sprite> FallbackSprite();

}  // namespace engine
