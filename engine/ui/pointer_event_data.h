// What the event system tells the UI handlers: the pointer's state and what it hit.
#pragma once

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace engine {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Camera> camera;  // null for the screen overlay
    Vector2 screenPosition;
    Vector3 worldPosition;
    int depth = 0;  // drawing order among all hits of the frame; higher is on top
    explicit operator bool() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
    int pointerId = 0;
    int button = 0;  // 0 left
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // hovered
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // what the press hit
    Ref<GameObject> pointerDrag;      // the object that takes drags
    // The event system's selected object: the selectable under the pointer at the press.
    Ref<GameObject> selectedObject;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    bool used = false;
    void Use() { used = true; }
    // The camera of the press hit (null for the screen overlay).
    Camera* PressEventCamera() const { return pointerPressRaycast.camera.Get(); }
    Camera* EnterEventCamera() const { return pointerCurrentRaycast.camera.Get(); }
};

}  // namespace engine
