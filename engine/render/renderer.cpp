/*
 * Carries a renderer's changes to the render system: a new order or a subclass's MarkChanged bumps
 * the renderer's version and invalidates the frame, enabling registers it, and disabling only
 * invalidates.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"

namespace engine {

void Renderer::SetSortingOrder(int order) {
    // Setting the same order again leaves the version alone, so it causes no redraw.
    if (sortingOrder_ == order) return;
    sortingOrder_ = order;
    MarkChanged();
}

int Renderer::Layer() const {
    auto go = GetGameObject();
    return go ? go->Layer() : 0;
}

std::string Renderer::DrawName() const {
    auto go = GetGameObject();
    return TypeName() + " on " + (go ? go->Path() : std::string("?"));
}

Vector3 Renderer::SortPosition() const {
    auto t = GetTransform();
    return t ? t->Position() : Vector3{};
}

void Renderer::MarkChanged() {
    ++version_;
    RenderSystem::Invalidate();
}

void Renderer::OnEnable() {
    RenderSystem::Register(SelfRef<Renderer>());
}

void Renderer::OnDisable() {
    RenderSystem::Invalidate();
}

}  // namespace engine
