/*
 * Registers the card view and the clip-event component together, one call per type.
 */
#include "game/desk/table_component_types.h"

#include "app/ui/animation_callback.h"
#include "game/cards/card_view.h"

namespace solitaire {

void RegisterTableComponentTypes() {
    CardView::RegisterType();
    AnimationCallback::RegisterType();
}

}  // namespace solitaire
