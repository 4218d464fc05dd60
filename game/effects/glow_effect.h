// glowEffect: the glow of one card in the firework win: a halo around the card and, on its child
// "glowEffect_card", the card's face drawn as a particle that stands in for the card while it glows.
#pragma once

#include "game/effects/card_effect_object.h"

namespace solitaire {

class glowEffect : public CardEffectObject {
public:
    static constexpr const char* kCardChild = "glowEffect_card";

    glowEffect();

    void ZStart() override;
    // A child of parent at local position zero and local scale one (so it takes the parent's scale).
    void SetParent(const engine::Ref<engine::Transform>& parent);
    // The picture of the card particle.
    void SetSprite(std::shared_ptr<const engine::Sprite> sprite);
    // From time 0 again, children included.
    void Play();

private:
    engine::Ref<engine::ParticleSystem> _cardParticleSys;
};

}  // namespace solitaire
