/*
 * Forwards each handled event to the matching public callback through Call, dropping the event
 * data and passing only the listener's object. The handlers replace the trigger's own, so its
 * handling of these events does not run.
 */
#include "framework/ui/z_event_trigger_listener.h"

namespace Zanvo {

engine::Ref<ZEventTriggerListener> ZEventTriggerListener::Get(const engine::Ref<engine::GameObject>& go) {
    auto object = go.Lock();
    return object ? object->GetOrAddComponent<ZEventTriggerListener>() : nullptr;
}

void ZEventTriggerListener::Call(const VoidDelegate& callback) {
    // Calling an empty std::function throws, so events nobody subscribed to end here.
    if (!callback) return;
    auto call = callback;  // the callback may replace itself
    call(GetGameObject());
}

void ZEventTriggerListener::OnPointerClick(engine::PointerEventData&) {
    Call(onClick);
}
void ZEventTriggerListener::OnPointerDown(engine::PointerEventData&) {
    Call(onDown);
}
void ZEventTriggerListener::OnPointerEnter(engine::PointerEventData&) {
    Call(onEnter);
}
void ZEventTriggerListener::OnPointerExit(engine::PointerEventData&) {
    Call(onExit);
}
void ZEventTriggerListener::OnPointerUp(engine::PointerEventData&) {
    Call(onUp);
}
void ZEventTriggerListener::OnSelect(engine::PointerEventData&) {
    Call(onSelect);
}
void ZEventTriggerListener::OnUpdateSelected(engine::PointerEventData&) {
    Call(onUpdateSelect);
}

}  // namespace Zanvo
