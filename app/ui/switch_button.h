// SwitchButton: an on/off switch over the button on its object. A click flips it; setting isOn always raises
// onValueChanged, even with the same value, while InitValue never does. While an option button (tag
// "optionBtn") is pressed the child "lightDi" lights up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace solitaire {

class SwitchButton : public engine::Behaviour,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler {
public:
    // The tag of the objects whose press lights "lightDi".
    static constexpr const char* kOptionTag = "optionBtn";

    // Set on the template.
    engine::Ref<engine::GameObject> onObj;
    engine::Ref<engine::GameObject> offObj;

    engine::UIEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void isOn(bool on);
    // Sets the state without the event, and whether the button takes clicks.
    void InitValue(bool isOn, bool interactable);
    bool interactable() const;
    void interactable(bool on);

    const engine::Ref<engine::Button>& button() const { return _button; }
    const engine::Ref<engine::GameObject>& lightDi() const { return _lightDi; }

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    ENGINE_FIELDS(onObj, offObj)

    static void RegisterType();

private:
    void OnClick();
    void ShowState();
    void Light(const engine::PointerEventData& e, bool on);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _lightDi;
    engine::Ref<engine::RectTransform> _rectTransform;
    bool _isOn = false;
};

}  // namespace solitaire
