/*
 * Turns drags, wheel steps and leftover speed into changes of the content's anchored position.
 * UpdateBounds measures view and content in the view's local space, CalculateOffset tells how far
 * a proposed move would leave the content off its limits, and SetContentAnchoredPosition writes
 * the result and measures again. The drag handlers place the content, while LateUpdate runs the
 * glide and the spring, derives the speed of a drag and reports changes. The cached bounds are
 * shared, so UpdateBounds has to run before CalculateOffset.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/app/app.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

constexpr float kWheelStep = 20;  // units per wheel notch

// Keeps the sign of the overshoot but grows ever more slowly and stays below viewSize. In a view
// of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5, and one of 200 about 52.4.
float RubberDelta(float over, float viewSize) {
    if (!(viewSize > 0)) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target, originalTo = target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = current - change + (change + temp) * e;
    // A step that reaches or passes the target is pinned to it, so the spring does not swing
    // through. The velocity then comes out as 0, because out equals originalTo.
    if ((originalTo - current > 0) == (out > originalTo)) {
        out = originalTo;
        velocity = dt > 0 ? (out - originalTo) / dt : 0;
    }
    return out;
}

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// Null when no viewport is set and this object's own transform is not a RectTransform, so callers
// test the result.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport_.Get()) return v;
    auto t = GetTransform();
    return dynamic_cast<RectTransform*>(t.Get());
}

// Takes the present layout as the baseline, so that the first LateUpdate does not report a change
// that happened while disabled.
void ScrollRect::OnEnable() {
    UpdateBounds();
    prevView_ = view_;
    prevContent_ = contentBounds_;
    if (content_) prevPosition_ = content_->AnchoredPosition();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

// Const because the position getters call it too; it writes only the mutable caches. Without a
// view the old bounds stay, and without content the bounds equal the view, so nothing counts as
// hidden.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = ViewRect();
    RectTransform* content = content_.Get();
    if (!view) return;
    Rect vr = view->GetRect();
    view_ = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
    if (!content) {
        contentBounds_ = view_;
        return;
    }
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    // Going through world space accounts for scale and rotation between content and view. The
    // result is the axis-aligned box around the four corners.
    Matrix4x4 toView = view->WorldToLocal();
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, mx{-mn.x, -mn.y};
    for (auto& c : corners) {
        Vector3 p = toView.MultiplyPoint(c);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Vector2 size = mx - mn, centre = (mn + mx) * 0.5f, viewSize = view_.Size();
    Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(viewSize, axis) - At(size, axis);
        if (excess > 0) {
            // For a view of 0..100 and content at 40..100 with pivot 1, excess is 40, the centre
            // moves from 70 to 50 and the bounds become 0..100, which needs no correction.
            At(centre, axis) -= excess * (At(pivot, axis) - 0.5f);
            At(size, axis) = At(viewSize, axis);
        }
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Gives the correction to add after a move by delta so that the content covers the view again.
// With a view of 0..100 and content of 0..300, a delta.x of 20 leaves a gap at the left and yields
// -20. UpdateBounds makes the content at least as large as the view, so both edges of an axis do
// not fall short together and one else-if is enough.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movement_ == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal_) {
        mn.x += delta.x;
        mx.x += delta.x;
        if (mn.x > view_.min.x)
            offset.x = view_.min.x - mn.x;
        else if (mx.x < view_.max.x)
            offset.x = view_.max.x - mx.x;
    }
    if (vertical_) {
        mn.y += delta.y;
        mx.y += delta.y;
        if (mx.y < view_.max.y)
            offset.y = view_.max.y - mx.y;
        else if (mn.y > view_.min.y)
            offset.y = view_.min.y - mn.y;
    }
    return offset;
}

// Drag, wheel and glide write through here: a switched-off axis keeps its position and a
// non-finite position is dropped. Measuring again keeps the cached bounds in step with the new
// position.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vector2 now = content->AnchoredPosition();
    if (!horizontal_) position.x = now.x;
    if (!vertical_) position.y = now.y;
    if (!IsFinite(position) || position == now) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vector2& out) const {
    RectTransform* view = ViewRect();
    return view && ScreenToLocalPoint(view->LocalToWorld(), e.position, e.PressEventCamera(), out);
}

// Stops a running glide before any drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == 0) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !content_) return;
    UpdateBounds();
    if (!LocalCursor(e, pointerStart_)) return;
    // OnDrag works from this pair of starting points, not from steps between events, so errors do
    // not add up and the content stays under the cursor.
    contentStart_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != 0 || !IsActiveAndEnabled() || !content_) return;
    Vector2 cursor;
    if (!LocalCursor(e, cursor)) return;
    UpdateBounds();
    Vector2 position = contentStart_ + (cursor - pointerStart_);
    // The bounds were measured at the current position, so the proposed move is passed relative to
    // it.
    Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
    position += offset;
    // The offset has put the content back on its edge; elastic movement now lets part of the
    // overshoot through. In a view of 100, pulling 100 too far right gives an offset of -100, and
    // subtracting RubberDelta(-100) leaves the content about 35.5 past the edge.
    if (movement_ == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view_.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view_.Size().y);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is left alone, so LateUpdate glides on at the speed of the drag.
void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != 0) return;
    dragging_ = false;
    onEndDrag.Invoke(e);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content_) return;
    UpdateBounds();
    Vector2 delta{-e.scrollDelta.x, -e.scrollDelta.y};
    // With a single axis enabled, the stronger wheel component drives it. For a vertical list, a
    // scrollDelta of (3, 1) becomes a delta of (0, -3), which is -60 units in y at sensitivity 1.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content_->AnchoredPosition() + delta * (kWheelStep * sensitivity_);
    // Elastic movement may pass the edge here, and LateUpdate springs it back.
    if (movement_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{})) && dt > 0) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movement_ == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                At(position, axis) = SmoothDamp(At(content->AnchoredPosition(), axis),
                                                At(content->AnchoredPosition(), axis) + At(offset, axis),
                                                speed, elasticity_, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia_) {
                // The rate is per second, so raising it to dt makes the slowdown independent of
                // the frame rate: 0.135 over half a second keeps about 0.37 of the speed. The
                // cut-off below 1 lets the glide end, since the decay alone only approaches zero.
                At(velocity_, axis) *= std::pow(deceleration_, dt);
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movement_ == MovementType::Clamped)
            position += CalculateOffset(position - content->AnchoredPosition());
        // Still gliding or springing back: the next frame goes on.
        if (!(position == content->AnchoredPosition()))
            if (App* app = App::Current()) app->RequestFrame();
        SetContentAnchoredPosition(position);
    }
    // Blends towards the speed of this frame, by 20% at a dt of 0.02, so one jerky frame does not
    // decide the glide. It needs the old prevPosition_, which is overwritten below.
    if (dragging_ && inertia_ && dt > 0) {
        Vector2 fresh = (content->AnchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    // The baseline is stored before the listeners run, so content moved by a listener is reported
    // in the next frame.
    if (!(view_ == prevView_) || !(contentBounds_ == prevContent_) ||
        !(content->AnchoredPosition() == prevPosition_)) {
        prevView_ = view_;
        prevContent_ = contentBounds_;
        prevPosition_ = content->AnchoredPosition();
        onValueChanged.Invoke(NormalizedPosition());
    }
}

// For a view of 0..100 and content at -50..250, 200 units are hidden and the result is 50 / 200 =
// 0.25. With nothing hidden there is nothing to divide by, and the answer is 0 or 1.
float ScrollRect::HorizontalNormalizedPosition() const {
    UpdateBounds();
    float hidden = contentBounds_.Size().x - view_.Size().x;
    if (hidden <= 0.0001f) return view_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    return (view_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() const {
    UpdateBounds();
    float hidden = contentBounds_.Size().y - view_.Size().y;
    if (hidden <= 0.0001f) return view_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (view_.min.y - contentBounds_.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}

// The inverse of the getters: for a view of 0..100 and content 300 wide, 0.25 asks for a content
// minimum of -50. The value is not clamped, and the content is written directly, so this also
// moves an axis that is switched off for dragging.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content || !std::isfinite(value)) return;
    UpdateBounds();
    float hidden = At(contentBounds_.Size(), axis) - At(view_.Size(), axis);
    float wantMin = At(view_.min, axis) - value * hidden;
    float move = wantMin - At(contentBounds_.min, axis);
    Vector2 position = content->AnchoredPosition();
    if (std::fabs(move) > 0.01f) {
        At(position, axis) += move;
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
    // Even when the move was too small to apply, the glide on this axis stops.
    At(velocity_, axis) = 0;
}

}  // namespace engine
