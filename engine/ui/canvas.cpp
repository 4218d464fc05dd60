/*
 * Holds the settings that place and order a canvas, and hands the drawing itself to the current
 * UISystem. The setters here return early on an unchanged value and otherwise invalidate the
 * rendering; a new scale factor also dirties the layout, because it changes the canvas size in
 * units.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/render/internal/draw_context.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::Awake() {
    auto go = GetGameObject();
    // GetRectTransform depends on the object's transform being a RectTransform, so one is added
    // when that cast fails.
    if (go && !go->GetTransform().As<RectTransform>()) go->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UISystem::Register(SelfRef<Canvas>());
}

void Canvas::OnDisable() {
    RenderSystem::Invalidate();
    UISystem::MarkLayoutDirty();
}

void Canvas::SetRenderMode(RenderMode mode) {
    if (renderMode_ == mode) return;
    renderMode_ = mode;
    RenderSystem::Invalidate();
}

void Canvas::SetWorldCamera(const Ref<Camera>& camera) {
    // References that compare equal but differ in whether they point to a live camera still count
    // as a change.
    if (worldCamera_ == camera && static_cast<bool>(worldCamera_) == static_cast<bool>(camera)) return;
    worldCamera_ = camera;
    RenderSystem::Invalidate();
}

void Canvas::SetPlaneDistance(float d) {
    if (planeDistance_ == d) return;
    planeDistance_ = d;
    RenderSystem::Invalidate();
}

void Canvas::SetSortingOrder(int order) {
    if (sortingOrder_ == order) return;
    sortingOrder_ = order;
    RenderSystem::Invalidate();
}

void Canvas::SetOverrideSorting(bool on) {
    if (overrideSorting_ == on) return;
    overrideSorting_ = on;
    RenderSystem::Invalidate();
}

void Canvas::SetScaleFactor(float s) {
    if (scaleFactor_ == s) return;
    scaleFactor_ = s;
    UISystem::MarkLayoutDirty();
    RenderSystem::Invalidate();
}

bool Canvas::IsRootCanvas() const {
    auto go = GetGameObject();
    // The walk starts at the parent, so this canvas's own enabled state plays no part.
    for (auto p = go ? go->Parent() : Ref<GameObject>(); p; p = p->Parent())
        if (auto c = p->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

Ref<Canvas> Canvas::RootCanvas() const {
    Ref<Canvas> root = const_cast<Canvas*>(this)->SelfRef<Canvas>();
    auto go = GetGameObject();
    // There is no early exit: each enabled canvas higher up replaces the last. With A above B
    // above C and A disabled, C gets B.
    for (auto p = go ? go->Parent() : Ref<GameObject>(); p; p = p->Parent())
        if (auto c = p->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

Camera* Canvas::DrawingCamera() const {
    // World-space canvases get null here too.
    return renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
}

Ref<RectTransform> Canvas::GetRectTransform() const {
    return GetTransform().As<RectTransform>();
}

void Canvas::Draw(DrawContext& ctx) {
    if (auto* ui = UISystem::Current()) ui->DrawCanvas(*this, ctx);
}

std::string Canvas::DrawName() const {
    auto go = GetGameObject();
    return "Canvas on " + (go ? go->Path() : std::string("?"));
}

}  // namespace engine
