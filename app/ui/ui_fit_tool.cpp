/*
 * Sets the adjusted flag before the inherited fitting starts, and registers the type with the
 * inherited settings that templates can fill in.
 */
#include "app/ui/ui_fit_tool.h"

#include "engine/assets/component_types.h"

namespace solitaire {

void UIFitTool::Start() {
    // Comes before the base Start so that it cannot overwrite what OnFitStarted or OnPassDone
    // writes. With requestAdjust off the flag starts true, so code waiting on hasAdjust is not
    // held up.
    _hasAdjust = !requestAdjust;
    ZUIFitTool::Start();
}

void UIFitTool::RegisterType() {
    engine::ComponentTypes::Register<UIFitTool>("UIFitTool")
        .Enum<Side>("fitSide", {"Top", "Right", "Bottom", "Left"}, &UIFitTool::fitSide,
                    [](UIFitTool& t, Side s) { t.fitSide = s; })
        .Property<bool>("_adjustAnchorsMinX", &UIFitTool::_adjustAnchorsMinX,
                        [](UIFitTool& t, const bool& on) { t._adjustAnchorsMinX = on; })
        .Property<bool>("_adjustAnchorsMinY", &UIFitTool::_adjustAnchorsMinY,
                        [](UIFitTool& t, const bool& on) { t._adjustAnchorsMinY = on; })
        .Property<bool>("_adjustAnchorsMaxX", &UIFitTool::_adjustAnchorsMaxX,
                        [](UIFitTool& t, const bool& on) { t._adjustAnchorsMaxX = on; })
        .Property<bool>("_adjustAnchorsMaxY", &UIFitTool::_adjustAnchorsMaxY,
                        [](UIFitTool& t, const bool& on) { t._adjustAnchorsMaxY = on; });
}

}  // namespace solitaire
