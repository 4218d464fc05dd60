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
    std::call_once(once, [] {
        using engine::ComponentTypes;
        using Collector = ZSpriteAtlasCollector;
        ComponentTypes::Register<Collector>("ZSpriteAtlasCollector")
            .Field("spriteAtlas", &Collector::spriteAtlas)
            .Field("includeChildren", &Collector::includeChildren)
            .Field("forceDirty", &Collector::forceDirty)
            .Field("spRenderers", &Collector::spRenderers)
            .Field("spriteRendererSpriteNames", &Collector::spriteRendererSpriteNames)
            .Field("images", &Collector::images)
            .Field("imageSpriteNames", &Collector::imageSpriteNames)
            .Field("selectables", &Collector::selectables)
            .Field("selectableSpriteNames", &Collector::selectableSpriteNames)
            .Field("particleSystems", &Collector::particleSystems)
            .Field("particleSystemSpriteNames", &Collector::particleSystemSpriteNames);

        ComponentTypes::Register<ZView>("ZView");
        ComponentTypes::Register<ZViewMarker>("ZViewMarker")
            .Field("className", &ZViewMarker::className)
            .Field("selComponents", &ZViewMarker::selComponents)
            .Field("includeChildren", &ZViewMarker::includeChildren)
            .Field("fieldNameList", &ZViewMarker::fieldNameList)
            .Field("fieldValueList", &ZViewMarker::fieldValueList);
        ComponentTypes::Register<ZEventTriggerListener>("ZEventTriggerListener");

        ComponentTypes::Register<ZUIFitTool>("ZUIFitTool")
            .Enum<ZUIFitTool::Side>("fitSide", {"Top", "Right", "Bottom", "Left"},
                                    [](ZUIFitTool& t, ZUIFitTool::Side side) { t.fitSide = side; })
            .Field("_adjustAnchorsMinX", &ZUIFitTool::_adjustAnchorsMinX)
            .Field("_adjustAnchorsMinY", &ZUIFitTool::_adjustAnchorsMinY)
            .Field("_adjustAnchorsMaxX", &ZUIFitTool::_adjustAnchorsMaxX)
            .Field("_adjustAnchorsMaxY", &ZUIFitTool::_adjustAnchorsMaxY);

        auto entry = ComponentTypes::Register<ZEntry>("ZEntry");
        ZEntry::TemplateFields(entry);
    });
}

}  // namespace Zanvo
