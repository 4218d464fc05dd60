// ToggleGraphicColor: colours a list of graphics by a toggle's state, OnColor while it is on and OffColor
// while it is off, from when it wakes until it is destroyed.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"

namespace solitaire {

class ToggleGraphicColor : public engine::Behaviour {
public:
    // Set on the template.
    engine::Ref<engine::Toggle> toggle;
    engine::Color OnColor{1, 1, 1, 1};
    engine::Color OffColor{0.5f, 0.5f, 0.5f, 1};
    std::vector<engine::Ref<engine::Graphic>> list;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
    ENGINE_FIELDS(toggle, OnColor, OffColor, list)

    static void RegisterType();

private:
    void OnValueChanged(bool isOn);

    int listener_ = 0;
    engine::Ref<engine::Toggle> listened_;
};

}  // namespace solitaire
