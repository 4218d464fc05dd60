// ExButton: a button that also cross-fades a list of further graphics to the colour of its visual state, so
// that a caption or an icon dims with the button when it is disabled.
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace solitaire {

class ExButton : public engine::Button {
public:
    // Set on the template.
    std::vector<engine::Ref<engine::Graphic>> graphicList;

    ENGINE_FIELDS(graphicList)

    static void RegisterType();

protected:
    // The button's own transition first; then every listed graphic fades to the state's colour of the
    // colour block, over its fade duration even for an instant change, alpha included, without the
    // multiplier.
    void DoStateTransition(engine::SelectionState state, bool instant) override;
};

}  // namespace solitaire
