// ToggleGroup: at most one of its toggles is on; unless switching off is allowed, exactly one once any is.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    // Turns every other toggle of the group off.
    void NotifyToggleOn(const Ref<Toggle>& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Ref<Toggle>> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // With switching off not allowed: turns the first toggle on when none is, and keeps only the first of
    // several that are on.
    void EnsureValidState();

    void RegisterToggle(const Ref<Toggle>& toggle);
    void UnregisterToggle(const Ref<Toggle>& toggle);
    const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
