/*
 * Listeners are grouped by event type: adding one joins the first entry of its type or appends a
 * new entry, and running an event invokes the matching entries in list order.
 */
#include "engine/ui/event_trigger.h"

namespace engine {

int EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
    for (auto& entry : triggers_)
        if (entry.eventID == type) return entry.callback.AddListener(std::move(fn));
    triggers_.push_back({type, {}});
    return triggers_.back().callback.AddListener(std::move(fn));
}

// Visits every entry of the type, since callers can put duplicates in through Triggers().
void EventTrigger::RemoveListener(EventTriggerType type, int id) {
    for (auto& entry : triggers_)
        if (entry.eventID == type) entry.callback.RemoveListener(id);
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
    auto entries = triggers_;  // a listener may change the list
    for (auto& entry : entries)
        if (entry.eventID == type) entry.callback.Invoke(e);
}

}  // namespace engine
