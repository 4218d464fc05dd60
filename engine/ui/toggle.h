// Toggle: a selectable with an on/off value that a click flips. onValueChanged is raised only when the value
// really changes. In a toggle group, turning one on turns the group's other toggles off (each raising its own
// change), and a group that does not allow switching off keeps its last toggle on. The graphic (a check mark)
// shows while the toggle is on.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ToggleGroup;

enum class ToggleTransition { None, Fade };

class Toggle : public Selectable, public PointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other) : Selectable(other) { CopyListedFields(*this, other); }

    UIEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Ref<ToggleGroup> Group() const { return group_; }
    void SetGroup(const Ref<ToggleGroup>& group);
    Ref<Graphic> GetGraphic() const { return graphic_; }
    void SetGraphic(const Ref<Graphic>& graphic);
    ToggleTransition GetToggleTransition() const { return transition_; }
    void SetToggleTransition(ToggleTransition t) { transition_ = t; }

    void OnPointerClick(PointerEventData& e) override;

    // Points the listed references into a cloned tree at their copies; here rather than by the list alone,
    // so that a subclass with a field list of its own keeps it.
    void OnCloned(const CloneMap& map) override { RemapListedFields<Toggle>(*this, map); }

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        Selectable::EngineVisitFieldPointers<Selectable>(visit);
        visit(kCopyOnly, &Toggle::onValueChanged);
        visit("group", &Toggle::group_, &Toggle::SetGroup);
        visit("graphic", &Toggle::graphic_, &Toggle::SetGraphic);
        visit(kCopyOnly, &Toggle::transition_);  // registered by name, before isOn
        visit(kCopyOnly, &Toggle::isOn_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState(bool instant);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    ToggleTransition transition_ = ToggleTransition::Fade;
};

}  // namespace engine
