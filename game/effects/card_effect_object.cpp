/*
 * Drives the root particle system of an asynchronously loaded object. ZStart caches that system,
 * and the null checks elsewhere drop calls made earlier; they are not queued for later.
 */
#include "game/effects/card_effect_object.h"

#include "engine/core/game_object.h"
#include "framework/core/z_tools.h"

namespace solitaire {

void CardEffectObject::ZStart() {
    ZASyncGameObject::ZStart();
    if (_gameobject) _particleSys = _gameobject->GetComponent<engine::ParticleSystem>();
}

void CardEffectObject::Play() {
    if (_particleSys) _particleSys->Play(true);
}

void CardEffectObject::Stop() {
    if (_particleSys) _particleSys->Stop(true);
}

void CardEffectObject::Attach(const engine::Ref<engine::Transform>& parent, engine::Vector3 localScale) {
    if (!_gameobject || !_transform || !parent) return;
    auto parentObject = parent->GetGameObject();
    _gameobject->SetParent(parentObject, false);
    // Position and scale are set after the reparenting because both are relative to the new
    // parent.
    _transform->SetLocalPosition({0, 0, 0});
    _transform->SetLocalScale(localScale);
    // The cameras that see the parent draw the effect too.
    if (_gameobject->Layer() != parentObject->Layer())
        Zanvo::ZTools::SetLayer(_gameobject, parentObject->Layer(), true);
}

void CardEffectObject::SetFirstSprite(const engine::Ref<engine::ParticleSystem>& system,
                                      std::shared_ptr<const engine::Sprite> sprite) {
    // Slot 0 is overwritten on each call, so a reused effect shows the latest picture.
    if (system) system->GetTextureSheet().SetSprite(0, std::move(sprite));
}

}  // namespace solitaire
