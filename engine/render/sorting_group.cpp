#include "engine/render/sorting_group.h"

#include "engine/render/render_system.h"

namespace engine {

void SortingGroup::SetSortingOrder(int order) {
    if (sortingOrder_ == order) return;
    sortingOrder_ = order;
    RenderSystem::Invalidate();
}

void SortingGroup::OnEnable() {
    RenderSystem::Invalidate();
}

void SortingGroup::OnDisable() {
    RenderSystem::Invalidate();
}

}  // namespace engine
