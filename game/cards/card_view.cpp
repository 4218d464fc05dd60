/*
 * Registers CardView and its parts by name with the engine's component types, so that template
 * fields can be matched to members. Card then gets the view from its object and reads the parts.
 */
#include "game/cards/card_view.h"

#include "engine/assets/component_types.h"

namespace solitaire {

// Each string repeats its member's name; a new part needs both the member and a Field line here.
void CardView::RegisterType() {
    engine::ComponentTypes::Register<CardView>("CardView")
        .Field("tip_spriterenderer", &CardView::tip_spriterenderer)
        .Field("front_transform", &CardView::front_transform)
        .Field("front_spriterenderer", &CardView::front_spriterenderer)
        .Field("num_spriterenderer", &CardView::num_spriterenderer)
        .Field("suit_spriterenderer", &CardView::suit_spriterenderer)
        .Field("bigSuit_spriterenderer", &CardView::bigSuit_spriterenderer)
        .Field("effect_renderer", &CardView::effect_renderer)
        .Field("effect_particlesystem", &CardView::effect_particlesystem)
        .Field("shadow_transform", &CardView::shadow_transform)
        .Field("back_transform", &CardView::back_transform)
        .Field("back_spriterenderer", &CardView::back_spriterenderer);
}

}  // namespace solitaire
