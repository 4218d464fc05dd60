/*
 * Keeps one bool and mirrors it in two objects, one active while the other is not. A click goes
 * through the isOn setter, which stores and shows the new state before it raises the event, so
 * listeners already see both updated. Awake must run first, since it finds the button and the
 * light.
 */
#include "app/ui/switch_button.h"

#include "engine/assets/component_types.h"

namespace solitaire {

void SwitchButton::Awake() {
    _rectTransform = GetTransform().As<engine::RectTransform>();
    _button = GetComponent<engine::Button>();
    if (_button) _button->onClick.AddListener(SelfRef<SwitchButton>(), &SwitchButton::OnClick);
    _lightDi = GetGameObject()->Find("lightDi");
}

void SwitchButton::OnDestroy() {
    // Removal names the same owner and method that Awake added.
    if (_button) _button->onClick.RemoveListener(SelfRef<SwitchButton>(), &SwitchButton::OnClick);
}

void SwitchButton::isOn(bool on) {
    _isOn = on;
    ShowState();
    onValueChanged.Invoke(_isOn);
}

// Before Awake _button is null, so canClick would be dropped while the state still took effect.
void SwitchButton::InitValue(bool on, bool canClick) {
    _isOn = on;
    ShowState();
    interactable(canClick);
}

bool SwitchButton::interactable() const {
    return _button && _button->Interactable();
}

void SwitchButton::interactable(bool on) {
    if (_button) _button->SetInteractable(on);
}

void SwitchButton::OnClick() {
    isOn(!_isOn);
}

void SwitchButton::ShowState() {
    if (onObj) onObj->SetActive(_isOn);
    if (offObj) offObj->SetActive(!_isOn);
}

void SwitchButton::Light(const engine::PointerEventData& e, bool on) {
    if (e.selectedObject && e.selectedObject->CompareTag(kOptionTag) && _lightDi) _lightDi->SetActive(on);
}

void SwitchButton::OnPointerDown(engine::PointerEventData& e) {
    Light(e, true);
}

void SwitchButton::OnPointerUp(engine::PointerEventData& e) {
    Light(e, false);
}

void SwitchButton::RegisterType() {
    engine::ComponentTypes::Register<SwitchButton>("SwitchButton");
}

}  // namespace solitaire
