/*
 * Plays a panel's clips as its states change. Entering a state plays the clip that state names,
 * and WatchClip, called from the updates of the opening and closing states, enters the following
 * state through the machine. The panel is looked up at each use because the machine holds it only
 * weakly.
 */
#include "framework/ui/z_panel_machine.h"

#include "engine/anim/animation.h"
#include "framework/ui/z_panel.h"

namespace Zanvo {

void ZPanelMachine::WhileThunkStateIsNull() {
    Enter(Make<ZPanelClosedState>());
}

std::shared_ptr<ZPanelMachine> ZPanelState::panelMachine() const {
    return std::dynamic_pointer_cast<ZPanelMachine>(machine());
}

std::shared_ptr<ZPanel> ZPanelState::Panel() const {
    auto m = panelMachine();
    return m ? m->panel() : nullptr;
}

bool ZPanelState::DoEnter(const std::shared_ptr<ZStateMachine>& machine_, const Ptr& preState,
                          const Ptr& nextState) {
    if (!ZState::DoEnter(machine_, preState, nextState)) return false;
    std::string clip = triggerParams();
    auto panel = Panel();
    // A missing clip or panel does not make the entry fail.
    if (clip.empty() || !panel) return true;
    auto animation = panel->animation().Lock();
    if (animation && animation->IsActiveAndEnabled() && animation->HasClip(clip)) animation->Play(clip);
    return true;
}

template <class Next>
void ZPanelState::WatchClip() {
    auto self = SharedSelf<ZPanelState>();  // entering the next state destroys this one
    ZState::ZUpdate();
    auto machine = panelMachine();
    auto panel = Panel();
    // The base update may already have led to another state; without this check the old state
    // would enter Next over it.
    if (!machine || !panel || machine->trunkState() != self) return;
    std::string clip = triggerParams();
    auto animation = panel->animation().Lock();
    if (!animation || !animation->IsPlaying() || !animation->IsActiveAndEnabled() ||
        !animation->HasClip(clip) || animation->NormalizedTime(clip) >= 1.0f)
        machine->Enter(Make<Next>());
}

void ZPanelOpeningState::ZUpdate() {
    WatchClip<ZPanelOpenedState>();
}

void ZPanelClosingState::ZUpdate() {
    WatchClip<ZPanelClosedState>();
}

}  // namespace Zanvo
