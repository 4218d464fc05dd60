/*
 * Extends the base button's state change to further graphics, taking the colour from the same
 * colour block and passing over entries of graphicList that are empty.
 */
#include "app/ui/ex_button.h"

#include "engine/assets/component_types.h"

namespace solitaire {

void ExButton::DoStateTransition(engine::SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    const auto& colors = Colors();
    const engine::Color target = colors.For(state);
    for (auto& graphic : graphicList)
        if (graphic) graphic->CrossFadeColor(target, colors.fadeDuration, true, true);
}

void ExButton::RegisterType() {
    engine::ComponentTypes::Register<ExButton>("ExButton").Inherit<engine::Button>("Button");
}

}  // namespace solitaire
