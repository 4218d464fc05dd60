#include "engine/fx/particle_renderer.h"

#include "engine/core/game_object.h"
#include "engine/fx/particle_system.h"
#include "engine/render/internal/draw_context.h"

namespace engine {

void ParticleRenderer::LateUpdate() {
    auto system = GetComponent<ParticleSystem>();
    bool any = system && system->ParticleCount() > 0;
    if (any || drewLast_) MarkChanged();
    drewLast_ = any;
}

void ParticleRenderer::Draw(DrawContext& ctx) {
    auto system = GetComponent<ParticleSystem>();
    if (!system) return;
    const TextureSheet& sheet = system->GetTextureSheet();
    const Rect unit{-0.5f, -0.5f, 1, 1};
    for (const Particle& p : system->Particles()) {
        if (p.size <= 0) continue;
        Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Identity(), {p.size, p.size, 1});
        auto sprite = sheet.enabled ? sheet.GetSprite(p.spriteSlot) : nullptr;
        auto texture = sprite ? sprite->LockTexture() : nullptr;
        if (texture)
            ctx.DrawTexture(texture, sprite->rect, m, unit, p.color);
        else
            ctx.FillRect(m, unit, p.color);
    }
}

}  // namespace engine
