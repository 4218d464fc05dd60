#include "engine/ui/presentation.h"

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

void InstallPresentation(App& app) {
    app.Service<Input>();
    app.Service<RenderSystem>();
    app.Service<UISystem>();
}

}  // namespace engine
