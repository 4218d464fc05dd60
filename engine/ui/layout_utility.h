// The layout protocol. A LayoutSource reports minimum, preferred and flexible sizes (negative: no opinion);
// a LayoutController sets the sizes and positions of rectangles (its own, for a self controller, or its
// children's). The layout pass, for each root canvas: sources compute horizontal inputs children first, then
// controllers set horizontal layout parents first (self controllers before the others of the same object);
// then the same for the vertical axis.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // Among the sources of one object, the highest priority with an opinion wins; ties take the largest
    // value.
    virtual int LayoutPriority() const { return 0; }
};

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its own rectangle (runs before the other controllers of its object).
class LayoutSelfController : public LayoutController {};

// An element a layout group skips when IgnoreLayout() is true.
class LayoutIgnorer {
public:
    virtual ~LayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // At least the minimum size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

class LayoutRebuilder {
public:
    // The layout pass runs at the next layout phase.
    static void MarkLayoutForRebuild(const Ref<RectTransform>& rect);
    // The layout pass runs now.
    static void ForceRebuildLayoutImmediate(const Ref<RectTransform>& rect);
};

// Which properties of which rectangles a layout component drives: recorded for inspection, not enforced.
enum class DrivenProperties : unsigned {
    None = 0,
    AnchoredPositionX = 1 << 0,
    AnchoredPositionY = 1 << 1,
    SizeDeltaX = 1 << 2,
    SizeDeltaY = 1 << 3,
    AnchorMinX = 1 << 4,
    AnchorMinY = 1 << 5,
    AnchorMaxX = 1 << 6,
    AnchorMaxY = 1 << 7,
};
inline DrivenProperties operator|(DrivenProperties a, DrivenProperties b) {
    return static_cast<DrivenProperties>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

class DrivenRectTracker {
public:
    struct Entry {
        Ref<RectTransform> rect;
        DrivenProperties properties;
    };
    void Add(const Ref<RectTransform>& rect, DrivenProperties properties) {
        entries_.push_back({rect, properties});
    }
    void Clear() { entries_.clear(); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
