/*
 * Sizes its own rectangle from the layout's minimum or preferred size. A changed fit mode or an
 * enable marks the layout dirty, and the layout pass then calls SetLayoutHorizontal and
 * SetLayoutVertical, which share one routine that works on axis 0 or 1. The horizontal call has to
 * come first, as it resets the tracker that both axes add to.
 */
#include "app/ui/limit_content_size_fitter.h"

#include <algorithm>

#include "engine/assets/component_types.h"
#include "engine/ui/ui_system.h"

namespace solitaire {

void LimitContentSizeFitter::horizontalFit(FitMode mode) {
    if (m_HorizontalFit == mode) return;
    m_HorizontalFit = mode;
    SetDirty();
}

void LimitContentSizeFitter::verticalFit(FitMode mode) {
    if (m_VerticalFit == mode) return;
    m_VerticalFit = mode;
    SetDirty();
}

void LimitContentSizeFitter::OnEnable() {
    SetDirty();
}

void LimitContentSizeFitter::OnDisable() {
    m_Tracker.Clear();
    // Marked directly and not through SetDirty, which does nothing for a component that is no
    // longer active and enabled.
    engine::UISystem::MarkLayoutDirty();
}

void LimitContentSizeFitter::SetDirty() {
    if (IsActiveAndEnabled()) engine::UISystem::MarkLayoutDirty();
}

void LimitContentSizeFitter::SetLayoutHorizontal() {
    // Drops what the previous pass drove on both axes; the vertical call must not clear again, or
    // the width just added would be lost.
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(0);
}

void LimitContentSizeFitter::SetLayoutVertical() {
    HandleSelfFittingAlongAxis(1);
}

void LimitContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    if (!m_Rect) m_Rect = GetTransform().As<engine::RectTransform>();
    if (!m_Rect) return;
    const FitMode mode = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    // Leaves before the tracker is touched, so an unconstrained axis is not driven and keeps its
    // size.
    if (mode == FitMode::Unconstrained) return;
    m_Tracker.Add(m_Rect,
                  axis == 0 ? engine::DrivenProperties::SizeDeltaX : engine::DrivenProperties::SizeDeltaY);
    float size = mode == FitMode::MinSize ? engine::LayoutUtility::GetMinSize(*m_Rect, axis)
                                          : engine::LayoutUtility::GetPreferredSize(*m_Rect, axis);
    // With a range of (100, 300), a size of 500 becomes 300 and one of 40 becomes 100. The default
    // range (0, 0) would hold a limited axis at 0, so the template has to set it.
    const bool limit = axis == 0 ? limitWidth : limitHeight;
    const engine::Vector2 range = axis == 0 ? minMaxWidth : minMaxHeight;
    // A range given the wrong way round reads as its maximum.
    if (limit) size = std::min(std::max(size, range.x), range.y);
    m_Rect->SetSizeWithCurrentAnchors(
        axis == 0 ? engine::RectTransform::Axis::Horizontal : engine::RectTransform::Axis::Vertical, size);
}

void LimitContentSizeFitter::RegisterType() {
    // The names stand in the order of the FitMode values 0, 1 and 2.
    const std::vector<std::string> fits = {"Unconstrained", "MinSize", "PreferredSize"};
    engine::ComponentTypes::Register<LimitContentSizeFitter>("LimitContentSizeFitter")
        .Field("limitWidth", &LimitContentSizeFitter::limitWidth)
        .Field("limitHeight", &LimitContentSizeFitter::limitHeight)
        .Field("minMaxWidth", &LimitContentSizeFitter::minMaxWidth)
        .Field("minMaxHeight", &LimitContentSizeFitter::minMaxHeight)
        .Enum<FitMode>(
            "horizontalFit", fits, [](const LimitContentSizeFitter& f) { return f.horizontalFit(); },
            [](LimitContentSizeFitter& f, FitMode m) { f.horizontalFit(m); })
        .Enum<FitMode>(
            "verticalFit", fits, [](const LimitContentSizeFitter& f) { return f.verticalFit(); },
            [](LimitContentSizeFitter& f, FitMode m) { f.verticalFit(m); });
}

}  // namespace solitaire
