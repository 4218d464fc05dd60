/*
 * Switching a mask on or off invalidates rendering, because the clipping changes.
 */
#include "engine/ui/rect_mask.h"

#include "engine/render/render_system.h"

namespace engine {

void RectMask::OnEnable() {
    RenderSystem::Invalidate();
}

void RectMask::OnDisable() {
    RenderSystem::Invalidate();
}

}  // namespace engine
