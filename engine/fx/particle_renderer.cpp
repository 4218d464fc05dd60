#include "engine/fx/particle_renderer.h"

#include "engine/core/game_object.h"
#include "engine/fx/particle_system.h"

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
        auto sprite = sheet.enabled ? sheet.GetSprite(p.spriteSlot) : nullptr;
        auto texture = sprite ? sprite->LockTexture() : nullptr;
        float w = p.size, h = p.size;
        if (texture && sprite->rect.width > 0 && sprite->rect.height > 0) {
            const float aspect = sprite->rect.width / sprite->rect.height;
            if (aspect < 1)
                w *= aspect;
            else
                h /= aspect;
        }
        Matrix4x4 m = Matrix4x4::TRS(system->WorldPosition(p), Quaternion::Identity(), {w, h, 1});
        if (texture)
            ctx.DrawTexture(texture, sprite->rect, m, unit, p.color);
        else
            ctx.FillRect(m, unit, p.color);
    }
}

}  // namespace engine
