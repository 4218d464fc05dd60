#include "engine/fx/particle_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/fx/particle_system.h"
#include "engine/render/internal/draw_context.h"

namespace engine {
namespace {

// Tints in 32 steps a channel and sizes in 16 steps an octave: particles that fade and shrink together
// share their scaled and tinted pictures in the renderer's cache instead of each making its own every
// frame, with no step the eye can see.
Color Quantized(Color c) {
    auto q = [](float v) { return std::round(Clamp01(v) * 32) / 32; };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

float Quantized(float size) {
    return std::exp2(std::round(std::log2(size) * 16) / 16);
}

}  // namespace

ParticleSystem* ParticleRenderer::System() {
    ParticleSystem* system = system_.Get();
    if (!system) {
        system_ = GetComponent<ParticleSystem>();
        system = system_.Get();
    }
    return system;
}

void ParticleRenderer::LateUpdate() {
    ParticleSystem* system = System();
    bool any = system && system->ParticleCount() > 0;
    if (any || drewLast_) MarkChanged();
    drewLast_ = any;
}

void ParticleRenderer::Draw(DrawContext& ctx) {
    ParticleSystem* system = System();
    if (!system) return;
    const TextureSheet& sheet = system->GetTextureSheet();
    const Rect unit{-0.5f, -0.5f, 1, 1};
    for (const Particle& p : system->Particles()) {
        if (p.size <= 0) continue;
        auto sprite = sheet.enabled ? sheet.GetSprite(p.spriteSlot) : nullptr;
        auto texture = sprite ? sprite->LockTexture() : nullptr;
        float w = Quantized(p.size), h = w;
        if (texture && sprite->rect.width > 0 && sprite->rect.height > 0) {
            const float aspect = sprite->rect.width / sprite->rect.height;
            if (aspect < 1)
                w *= aspect;
            else
                h /= aspect;
        }
        Matrix4x4 m = Matrix4x4::TRS(system->WorldPosition(p), Quaternion::Identity(), {w, h, 1});
        const Color color = Quantized(p.color);
        if (color.a <= 0) continue;
        if (texture)
            ctx.DrawTexture(texture, sprite->rect, m, unit, color);
        else
            ctx.FillRect(m, unit, color);
    }
}

}  // namespace engine
