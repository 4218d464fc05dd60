// Slider: a selectable holding a value between a minimum and a maximum, shown by a fill rectangle and a
// handle, and set by pressing or dragging along its track.
#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& other) : Selectable(other) { CopyListedFields(*this, other); }

    UIEvent<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float v);
    float MinValue() const { return min_; }
    void SetMinValue(float v);
    float MaxValue() const { return max_; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    // The fill stretches from the start of its parent to the value; the handle sits at the value.
    const Ref<RectTransform>& FillRect() const { return fill_; }
    void SetFillRect(const Ref<RectTransform>& rect);
    const Ref<RectTransform>& HandleRect() const { return handle_; }
    void SetHandleRect(const Ref<RectTransform>& rect);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override;

    // Points the listed references into a cloned tree at their copies; here rather than by the list alone,
    // so that a subclass with a field list of its own keeps it.
    void OnCloned(const CloneMap& map) override { RemapListedFields<Slider>(*this, map); }

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        Selectable::EngineVisitFieldPointers<Selectable>(visit);
        visit(kCopyOnly, &Slider::onValueChanged);
        visit("fillRect", &Slider::fill_, &Slider::SetFillRect);
        visit("handleRect", &Slider::handle_, &Slider::SetHandleRect);
        visit(kCopyOnly, &Slider::direction_);  // registered by name, before the range and value
        visit(kCopyOnly, &Slider::min_);
        visit(kCopyOnly, &Slider::max_);
        visit(kCopyOnly, &Slider::whole_);
        visit(kCopyOnly, &Slider::value_);
    }

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    bool Reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }
    int Axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }

    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_;
};

}  // namespace engine
