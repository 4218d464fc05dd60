// FireworkEffect: the burst of one card in the firework win, made from one of the firework templates.
#pragma once

#include <string>

#include "game/effects/card_effect_object.h"

namespace solitaire {

class FireworkEffect : public CardEffectObject {
public:
    explicit FireworkEffect(std::string address);

    // World position (pos.x, pos.y, 0).
    void SetPosition(engine::Vector2 pos);
    // A child of parent at local position zero, with the parent's local scale as its own.
    void SetParent(const engine::Ref<engine::Transform>& parent);
    // Multiplies the local scale.
    void SetScale(float scale);
    // From time 0 again, children included.
    void Play();
};

}  // namespace solitaire
