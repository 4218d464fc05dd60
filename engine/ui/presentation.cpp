#include "engine/ui/presentation.h"

#include "engine/anim/animation_registry.h"
#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

void InstallPresentation(App& app) {
    app.Service<Input>();
    app.Service<RenderSystem>();
    app.Service<UISystem>();
    // Alpha curves of animation clips fade a canvas group before a lone graphic.
    AnimationRegistry::RegisterAlpha<CanvasGroup>();
    AnimationRegistry::RegisterAlpha<Graphic>();
}

}  // namespace engine
