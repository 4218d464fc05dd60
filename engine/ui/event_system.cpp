/*
 * Turns mouse state into UI events. Process refreshes the object under the pointer when the cached
 * hit may be stale, then dispatches in a fixed order: enter and exit, press, drag, release,
 * scroll, update of the selection. The steps share pointer_: Press sets the press and drag
 * targets, Drag may give up the press, and Release uses what is left and clears it. When several
 * systems are enabled, Current picks the one enabled first.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// The enabled event systems of one app, first enabled first (an app service).
struct EnabledSystems {
    // May hold stale references for a while; Current and OnDisable remove them.
    std::vector<Ref<EventSystem>> list;
};

// The nearest interactable selectable at or above the object.
Ref<GameObject> SelectableUnder(const Ref<GameObject>& target) {
    // A selectable that is not interactable is passed over, so pressing it can select an
    // interactable ancestor.
    for (auto go = target; go; go = go->Parent())
        for (auto& s : go->GetComponents<Selectable>())
            if (s->IsActiveAndEnabled() && s->IsInteractable()) return go;
    return {};
}

Ref<GameObject> CommonRoot(const Ref<GameObject>& a, const Ref<GameObject>& b) {
    // Walking up from a makes the first match the nearest shared ancestor; a or b itself can be
    // the result, and a null on either side gives null.
    for (auto x = a; x; x = x->Parent())
        for (auto y = b; y; y = y->Parent())
            if (x == y) return x;
    return {};
}

}  // namespace

using namespace ui_events;

Ref<EventSystem> EventSystem::Current() {
    auto* enabled = App::CurrentService<EnabledSystems>();
    if (!enabled) return {};
    auto& list = enabled->list;
    // Pruning on read lets the next system take over when the first was destroyed or became
    // inactive.
    std::erase_if(list, [](const Ref<EventSystem>& e) { return !e || !e->IsActiveAndEnabled(); });
    return list.empty() ? Ref<EventSystem>() : list.front();
}

void EventSystem::OnEnable() {
    auto* enabled = App::CurrentService<EnabledSystems>();
    if (!enabled) return;
    auto& list = enabled->list;
    auto self = SelfRef<EventSystem>();
    // A repeated enable neither lists the system twice nor costs it its place in the order.
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

void EventSystem::OnDisable() {
    auto* enabled = App::CurrentService<EnabledSystems>();
    if (!enabled) return;
    auto self = SelfRef<EventSystem>();
    std::erase_if(enabled->list, [&](const Ref<EventSystem>& e) { return !e || e == self; });
}

void EventSystem::SetSelectedGameObject(const Ref<GameObject>& go) {
    if (selected_ == go && static_cast<bool>(selected_) == static_cast<bool>(go)) return;
    auto old = selected_;
    // Updated before the callbacks, so deselect and select handlers both see the new selection.
    selected_ = go;
    pointer_.selectedObject = go;
    if (old) Execute<DeselectHandler>(old, "deselect", [&](DeselectHandler& h) { h.OnDeselect(pointer_); });
    if (go) Execute<SelectHandler>(go, "select", [&](SelectHandler& h) { h.OnSelect(pointer_); });
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const {
    out.clear();
    if (auto* ui = UISystem::Current()) ui->RaycastAll(screen, out);
}

void EventSystem::Process(const Input& input, UISystem& ui, bool uiChanged) {
    PointerEventData& p = pointer_;
    Vector2 pos = input.MousePosition();
    bool pressed = input.GetMouseButtonDown(0), released = input.GetMouseButtonUp(0);
    bool moved = !(pos == p.position);
    // Has to be taken before the old position is overwritten.
    p.delta = pos - p.position;
    p.position = pos;
    p.scrollDelta = input.MouseScrollDelta();
    p.button = 0;
    p.used = false;
    uint64_t visual = RenderSystem::VisualVersion();
    // A resting pointer reuses its last hit; whatever could bring another object under it forces a
    // new raycast.
    if (!haveHit_ || moved || pressed || released || uiChanged || visual != seenVisual_) {
        ui.RaycastAll(pos, hits_);
        p.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
        haveHit_ = true;
        seenVisual_ = visual;
    } else if (p.pointerCurrentRaycast.gameObject &&
               !p.pointerCurrentRaycast.gameObject->ActiveInHierarchy()) {
        // The hit object went inactive without any of the triggers above, so it is replaced before
        // events are sent.
        ui.RaycastAll(pos, hits_);
        p.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
    }
    Ref<GameObject> current = p.pointerCurrentRaycast.gameObject;
    EnterExit(current);
    if (pressed) Press(current);
    // On release the button may already read as up, yet the last movement still has to reach the
    // drag target before Release ends the drag.
    if (input.GetMouseButton(0) || released) Drag();
    if (released) Release(current);
    if (!(p.scrollDelta == Vector2{}))
        ExecuteHierarchy<ScrollHandler>(current, "scroll", [&](ScrollHandler& h) { h.OnScroll(p); });
    if (selected_)
        Execute<UpdateSelectedHandler>(selected_, "update selected",
                                       [&](UpdateSelectedHandler& h) { h.OnUpdateSelected(p); });
}

void EventSystem::Press(const Ref<GameObject>& current) {
    PointerEventData& p = pointer_;
    p.eligibleForClick = true;
    // Movement that led up to the press is not part of a drag, so a drag that begins in this same
    // pass sends no OnDrag yet.
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    // Pressing where no interactable selectable is found clears the selection.
    SetSelectedGameObject(SelectableUnder(current));
    auto pressed = ExecuteHierarchy<PointerDownHandler>(current, "pointer down",
                                                        [&](PointerDownHandler& h) { h.OnPointerDown(p); });
    // An object that handles only clicks still becomes the press target, which Release needs to
    // send the click.
    if (!pressed) pressed = GetEventHandler<PointerClickHandler>(current);
    double now = Time::UnscaledTimeSinceStart();
    // Presses at times 1.0, 1.2 and 1.6 on one object give counts 1, 2, 1, since the last gap of
    // 0.4 is too long.
    if (pressed && pressed == lastPress_ && now - p.clickTime < 0.3)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    lastPress_ = pressed;
    p.pointerPress = pressed;
    p.rawPointerPress = current;
    p.pointerDrag = GetEventHandler<DragHandler>(current);
    // Sent before the first Drag, so a handler can clear useDragThreshold and have the drag begin
    // without movement.
    if (p.pointerDrag)
        Execute<InitializePotentialDragHandler>(
            p.pointerDrag, "initialize drag",
            [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::Drag() {
    PointerEventData& p = pointer_;
    if (!p.pointerDrag) return;
    // The threshold itself counts: at 10, moving from (0, 0) to (6, 8) begins a drag.
    if (!p.dragging && (!p.useDragThreshold || (p.position - p.pressPosition).Length() >= dragThreshold_)) {
        Execute<BeginDragHandler>(p.pointerDrag, "begin drag",
                                  [&](BeginDragHandler& h) { h.OnBeginDrag(p); });
        // Set after the callback, so OnBeginDrag still sees dragging as false.
        p.dragging = true;
    }
    if (!p.dragging) return;
    if (p.pointerPress && !(p.pointerPress == p.pointerDrag)) {
        // A drag takes the press over: the pressed object is released without a click.
        Execute<PointerUpHandler>(p.pointerPress, "pointer up",
                                  [&](PointerUpHandler& h) { h.OnPointerUp(p); });
        // Emptying pointerPress also keeps Release from sending a second pointer up. When one
        // object is both press and drag target this block is skipped, so it can still be clicked
        // after a drag.
        p.eligibleForClick = false;
        p.pointerPress = {};
        p.rawPointerPress = {};
    }
    if (!(p.delta == Vector2{}))
        Execute<DragHandler>(p.pointerDrag, "drag", [&](DragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(const Ref<GameObject>& current) {
    PointerEventData& p = pointer_;
    if (p.pointerPress)
        Execute<PointerUpHandler>(p.pointerPress, "pointer up",
                                  [&](PointerUpHandler& h) { h.OnPointerUp(p); });
    auto clickHandler = GetEventHandler<PointerClickHandler>(current);
    // Press and release must lead to the same object. If a child handles only pointer down and its
    // parent handles clicks, the child is the press target and the parent gets no click.
    if (p.pointerPress && p.pointerPress == clickHandler && p.eligibleForClick)
        Execute<PointerClickHandler>(p.pointerPress, "pointer click",
                                     [&](PointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.pointerDrag && p.dragging)
        Execute<EndDragHandler>(p.pointerDrag, "end drag", [&](EndDragHandler& h) { h.OnEndDrag(p); });
    // Reset only after the callbacks, which may read these fields.
    p.eligibleForClick = false;
    p.pointerPress = {};
    p.rawPointerPress = {};
    p.dragging = false;
    p.pointerDrag = {};
}

void EventSystem::EnterExit(const Ref<GameObject>& current) {
    PointerEventData& p = pointer_;
    std::erase_if(hovered_, [](const Ref<GameObject>& g) { return !g; });
    // A destroyed pointerEnter reads as null as well, so the objects still hovered get their exit
    // before the new chain is entered.
    if (!current || !p.pointerEnter) {
        // Iterating a copy keeps the loop valid if a handler causes hovered_ to change.
        auto list = hovered_;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            Execute<PointerExitHandler>(*it, "pointer exit",
                                        [&](PointerExitHandler& h) { h.OnPointerExit(p); });
        hovered_.clear();
        if (!current) {
            p.pointerEnter = {};
            return;
        }
    }
    if (p.pointerEnter && p.pointerEnter == current) return;
    // Shared ancestors stay hovered: going from panel/a to panel/b exits a and enters b but leaves
    // panel alone. Without a common root both walks run to the top.
    auto root = CommonRoot(p.pointerEnter, current);
    for (auto t = p.pointerEnter; t && !(root && t == root); t = t->Parent()) {
        Execute<PointerExitHandler>(t, "pointer exit", [&](PointerExitHandler& h) { h.OnPointerExit(p); });
        std::erase(hovered_, t);
    }
    // Changed between the two walks, so exit handlers see the old object and enter handlers the
    // new one.
    p.pointerEnter = current;
    for (auto t = current; t && !(root && t == root); t = t->Parent()) {
        Execute<PointerEnterHandler>(t, "pointer enter",
                                     [&](PointerEnterHandler& h) { h.OnPointerEnter(p); });
        hovered_.push_back(t);
    }
}

}  // namespace engine
