// ZEventTriggerListener: an event trigger that turns seven pointer and selection events of its object into
// plain callbacks, each called with the listener's own object. Other events keep the trigger's handling.
#pragma once

#include <functional>

#include "engine/core/game_object.h"
#include "engine/ui/event_trigger.h"

namespace Zanvo {

class ZEventTriggerListener : public engine::EventTrigger {
public:
    using VoidDelegate = std::function<void(const engine::Ref<engine::GameObject>&)>;

    // The listener on the object, added when it has none; null for a null object.
    static engine::Ref<ZEventTriggerListener> Get(const engine::Ref<engine::GameObject>& go);

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnSelect(engine::PointerEventData& e) override;
    void OnUpdateSelected(engine::PointerEventData& e) override;

private:
    void Call(const VoidDelegate& callback);
};

}  // namespace Zanvo
