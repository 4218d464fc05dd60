/*
 * Resizes the object's own rectangle during layout, one axis at a time. SetLayoutHorizontal has to
 * run before SetLayoutVertical, because it clears the tracker to which both axes then add their
 * entries; calling it second would drop the vertical entry. Changed settings only mark the layout
 * dirty.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/ui_system.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (fit_[0] == m) return;
    fit_[0] = m;
    UISystem::MarkLayoutDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (fit_[1] == m) return;
    fit_[1] = m;
    UISystem::MarkLayoutDirty();
}

void ContentSizeFitter::OnEnable() {
    UISystem::MarkLayoutDirty();
}

void ContentSizeFitter::OnDisable() {
    // A disabled fitter gives up its hold on the size properties.
    tracker_.Clear();
    UISystem::MarkLayoutDirty();
}

void ContentSizeFitter::SetLayoutHorizontal() {
    tracker_.Clear();
    Fit(0);
}

void ContentSizeFitter::SetLayoutVertical() {
    Fit(1);
}

void ContentSizeFitter::Fit(int axis) {
    auto rt = GetTransform().As<RectTransform>();
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    // Only a fitted axis is recorded as driven; an unconstrained one keeps its size.
    tracker_.Add(rt, axis == 0 ? DrivenProperties::SizeDeltaX : DrivenProperties::SizeDeltaY);
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

}  // namespace engine
