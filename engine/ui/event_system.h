// EventSystem: turns the primary pointer into UI events, once a frame in the events phase. The first enabled
// event system is the current one; without one there are no UI events.
//
// Per frame: the pointer is hit-tested across the camera stack (the top-most graphic wins); a press selects
// the selectable under the pointer, sends pointer-down to the nearest handler above the hit (or remembers the
// nearest click handler), and prepares a drag on the nearest drag handler; once the pointer moved
// pixelDragThreshold pixels from the press, begin-drag and drag go to the drag handler and the pressed object
// gets pointer-up and loses its click; a release sends pointer-up, then click when it ends over the pressed
// object, then end-drag; the wheel sends scroll.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Input;
class UISystem;

class EventSystem : public Behaviour {
public:
    static Ref<EventSystem> Current();

    Ref<GameObject> CurrentSelectedGameObject() const { return selected_; }
    // Sends deselect to the old object and select to the new one.
    void SetSelectedGameObject(const Ref<GameObject>& go);
    int PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels; }

    const PointerEventData& Pointer() const { return pointer_; }
    // The pointer is over a graphic that takes hits.
    bool IsPointerOverGameObject() const { return static_cast<bool>(pointer_.pointerCurrentRaycast); }
    // Every graphic under a screen point, top-most first.
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const;

    // One frame of pointer processing.
    void Process(const Input& input, UISystem& ui, bool uiChanged);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(const Ref<GameObject>& current);
    void Release(const Ref<GameObject>& current);
    void Drag();
    void EnterExit(const Ref<GameObject>& current);

    PointerEventData pointer_;
    std::vector<Ref<GameObject>> hovered_;
    std::vector<RaycastResult> hits_;
    Ref<GameObject> selected_;
    Ref<GameObject> lastPress_;
    int dragThreshold_ = 10;
    bool haveHit_ = false;
    uint64_t seenVisual_ = 0;
};

}  // namespace engine
