/*
 * Stores a group's alpha and input switches and reports real changes. Alpha affects only the
 * picture, so it just invalidates the rendering; the other switches, enabling and disabling go
 * through Changed, which also marks the selectables dirty because they may start or stop reacting.
 */
#include "engine/ui/canvas_group.h"

#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

void CanvasGroup::Changed() {
    RenderSystem::Invalidate();
    UISystem::MarkSelectablesDirty();
}

void CanvasGroup::SetAlpha(float alpha) {
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    RenderSystem::Invalidate();
}

void CanvasGroup::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (blocksRaycasts_ == on) return;
    blocksRaycasts_ = on;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (ignoreParentGroups_ == on) return;
    ignoreParentGroups_ = on;
    Changed();
}

void CanvasGroup::OnEnable() {
    Changed();
}

void CanvasGroup::OnDisable() {
    Changed();
}

}  // namespace engine
