/*
 * Registers the tutorial elements' view as the component type GameGuideView.
 */
#include "screens/game_guide_view.h"

#include "engine/assets/component_types.h"

namespace solitaire {

void GameGuideView::RegisterType() {
    engine::ComponentTypes::Register<GameGuideView>("GameGuideView");
}

}  // namespace solitaire
