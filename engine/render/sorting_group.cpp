/*
 * Enabling or disabling a group moves a shared stamp, by which kept group chains can be told
 * stale; a new order only invalidates the frame, as membership stays the same.
 */
#include "engine/render/sorting_group.h"

#include "engine/render/render_system.h"

namespace engine {
namespace {
uint64_t gStamp = 1;
}  // namespace

uint64_t SortingGroup::Stamp() {
    return gStamp;
}

void SortingGroup::SetSortingOrder(int order) {
    if (sortingOrder_ == order) return;
    sortingOrder_ = order;
    RenderSystem::Invalidate();
}

void SortingGroup::OnEnable() {
    ++gStamp;
    RenderSystem::Invalidate();
}

void SortingGroup::OnDisable() {
    ++gStamp;
    RenderSystem::Invalidate();
}

}  // namespace engine
