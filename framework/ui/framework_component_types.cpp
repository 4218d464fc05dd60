/*
 * Enters the framework's components in the engine's component table under the names that object
 * templates use, together with the one field, fitSide, that a template can set by name.
 */
#include "framework/ui/framework_component_types.h"

#include <mutex>

#include "engine/assets/component_types.h"
#include "engine/fx/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "framework/entry/z_entry.h"
#include "framework/objects/z_sprite_atlas_collector.h"
#include "framework/ui/z_event_trigger_listener.h"
#include "framework/ui/z_ui_fit_tool.h"
#include "framework/ui/z_view.h"

namespace Zanvo {

void RegisterFrameworkComponentTypes() {
    static std::once_flag once;
    // A second call returns at once, and a call from another thread waits until the first has
    // finished. If a registration throws, the flag stays unset and the next call runs the whole
    // list again.
    std::call_once(once, [] {
        using engine::ComponentTypes;
        ComponentTypes::Register<ZSpriteAtlasCollector>("ZSpriteAtlasCollector");

        ComponentTypes::Register<ZView>("ZView");
        ComponentTypes::Register<ZViewMarker>("ZViewMarker");
        ComponentTypes::Register<ZEventTriggerListener>("ZEventTriggerListener");

        // The listed fields, the side by name.
        ComponentTypes::Register<ZUIFitTool>("ZUIFitTool")
            .Enum<ZUIFitTool::Side>("fitSide", {"Top", "Right", "Bottom", "Left"}, &ZUIFitTool::fitSide,
                                    [](ZUIFitTool& t, ZUIFitTool::Side side) { t.fitSide = side; });

        ComponentTypes::Register<ZEntry>("ZEntry");
    });
}

}  // namespace Zanvo
