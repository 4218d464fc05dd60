// RectTransform: the transform of UI elements: a rectangle placed in its parent's rectangle by anchors (0..1
// of the parent), a pivot (0..1 of itself), an anchored position (of the pivot from the anchor point) and a
// size delta (its size minus the anchors' span). The local position follows from these; setting the local or
// world position directly moves the anchored position instead. A parent without a rectangle counts as an
// empty one at its origin.
#pragma once

#include <memory>

#include "engine/core/transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform& other) : Transform(other) { CopyListedFields(*this, other); }

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 AnchoredPosition() const { return anchored_; }
    void SetAnchoredPosition(Vector2 v);
    Vector3 AnchoredPosition3D() const { return {anchored_.x, anchored_.y, localPosition_.z}; }
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    // Corners relative to the anchors: offsetMin = lower-left, offsetMax = upper-right.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (its pivot at the origin).
    Rect GetRect() const;
    Rect ParentRect() const;
    // Size along one axis, keeping the anchors (the size delta absorbs it).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both ends to one parent edge and places the rectangle inset from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // World corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;

    // The whole placement in one call, with a single change notification.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        Transform::EngineVisitFieldPointers<Transform>(visit);
        visit("anchorMin", &RectTransform::anchorMin_, &RectTransform::SetAnchorMin);
        visit("anchorMax", &RectTransform::anchorMax_, &RectTransform::SetAnchorMax);
        visit("pivot", &RectTransform::pivot_, &RectTransform::SetPivot);
        visit("sizeDelta", &RectTransform::sizeDelta_, &RectTransform::SetSizeDelta);
        visit("anchoredPosition", &RectTransform::anchored_, &RectTransform::SetAnchoredPosition);
        visit(kCopyOnly, &RectTransform::written_);
    }

protected:
    void OnChanged() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 AnchorReference() const;
    void Apply(bool sizeChanged);

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vector2 anchored_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 written_{0, 0};  // the local x, y this component last derived
    std::weak_ptr<Object> parent_;
    Vector2 lastSize_{-1, -1};
    mutable Rect rect_;  // valid until the next change of this transform or an ancestor
    mutable bool rectValid_ = false;
};

}  // namespace engine
