// ZPanelMachine and the panel states: the small state machine that moves a panel through Closed, Opening,
// Opened and Closing. Entering a state plays the panel's clip named by the state (when the panel has it);
// Opening and Closing move on to Opened and Closed once that clip is done, or at their first update when
// there is no clip to wait for. Every transition makes a new state object.
#pragma once

#include <memory>
#include <string>

#include "framework/core/z_state.h"
#include "framework/core/z_state_machine.h"

namespace Zanvo {

class ZPanel;

class ZPanelMachine : public ZStateMachine {
public:
    explicit ZPanelMachine(std::weak_ptr<ZPanel> panel = {}) : _panel(std::move(panel)) {}

    std::shared_ptr<ZPanel> panel() const { return _panel.lock(); }
    // A machine found without a state falls back to Closed.
    void WhileThunkStateIsNull() override;

private:
    std::weak_ptr<ZPanel> _panel;
};

class ZPanelState : public ZState {
public:
    // The name of the clip the state plays; empty for none.
    virtual std::string triggerParams() const { return {}; }
    // The machine that entered the state, when it is a panel machine.
    std::shared_ptr<ZPanelMachine> panelMachine() const;

    bool DoEnter(const std::shared_ptr<ZStateMachine>& machine_, const Ptr& preState,
                 const Ptr& nextState) override;

protected:
    std::shared_ptr<ZPanel> Panel() const;
    // Drives the children, then enters Next once the clip of this state is done.
    template <class Next>
    void WatchClip();
};

class ZPanelClosedState : public ZPanelState {};

class ZPanelOpeningState : public ZPanelState {
public:
    std::string triggerParams() const override { return "opening"; }
    void ZUpdate() override;
};

class ZPanelOpenedState : public ZPanelState {};

class ZPanelClosingState : public ZPanelState {
public:
    std::string triggerParams() const override { return "closing"; }
    void ZUpdate() override;
};

}  // namespace Zanvo
