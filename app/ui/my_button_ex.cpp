/*
 * Both pointer handlers run Press, which reads the event's selected object and picks an effect by
 * its name first and its tag second.
 */
#include "app/ui/my_button_ex.h"

#include "app/ui/switch_button.h"
#include "engine/assets/component_types.h"
#include "engine/core/game_object.h"

namespace solitaire {

void MyButtonEx::Press(const engine::PointerEventData& e, bool down) {
    const auto& selected = e.selectedObject;
    if (!selected) return;
    if (selected->Name() == kGiftName) {
        // Empty std::function objects throw when called, so the chosen one is tested first.
        const auto& call = down ? onClickGiftButton : onCancleClickGiftButton;
        if (call) call();
    } else if (selected->CompareTag(SwitchButton::kOptionTag)) {
        // Looked up at every press and release, so nothing is cached.
        if (auto light = GetGameObject()->Find("lightDi")) light->SetActive(down);
    }
}

void MyButtonEx::OnPointerDown(engine::PointerEventData& e) {
    Press(e, true);
}

void MyButtonEx::OnPointerUp(engine::PointerEventData& e) {
    Press(e, false);
}

void MyButtonEx::RegisterType() {
    engine::ComponentTypes::Register<MyButtonEx>("MyButtonEx");
}

}  // namespace solitaire
