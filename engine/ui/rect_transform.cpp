/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position
 * within the parent. Setters store their value and call Apply, which writes the local position;
 * OnChanged reconciles the two forms when the transform or its parent changes. The shared field
 * written_ holds the last position this class wrote, which is how a move from elsewhere is
 * recognised. Changes of size also mark layout dirty.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    auto parent = Parent();
    if (auto* prt = dynamic_cast<const RectTransform*>(parent.Get())) return prt->GetRect();
    return {};
}

// The rectangle is in local space with the pivot at the origin. A parent width of 200, anchors 0
// and 1, size delta -20 and pivot 0.5 give width 180 and x -90. The result is cached until Apply
// or OnChanged clears it.
Rect RectTransform::GetRect() const {
    if (rectValid_) return rect_;
    Rect p = ParentRect();
    Vector2 size{p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    rectValid_ = true;
    return rect_;
}

// The point in the parent's space from which the anchored position is measured: the pivot's
// fraction of the way between the anchors. It shifts when the parent's rectangle, the anchors or
// the pivot change.
Vector2 RectTransform::AnchorReference() const {
    Rect p = ParentRect();
    Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return {p.x + a.x * p.width, p.y + a.y * p.height};
}

// The local position and written_ must be set together, or OnChanged would take this write for an
// outside move. Pure moves pass false and so request no layout.
void RectTransform::Apply(bool sizeChanged) {
    rectValid_ = false;
    Vector2 local = AnchorReference() + anchored_;
    localPosition_.x = local.x;
    localPosition_.y = local.y;
    written_ = local;
    MarkDirty();
    if (sizeChanged) UISystem::MarkLayoutDirty();
}

void RectTransform::OnChanged() {
    rectValid_ = false;
    auto go = GetGameObject();
    auto parentGo = go ? go->Parent() : Ref<GameObject>();
    std::shared_ptr<Object> parent = parentGo.Lock();
    bool reparented = parent_.lock() != parent;
    if (reparented) parent_ = parent;
    // With a reference of 100 and an anchored position of 20, written_ is 120; if the local
    // position is then set to 150, the anchored position becomes 50. Exact comparison works
    // because written_ is a plain copy.
    if (localPosition_.x != written_.x || localPosition_.y != written_.y) {
        // Moved through the plain transform: the anchored position follows.
        anchored_ = Vector2{localPosition_.x, localPosition_.y} - AnchorReference();
        written_ = {localPosition_.x, localPosition_.y};
    } else {
        // The parent moved or resized: keep the anchored placement.
        Vector2 local = AnchorReference() + anchored_;
        localPosition_.x = local.x;
        localPosition_.y = local.y;
        written_ = local;
    }
    Vector2 size = GetRect().size();
    // Comparing with the last size keeps mere movement from causing a layout pass; a new parent
    // causes one even at the same size.
    if (reparented || size != lastSize_) {
        lastSize_ = size;
        UISystem::MarkLayoutDirty();
    }
}

void RectTransform::OnEnable() {
    UISystem::MarkLayoutDirty();
}

void RectTransform::OnDisable() {
    UISystem::MarkLayoutDirty();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    Apply(true);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    Apply(true);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (anchored_ == v) return;
    anchored_ = v;
    Apply(false);
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    // Depth has no part in anchoring, so z goes straight to the local position and must be
    // compared separately.
    if (anchored_ == Vector2{v.x, v.y} && localPosition_.z == v.z) return;
    anchored_ = {v.x, v.y};
    localPosition_.z = v.z;
    Apply(false);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    Apply(true);
}

void RectTransform::SetPivot(Vector2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    Apply(true);
}

// Changes all values with a single Apply, so no intermediate placement is computed.
void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 sizeDelta) {
    if (anchorMin_ == anchorMin && anchorMax_ == anchorMax && pivot_ == pivot &&
        anchored_ == anchoredPosition && sizeDelta_ == sizeDelta)
        return;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    anchored_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Apply(true);
}

// The lower-left corner measured from the minimum anchor. Anchored position 10, size delta 40 and
// pivot 0.5 give -10 here and 30 for OffsetMax.
Vector2 RectTransform::OffsetMin() const {
    return anchored_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
    return anchored_ + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_);
}

// Moves one corner and leaves the opposite one in place. Raising the minimum from -10 to 0 in that
// example makes the size delta 30 and the anchored position 15, so the maximum stays 30.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    Set(anchorMin_, anchorMax_, pivot_, anchored_ + Vector2::Scale(offset, Vector2{1, 1} - pivot_),
        sizeDelta_ - offset);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    Set(anchorMin_, anchorMax_, pivot_, anchored_ + Vector2::Scale(offset, pivot_), sizeDelta_ + offset);
}

// The size delta is what the anchors do not already supply: for size 120, a parent of 200 and
// anchors spanning 0.5, it is 20.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect p = ParentRect();
    Vector2 delta = sizeDelta_;
    float parentSize = i == 0 ? p.width : p.height;
    float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? delta.x : delta.y) = size - parentSize * span;
    SetSizeDelta(delta);
}

// Both anchors of the axis collapse onto the edge, so the size delta equals the size. From the
// right edge, inset 10, size 40 and pivot 0.5 put the anchored position at -30.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchored_;
    float& minA = vertical ? amin.y : amin.x;
    float& maxA = vertical ? amax.y : amax.x;
    minA = maxA = anchor;
    (vertical ? sd.y : sd.x) = size;
    float piv = vertical ? pivot_.y : pivot_.x;
    (vertical ? ap.y : ap.x) = end ? -inset - size * (1 - piv) : inset + size * piv;
    Set(amin, amax, pivot_, ap, sd);
}

// The array must hold four points, written in the order bottom-left, top-left, top-right,
// bottom-right as seen in local space.
void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = GetRect();
    const Matrix4x4& m = LocalToWorld();
    out[0] = m.MultiplyPoint({r.x, r.y, 0});
    out[1] = m.MultiplyPoint({r.x, r.yMax(), 0});
    out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint({r.xMax(), r.y, 0});
}

}  // namespace engine
