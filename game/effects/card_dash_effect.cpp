/*
 * Ties a trail to one card code and passes placement and picture on to the base class helpers.
 */
#include "game/effects/card_dash_effect.h"

#include "app/ui/tools.h"

namespace solitaire {

CardDashEffect::CardDashEffect(int32_t code_, const engine::Ref<engine::Transform>& under)
    : CardEffectObject(Tools::GetAddress("cardDashEffect", EAsset::Prefab), under), code(code_) {}

void CardDashEffect::SetParent(const engine::Ref<engine::Transform>& parent) {
    // The scale compounds: under a card scaled 0.5 the trail shows at 0.25.
    if (parent) Attach(parent, parent->LocalScale());
}

void CardDashEffect::SetSprite(std::shared_ptr<const engine::Sprite> sprite) {
    SetFirstSprite(_particleSys, std::move(sprite));
}

}  // namespace solitaire
