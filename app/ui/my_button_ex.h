// MyButtonEx: a press on the object named "gift" shows the victory screen's gift tip and the release hides
// it again; a press on an option button (tag "optionBtn") lights the child "lightDi" of this object until the
// release. The victory screen sits above this layer, so the program binds the two gift calls.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace solitaire {

class MyButtonEx : public engine::Behaviour,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler {
public:
    static constexpr const char* kGiftName = "gift";

    // WinPanel.onClickGiftButton and onCancleClickGiftButton of the registered victory screen; empty
    // entries do nothing.
    static inline std::function<void()> onClickGiftButton;
    static inline std::function<void()> onCancleClickGiftButton;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void RegisterType();

private:
    void Press(const engine::PointerEventData& e, bool down);
};

}  // namespace solitaire
