// The handler interfaces of UI events. A component implements the ones it reacts to; the event system calls
// every active and enabled component of the target object that implements the event's interface, each through
// the exception boundary.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect(PointerEventData& e) = 0;
};
class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect(PointerEventData& e) = 0;
};
class UpdateSelectedHandler {
public:
    virtual ~UpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(PointerEventData& e) = 0;
};

namespace ui_events {

// Calls fn on every active and enabled handler H of the object. True when there was one.
template <class H, class F>
bool Execute(const Ref<GameObject>& target, const char* event, F&& fn) {
    auto go = target.Lock();
    if (!go) return false;
    auto components = go->Components();
    bool any = false;
    for (auto& c : components) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) {
            any = true;
            Guard([&] { return std::string("UI event ") + event + " on " + go->Path(); }, [&] { fn(*h); });
        }
    }
    return any;
}

// The object itself or its nearest ancestor with an active and enabled handler H.
template <class H>
Ref<GameObject> GetEventHandler(const Ref<GameObject>& target) {
    for (auto go = target; go; go = go->Parent())
        for (auto& c : go->Components())
            if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return go;
    return {};
}

// Execute on the nearest object (upwards from target) that handles H; that object, or null.
template <class H, class F>
Ref<GameObject> ExecuteHierarchy(const Ref<GameObject>& target, const char* event, F&& fn) {
    auto handler = GetEventHandler<H>(target);
    if (handler) Execute<H>(handler, event, fn);
    return handler;
}

}  // namespace ui_events
}  // namespace engine
