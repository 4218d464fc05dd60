#include "engine/physics/box_collider_2d.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Ref<BoxCollider2D>>& Listed() {
    static std::vector<Ref<BoxCollider2D>> list;
    return list;
}
}  // namespace

void BoxCollider2D::OnEnable() {
    if (listed_) return;
    listed_ = true;
    Listed().push_back(SelfRef<BoxCollider2D>());
}

std::vector<Ref<BoxCollider2D>> BoxCollider2D::Active() {
    auto& list = Listed();
    std::erase_if(list, [](const Ref<BoxCollider2D>& c) {
        if (c && c->IsActiveAndEnabled()) return false;
        if (auto* p = c.Get()) p->listed_ = false;
        return true;
    });
    return list;
}

}  // namespace engine
