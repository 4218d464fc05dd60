/*
 * Places, scales and restarts one card's particle burst; moving, scaling and playing do nothing
 * while the transform or particle system is null.
 */
#include "game/effects/firework_effect.h"

namespace solitaire {

FireworkEffect::FireworkEffect(std::string address) : CardEffectObject(std::move(address)) {}

void FireworkEffect::SetPosition(engine::Vector2 pos) {
    if (_transform) _transform->SetPosition({pos.x, pos.y, 0});
}

void FireworkEffect::SetParent(const engine::Ref<engine::Transform>& parent) {
    if (parent) Attach(parent, parent->LocalScale());
}

void FireworkEffect::SetScale(float scale) {
    // Calls compound: two of 1.3 give 1.69, unless SetParent resets the scale between them.
    if (_transform) _transform->SetLocalScale(_transform->LocalScale() * scale);
}

void FireworkEffect::Play() {
    if (!_particleSys) return;
    _particleSys->Simulate(0, true, true);
    _particleSys->Play(true);
}

}  // namespace solitaire
