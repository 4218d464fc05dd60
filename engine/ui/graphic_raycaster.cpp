/*
 * Invalidates the render system whenever the raycaster is enabled or disabled.
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/render/render_system.h"

namespace engine {

void GraphicRaycaster::OnEnable() {
    RenderSystem::Invalidate();
}

void GraphicRaycaster::OnDisable() {
    RenderSystem::Invalidate();
}

}  // namespace engine
