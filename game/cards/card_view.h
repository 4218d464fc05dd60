// CardView: the parts of the card template, set in the template by child path: the face (whole, or a
// background with rank, small suit and centre picture), the back, the tip overlay of hint cards, the shadow
// and the suit effect.
#pragma once

#include "engine/core/transform.h"
#include "engine/fx/particle_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class CardView : public Zanvo::ZView {
public:
    engine::Ref<engine::SpriteRenderer> tip_spriterenderer;
    engine::Ref<engine::Transform> front_transform;
    engine::Ref<engine::SpriteRenderer> front_spriterenderer;
    engine::Ref<engine::SpriteRenderer> num_spriterenderer;
    engine::Ref<engine::SpriteRenderer> suit_spriterenderer;
    engine::Ref<engine::SpriteRenderer> bigSuit_spriterenderer;
    engine::Ref<engine::ParticleRenderer> effect_renderer;
    engine::Ref<engine::ParticleSystem> effect_particlesystem;
    engine::Ref<engine::Transform> shadow_transform;
    engine::Ref<engine::Transform> back_transform;
    engine::Ref<engine::SpriteRenderer> back_spriterenderer;

    static void RegisterType();
};

}  // namespace solitaire
