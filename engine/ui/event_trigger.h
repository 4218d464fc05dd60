// EventTrigger: receives every UI event of its object and calls the listeners entered for that event type.
// Subclasses may override the handlers to take events over.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

// The value selects which entries Run() invokes. Each one is passed on by one handler override of
// EventTrigger, so a new value needs a new override too.
enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Scroll,
    Select,
    Deselect,
    UpdateSelected,
};

// Implements the handler interface of each event type whether or not a listener is entered for it;
// without a matching entry, Run() calls nothing.
class EventTrigger : public Behaviour,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public ScrollHandler,
                     public SelectHandler,
                     public DeselectHandler,
                     public UpdateSelectedHandler {
public:
    // One event type with its listeners. Types are not forced to be unique: AddListener() reuses
    // an entry, but an edit through Triggers() can add a second one, and Run() then invokes both.
    struct Entry {
        EventTriggerType eventID;
        UIEvent<PointerEventData&> callback;
    };
    // Gives the live list, not a copy. AddListener() may append and move the storage, so a
    // reference to an entry must not be kept across it.
    std::vector<Entry>& Triggers() { return triggers_; }
    // Adds a listener to the entry of that type (made when missing); the id removes it.
    int AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn);
    // Needs the type the listener was added with, because the id is looked up in entries of that
    // type alone.
    void RemoveListener(EventTriggerType type, int id);

    // The listeners share one event object by reference, so a change made by one is seen by the
    // next. A subclass that overrides a handler without calling this base version silences the
    // listeners of that type.
    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Run(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }
    void OnSelect(PointerEventData& e) override { Run(EventTriggerType::Select, e); }
    void OnDeselect(PointerEventData& e) override { Run(EventTriggerType::Deselect, e); }
    void OnUpdateSelected(PointerEventData& e) override { Run(EventTriggerType::UpdateSelected, e); }

private:
    void Run(EventTriggerType type, PointerEventData& e);
    std::vector<Entry> triggers_;
};

}  // namespace engine
