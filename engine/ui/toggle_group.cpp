/*
 * Keeps a list of toggles and turns the others off when one comes on. Toggles add and remove
 * themselves as they are enabled and disabled, and dead references are swept out whenever the list
 * is edited.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(const Ref<Toggle>& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (toggle && std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end())
        toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(const Ref<Toggle>& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t == toggle; });
}

void ToggleGroup::NotifyToggleOn(const Ref<Toggle>& toggle, bool notify) {
    // Works on a copy, since a listener may enable or disable toggles and so edit toggles_.
    auto list = toggles_;
    for (auto& t : list) {
        if (!t || t == toggle || !t->IsOn()) continue;
        // Written directly, bypassing Toggle::Set and its check against switching off.
        t->isOn_ = false;
        t->ShowState(t->transition_ == ToggleTransition::None);
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
    std::vector<Ref<Toggle>> out;
    for (auto& t : toggles_)
        if (t && t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff_;
    // Without this the last toggle on would refuse to go off. The old setting is put back
    // afterwards.
    allowSwitchOff_ = true;
    auto list = toggles_;
    for (auto& t : list)
        if (t) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff_ = keep;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (allowSwitchOff_ || toggles_.empty()) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        toggles_.front()->SetIsOn(true);
    } else if (on.size() > 1) {
        NotifyToggleOn(on.front());
    }
}

}  // namespace engine
