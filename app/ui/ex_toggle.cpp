/*
 * Keeps two objects in step with a toggle's value through a listener added in Awake, plus a direct
 * refresh in SetIsOnWithoutNotify, which raises no event for the listener.
 */
#include "app/ui/ex_toggle.h"

#include "engine/assets/component_types.h"

namespace solitaire {

// The copy keeps the original's listeners but not the one that shows the original's state.
ExToggle::ExToggle(const ExToggle& other) : Toggle(other), onObj(other.onObj), offObj(other.offObj) {
    // showListener_ stays 0 in the copy until its own Awake adds a listener bound to the copy.
    onValueChanged.RemoveListener(other.showListener_);
}

void ExToggle::Awake() {
    Toggle::Awake();
    ShowOnOff();
    engine::Ref<ExToggle> self = SelfRef<ExToggle>();
    showListener_ = onValueChanged.AddListener([self](bool) {
        if (self) self->ShowOnOff();
    });
}

void ExToggle::SetIsOnWithoutNotify(bool on) {
    Toggle::SetIsOnWithoutNotify(on);
    ShowOnOff();
}

void ExToggle::ShowOnOff() {
    if (onObj) onObj->SetActive(IsOn());
    if (offObj) offObj->SetActive(!IsOn());
}

void ExToggle::OnCloned(const engine::CloneMap& map) {
    Toggle::OnCloned(map);
    // Remapped so that the clone switches its own objects and not the original's.
    map.Remap(onObj);
    map.Remap(offObj);
}

void ExToggle::RegisterType() {
    engine::ComponentTypes::Register<ExToggle>("ExToggle")
        .Inherit<engine::Toggle>("Toggle")
        .Field("onObj", &ExToggle::onObj)
        .Field("offObj", &ExToggle::offObj);
}

}  // namespace solitaire
