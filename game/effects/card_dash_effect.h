// CardDashEffect: the trail of one card in the dash win: particles showing the card's face, left behind
// as the card flies. It is made under the dash's parent object and belongs to one card code.
#pragma once

#include <cstdint>

#include "game/effects/card_effect_object.h"

namespace solitaire {

class CardDashEffect : public CardEffectObject {
public:
    CardDashEffect(int32_t code, const engine::Ref<engine::Transform>& under);

    // A child of parent at local position zero, with the parent's local scale as its own.
    void SetParent(const engine::Ref<engine::Transform>& parent);
    // The particles show this picture.
    void SetSprite(std::shared_ptr<const engine::Sprite> sprite);

    int32_t code = 0;
};

}  // namespace solitaire
