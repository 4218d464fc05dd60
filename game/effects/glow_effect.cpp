/*
 * Attaches a halo to a card, gives its child particle the card's face and restarts the effect.
 */
#include "game/effects/glow_effect.h"

#include "app/ui/tools.h"
#include "engine/core/game_object.h"

namespace solitaire {

glowEffect::glowEffect() : CardEffectObject(Tools::GetAddress("glowEffect", EAsset::Prefab)) {}

void glowEffect::ZStart() {
    CardEffectObject::ZStart();
    if (auto child = _gameobject ? _gameobject->Find(kCardChild) : nullptr)
        _cardParticleSys = child->GetComponent<engine::ParticleSystem>();
}

void glowEffect::SetParent(const engine::Ref<engine::Transform>& parent) {
    // The fixed unit scale keeps repeated moves between cards and the shared parent from
    // compounding, whatever scale the last parent had.
    Attach(parent, {1, 1, 1});
}

void glowEffect::SetSprite(std::shared_ptr<const engine::Sprite> sprite) {
    SetFirstSprite(_cardParticleSys, std::move(sprite));
}

void glowEffect::Play() {
    if (!_particleSys) return;
    _particleSys->Simulate(0, true, true);
    _particleSys->Play(true);
}

}  // namespace solitaire
