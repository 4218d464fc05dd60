/*
 * Each enable, disable or changed value marks layout dirty in UISystem; nothing is recomputed on
 * the spot.
 */
#include "engine/ui/layout_element.h"

#include "engine/ui/ui_system.h"

namespace engine {

void LayoutElement::Changed() {
    UISystem::MarkLayoutDirty();
}

void LayoutElement::OnEnable() {
    UISystem::MarkLayoutDirty();
}

void LayoutElement::OnDisable() {
    UISystem::MarkLayoutDirty();
}

}  // namespace engine
