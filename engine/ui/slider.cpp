/*
 * Holds a value within its range and shows it through the anchors of the fill and handle
 * rectangles. UpdateDrag turns the pointer into a fraction of the track and hands it to
 * SetNormalizedValue. Set clamps a value, redraws and only then notifies, so listeners find the
 * rectangles already in place.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

float Slider::Clamp(float v) const {
    // NaN and infinity fall back to min_. Ordering the limits keeps std::clamp defined when min_
    // is above max_.
    if (!std::isfinite(v)) v = min_;
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (value_ == v) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // An empty range gives 0 instead of a division by zero.
    return Approximately(min_, max_) ? 0 : Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Lerp(min_, max_, Clamp01(v)));
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    // Set returns early when the value stays the same, yet its place changes: 5 in 0..10 sits at
    // 0.5, in 0..20 at 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(const Ref<RectTransform>& rect) {
    fill_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(const Ref<RectTransform>& rect) {
    handle_ = rect;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// At n = 0.25 a horizontal fill spans 0..0.25 of its parent, or 0.75..1 when reversed. The handle
// has both anchors at 0.25, or at 0.75.
void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = Axis();
    bool rev = Reversed();
    if (RectTransform* f = fill_.Get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        if (rev)
            (axis == 0 ? amin.x : amin.y) = 1 - n;
        else
            (axis == 0 ? amax.x : amax.y) = n;
        f->SetAnchorMin(amin);
        f->SetAnchorMax(amax);
    }
    if (RectTransform* h = handle_.Get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float p = rev ? 1 - n : n;
        (axis == 0 ? amin.x : amin.y) = p;
        (axis == 0 ? amax.x : amax.y) = p;
        h->SetAnchorMin(amin);
        h->SetAnchorMax(amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // Along the rectangle the handle (or else the fill) moves in: its parent's.
    Ref<RectTransform> track;
    if (handle_) track = handle_->Parent().As<RectTransform>();
    if (!track && fill_) track = fill_->Parent().As<RectTransform>();
    if (!track) track = GetTransform().As<RectTransform>();
    if (!track) return;
    Vector2 local;
    if (!ScreenToLocalPoint(track->LocalToWorld(), e.position, e.PressEventCamera(), local)) return;
    Rect r = track->GetRect();
    int axis = Axis();
    float size = axis == 0 ? r.width : r.height;
    if (!(size > 0)) return;
    // Subtracting the rectangle's origin accounts for its pivot: on a track 200 wide with r.x at
    // -100, a local x of 50 gives 0.75.
    float t = Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

// The base class tracks the press first, even if the value may not change. A press alone already
// moves the value to the pointer.
void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace engine
