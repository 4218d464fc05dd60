/*
 * Keeps a per-app list that OnEnable adds to and Active sweeps: disabled or destroyed colliders
 * stay listed until the next call of Active, which then returns a copy.
 */
#include "engine/physics/box_collider_2d.h"

#include <algorithm>

#include "engine/app/app.h"

namespace engine {
namespace {
// The enabled colliders of one app (an app service).
struct Colliders {
    std::vector<Ref<BoxCollider2D>> list;
};
}  // namespace

void BoxCollider2D::OnEnable() {
    auto* colliders = App::CurrentService<Colliders>();
    if (listed_ || !colliders) return;
    listed_ = true;
    colliders->list.push_back(SelfRef<BoxCollider2D>());
}

std::vector<Ref<BoxCollider2D>> BoxCollider2D::Active() {
    auto* colliders = App::CurrentService<Colliders>();
    if (!colliders) return {};
    auto& list = colliders->list;
    std::erase_if(list, [](const Ref<BoxCollider2D>& c) {
        if (c && c->IsActiveAndEnabled()) return false;
        // Lets the next OnEnable list it again. Until this sweep the flag stops a disable and
        // re-enable from adding a duplicate.
        if (auto* p = c.Get()) p->listed_ = false;
        return true;
    });
    return list;
}

}  // namespace engine
