// ParticleRenderer: draws the particles of the ParticleSystem on its object, each centred on its position,
// showing its texture-sheet sprite with the sprite's proportions, its longer side the particle's size (or a
// plain square of that size without one), tinted by its colour. A particle system adds one to its object when
// it wakes.
#pragma once

#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace engine {

class ParticleSystem;

class ParticleRenderer : public Renderer {
public:
    ParticleRenderer() = default;
    // A copy finds its own object's system.
    ParticleRenderer(const ParticleRenderer& other) : Renderer(other) {}

    void Draw(DrawContext& ctx) override;
    // Particles move every frame they live: the drawing changes whenever there were any to draw.
    void LateUpdate() override;

private:
    // The system on this object, looked up once (again only after it is gone).
    ParticleSystem* System();

    Ref<ParticleSystem> system_;
    bool drewLast_ = false;
};

}  // namespace engine
