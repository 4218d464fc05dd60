// ScrollRect: moves its content rectangle inside a viewport by dragging (and the mouse wheel), horizontally,
// vertically or both. After a drag the content keeps moving and slows down (inertia); past the content's
// edges it stretches and springs back (elastic), stops (clamped) or goes on (unrestricted). The content is
// expected to be a child of the viewport. Positions are also read and set as normalized 0..1 values (0 = left
// / bottom).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other) : Behaviour(other) { CopyListedFields(*this, other); }

    UIEvent<Vector2> onValueChanged;  // the normalized position, when it or the bounds changed
    UIEvent<PointerEventData&> onEndDrag;

    const Ref<RectTransform>& Content() const { return content_; }
    void SetContent(const Ref<RectTransform>& content) { content_ = content; }
    // Null: this object's own rectangle.
    const Ref<RectTransform>& Viewport() const { return viewport_; }
    void SetViewport(const Ref<RectTransform>& viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType GetMovementType() const { return movement_; }
    void SetMovementType(MovementType m) { movement_ = m; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float v) { elasticity_ = v; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // The share of the speed kept after one second.
    float DecelerationRate() const { return deceleration_; }
    void SetDecelerationRate(float v) { deceleration_ = v; }
    float ScrollSensitivity() const { return sensitivity_; }
    void SetScrollSensitivity(float v) { sensitivity_ = v; }
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool Dragging() const { return dragging_; }

    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

    // Points the listed references into a cloned tree at their copies; here rather than by the list alone,
    // so that a subclass with a field list of its own keeps it.
    void OnCloned(const CloneMap& map) override { RemapListedFields<ScrollRect>(*this, map); }

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        visit(kCopyOnly, &ScrollRect::onValueChanged);
        visit(kCopyOnly, &ScrollRect::onEndDrag);
        visit("content", &ScrollRect::content_, &ScrollRect::SetContent);
        visit("viewport", &ScrollRect::viewport_, &ScrollRect::SetViewport);
        visit("horizontal", &ScrollRect::horizontal_, &ScrollRect::SetHorizontal);
        visit("vertical", &ScrollRect::vertical_, &ScrollRect::SetVertical);
        visit(kCopyOnly, &ScrollRect::movement_);  // registered by name
        visit("elasticity", &ScrollRect::elasticity_, &ScrollRect::SetElasticity);
        visit("inertia", &ScrollRect::inertia_, &ScrollRect::SetInertia);
        visit("decelerationRate", &ScrollRect::deceleration_, &ScrollRect::SetDecelerationRate);
        visit("scrollSensitivity", &ScrollRect::sensitivity_, &ScrollRect::SetScrollSensitivity);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void SetContentAnchoredPosition(Vector2 position);
    RectTransform* ViewRect() const;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetNormalized(float value, int axis);
    bool LocalCursor(const PointerEventData& e, Vector2& out) const;

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float sensitivity_ = 1;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_, contentStart_, prevPosition_;
    mutable Bounds view_, contentBounds_;
    Bounds prevView_, prevContent_;
};

}  // namespace engine
