// Layout groups: place the active children of their rectangle (those not ignoring layout). LayoutGroup holds
// what all share (padding, child alignment, the sizes it reports); the horizontal and vertical groups line
// the children up with spacing, sharing out space between the children's minimum, preferred and flexible
// sizes. Children are anchored at the group's top-left corner while placed.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/text/text_layout.h"
#include "engine/ui/layout_utility.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Behaviour, public LayoutSource, public LayoutController {
public:
    RectOffset Padding() const { return padding_; }
    void SetPadding(RectOffset p);
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a);

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totals_[0].min; }
    float PreferredWidth() const override { return totals_[0].preferred; }
    float FlexibleWidth() const override { return totals_[0].flexible; }
    float MinHeight() const override { return totals_[1].min; }
    float PreferredHeight() const override { return totals_[1].preferred; }
    float FlexibleHeight() const override { return totals_[1].flexible; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void MarkDirty();
    Rect OwnRect() const;
    const std::vector<Ref<RectTransform>>& Children() const { return children_; }
    void SetTotals(int axis, float min, float preferred, float flexible);
    float TotalMin(int axis) const { return totals_[axis].min; }
    float TotalPreferred(int axis) const { return totals_[axis].preferred; }
    float TotalFlexible(int axis) const { return totals_[axis].flexible; }
    // Where content of the given size starts along an axis, after padding and alignment.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // 0 at the start (left, top), 1 at the end.
    float AlignmentOnAxis(int axis) const;
    // Places a child `pos` from the group's left (axis 0) or top (axis 1) edge, with a size or keeping its
    // own.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    DrivenRectTracker tracker_;

private:
    struct Totals {
        float min = 0, preferred = 0, flexible = -1;
    };
    RectOffset padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    std::vector<Ref<RectTransform>> children_;
    Totals totals_[2];
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float s);
    bool ChildForceExpandWidth() const { return expand_[0]; }
    void SetChildForceExpandWidth(bool on);
    bool ChildForceExpandHeight() const { return expand_[1]; }
    void SetChildForceExpandHeight(bool on);
    bool ChildControlWidth() const { return control_[0]; }
    void SetChildControlWidth(bool on);
    bool ChildControlHeight() const { return control_[1]; }
    void SetChildControlHeight(bool on);

protected:
    void CalcAlongAxis(int axis, bool vertical);
    void SetChildrenAlongAxis(int axis, bool vertical);

private:
    void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
    float spacing_ = 0;
    bool expand_[2] = {true, true};
    bool control_[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
