/*
 * Flips an on/off value and keeps it in step with its group and its check mark. Changes go through
 * Set, which asks the group for permission, stores the value, turns the others off, fades the
 * graphic and then calls listeners. Enabling joins the group and disabling leaves it.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
    if (group_ == group && static_cast<bool>(group_) == static_cast<bool>(group)) return;
    auto self = SelfRef<Toggle>();
    if (group_) group_->UnregisterToggle(self);
    group_ = group;
    if (group_ && IsActiveAndEnabled()) {
        group_->RegisterToggle(self);
        if (isOn_) group_->NotifyToggleOn(self);
    }
}

void Toggle::SetGraphic(const Ref<Graphic>& graphic) {
    graphic_ = graphic;
    ShowState(true);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    auto self = SelfRef<Toggle>();
    bool inGroup = group_ && group_->IsActiveAndEnabled() && IsActiveAndEnabled();
    // The refusal also holds for SetIsOnWithoutNotify. Another toggle that is on lets this one go
    // off.
    if (inGroup && !on && !group_->AllowSwitchOff()) {
        // The last one on stays on: nothing changes.
        bool otherOn = false;
        for (auto& t : group_->ActiveToggles())
            if (!(t == self)) otherOn = true;
        if (!otherOn) return;
    }
    isOn_ = on;
    // isOn_ is already set here, so listeners of the toggles being turned off see the new one on.
    if (inGroup && on) group_->NotifyToggleOn(self, notify);
    ShowState(transition_ == ToggleTransition::None);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowState(bool instant) {
    if (auto g = graphic_.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) {
        auto self = SelfRef<Toggle>();
        group_->RegisterToggle(self);
        if (isOn_ && group_->IsActiveAndEnabled()) group_->NotifyToggleOn(self);
    }
    ShowState(true);
}

void Toggle::OnDisable() {
    if (group_) group_->UnregisterToggle(SelfRef<Toggle>());
    Selectable::OnDisable();
}

}  // namespace engine
