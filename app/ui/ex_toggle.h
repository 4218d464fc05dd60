// ExToggle: a toggle that shows one object while it is on and another while it is off (either may be
// absent). It shows its state when it wakes, after every change of its value and after
// SetIsOnWithoutNotify.
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/toggle.h"

namespace solitaire {

class ExToggle : public engine::Toggle {
public:
    ExToggle() = default;
    ExToggle(const ExToggle& other);

    // Set on the template.
    engine::Ref<engine::GameObject> onObj;
    engine::Ref<engine::GameObject> offObj;

    // Sets the value without raising onValueChanged, and shows it.
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static void RegisterType();

private:
    void ShowOnOff();

    int showListener_ = 0;
};

}  // namespace solitaire
