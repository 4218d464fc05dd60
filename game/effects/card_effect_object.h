// CardEffectObject: the common part of the win animations' particle effects: an object instantiated
// asynchronously from an effect template, whose root particle system is taken once the object is ready.
// Until then every operation does nothing.
#pragma once

#include <string>

#include "engine/fx/particle_system.h"
#include "framework/objects/z_async_game_object.h"

namespace solitaire {

class CardEffectObject : public Zanvo::ZASyncGameObject {
public:
    explicit CardEffectObject(std::string address, const engine::Ref<engine::Transform>& parent = nullptr)
        : ZASyncGameObject(std::move(address), parent) {}

    void ZStart() override;

    // Plays the particle systems of the object from the start of their cycle.
    void Play();
    // Stops emitting, children included; what was emitted lives out its life.
    void Stop();
    bool exists() const { return static_cast<bool>(_particleSys); }
    const engine::Ref<engine::ParticleSystem>& particleSys() const { return _particleSys; }

protected:
    // A child of parent at local position zero with the given local scale, drawn by the parent's cameras.
    void Attach(const engine::Ref<engine::Transform>& parent, engine::Vector3 localScale);
    // The first texture-sheet sprite of a particle system of the object.
    static void SetFirstSprite(const engine::Ref<engine::ParticleSystem>& system,
                               std::shared_ptr<const engine::Sprite> sprite);

    engine::Ref<engine::ParticleSystem> _particleSys;
};

}  // namespace solitaire
