/*
 * Measures the children of a group and then places them, one axis at a time. The horizontal input
 * step collects the children that take part, and the later steps reuse that list, so it has to run
 * first. CalcAlongAxis sums the children's sizes into totals, which a parent group can read
 * through the LayoutSource getters and which SetChildrenAlongAxis uses to share out the group's
 * actual size. Placement on an axis therefore needs that axis measured beforehand. Setters only
 * mark layout dirty.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

void LayoutGroup::MarkDirty() {
    UISystem::MarkLayoutDirty();
}

void LayoutGroup::OnEnable() {
    MarkDirty();
}

void LayoutGroup::OnDisable() {
    tracker_.Clear();
    MarkDirty();
}

void LayoutGroup::SetPadding(RectOffset p) {
    if (padding_ == p) return;
    padding_ = p;
    MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    if (alignment_ == a) return;
    alignment_ = a;
    MarkDirty();
}

Rect LayoutGroup::OwnRect() const {
    auto rt = GetTransform().As<RectTransform>();
    return rt ? rt->GetRect() : Rect{};
}

// Rebuilds the child list from active children whose transform is a RectTransform. The tracker is
// emptied here too, because the placement calls that follow append to it.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    auto go = GetGameObject();
    if (!go) return;
    for (auto& child : go->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        auto rt = child->GetTransform().As<RectTransform>();
        if (rt && !LayoutUtility::IgnoresLayout(*rt)) children_.push_back(rt);
    }
    tracker_.Clear();
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    totals_[axis] = {min, preferred, flexible};
}

// Reads the anchor as a cell of a grid with three columns: value 5 gives column 2 and row 1, so
// 1.0 horizontally and 0.5 vertically.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int i = static_cast<int>(alignment_);
    return (axis == 0 ? i % 3 : i / 3) * 0.5f;
}

// Padding is added here, so callers pass the content size alone. For a width of 200, padding of 10
// on both sides and content of 100, 80 is left over; centred, the content starts at 10 + 40 = 50.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    Rect r = OwnRect();
    float available = axis == 0 ? r.width : r.height;
    return (axis == 0 ? padding_.left : padding_.top) + (available - required) * AlignmentOnAxis(axis);
}

// Only the given axis of size and position changes, but the anchors of both axes move to the
// top-left corner, and the tracker entry names them all.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    tracker_.Add(child.SelfRef<RectTransform>(),
                 DrivenProperties::AnchorMinX | DrivenProperties::AnchorMinY | DrivenProperties::AnchorMaxX |
                     DrivenProperties::AnchorMaxY |
                     (axis == 0 ? DrivenProperties::AnchoredPositionX | DrivenProperties::SizeDeltaX
                                : DrivenProperties::AnchoredPositionY | DrivenProperties::SizeDeltaY));
    Vector2 sd = child.SizeDelta(), ap = child.AnchoredPosition(), pivot = child.Pivot();
    (axis == 0 ? sd.x : sd.y) = size;
    // The anchored position locates the pivot, not the edge, and y grows upwards while pos is
    // measured down from the top. With pos 10, size 40 and pivot 0.5, x becomes 30 and y becomes
    // -30.
    if (axis == 0)
        ap.x = pos + size * pivot.x;
    else
        ap.y = -pos - size * (1 - pivot.y);
    child.Set({0, 1}, {0, 1}, pivot, ap, sd);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    Rect r = child.GetRect();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? r.width : r.height);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    if (spacing_ == s) return;
    spacing_ = s;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool on) {
    expand_[0] = on;
    MarkDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool on) {
    expand_[1] = on;
    MarkDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool on) {
    control_[0] = on;
    MarkDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool on) {
    control_[1] = on;
    MarkDirty();
}

// A child whose size is not controlled counts with its current size as both minimum and preferred.
// Forced expansion raises the flexible share to at least 1 in either case, so such a child can
// still receive a wider slot.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    if (!control_[axis]) {
        Rect r = child.GetRect();
        min = preferred = axis == 0 ? r.width : r.height;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (expand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool vertical) {
    float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when the axis runs across the line of children: the width of a vertical group or the
    // height of a horizontal one. There the largest child decides the totals; along the line they
    // add up.
    bool across = vertical != (axis == 1);
    for (auto& ref : Children()) {
        RectTransform* child = ref.Get();
        if (!child) continue;
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds spacing after each child, so one is taken back. Two children with minimum 30,
    // spacing 5 and total padding 20 give 20 + 35 + 35 - 5 = 85.
    if (!across && !Children().empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool vertical) {
    Rect own = OwnRect();
    float size = axis == 0 ? own.width : own.height;
    float align = AlignmentOnAxis(axis);
    bool across = vertical != (axis == 1);
    float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    if (across) {
        float inner = size - padding;
        for (auto& ref : Children()) {
            RectTransform* child = ref.Get();
            if (!child) continue;
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // A child with no flexible share stops at its preferred size, while a flexible one may
            // fill the inner space. With inner 180, minimum 20 and preferred 50, the slot is 50 or
            // 180.
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = StartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                Rect r = child->GetRect();
                // The child keeps its own size, so it is aligned within its slot: a child of 50 in
                // a slot of 180, centred, moves in by 65.
                float offset = (required - (axis == 0 ? r.width : r.height)) * align;
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }
    float pos = axis == 0 ? Padding().left : Padding().top;
    float flexMultiplier = 0;
    float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        // With no flexible child, the surplus shifts the whole row by the alignment. The preferred
        // total includes padding, which StartOffset adds again, so it is subtracted first.
        // Otherwise the surplus is divided by flexible share: 60 over shares 1 and 2 gives 20 and
        // 40.
        if (TotalFlexible(axis) == 0)
            pos = StartOffset(axis, TotalPreferred(axis) - padding);
        else if (TotalFlexible(axis) > 0)
            flexMultiplier = surplus / TotalFlexible(axis);
    }
    float lerp = 0;
    // Below the preferred total, all children shrink towards their minimum by the same fraction:
    // size 150 between totals 100 and 200 gives 0.5. Equal totals are skipped to avoid dividing by
    // zero.
    if (TotalMin(axis) != TotalPreferred(axis))
        lerp = Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (auto& ref : Children()) {
        RectTransform* child = ref.Get();
        if (!child) continue;
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = Lerp(min, preferred, lerp) + flexible * flexMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            Rect r = child->GetRect();
            float offset = (childSize - (axis == 0 ? r.width : r.height)) * align;
            SetChildAlongAxis(*child, axis, pos + offset);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child does not
        // disturb the positions after it.
        pos += childSize + spacing_;
    }
}

}  // namespace engine
