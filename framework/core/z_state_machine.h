// ZStateMachine: a module that runs one trunk state (and any branch states beside it), leaves a trunk state
// at the update after it completed or broke off, and fires its enter and leave events one update late through
// a queue. ZGameMachine is the machine the entry object registers for the launch states.
//
// Timing, with the machine driven once per frame: a trunk state that sets Complete in frame N is left in
// frame N+1 and its completion callback runs in frame N+2.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/z_module.h"
#include "framework/core/z_state.h"

namespace Zanvo {

class ZStateMachine : public ZModule {
public:
    using Listener = std::function<void(const ZState::Ptr&)>;

    void ZUpdate() override;
    // Leaves the running states (without destroying them), clears the listeners, then destroys the module.
    void ZDestroy() override;

    // False when refused; a trunk state that refuses to be left keeps running.
    virtual bool Enter(const ZState::Ptr& state);
    virtual bool Leave(const ZState::Ptr& state);
    // Called at each update while there is no trunk state.
    virtual void WhileThunkStateIsNull() {}

    // Whether the trunk state, or else a branch state, is exactly of type (or of a subtype when specifyType
    // is false).
    bool isInState(const ZType& type, bool specifyType) const;
    template <class T>
    bool isInState(bool specifyType) const {
        return isInState(ZType::Of<T>(), specifyType);
    }

    const ZState::Ptr& trunkState() const { return _trunkState; }
    const std::vector<ZState::Ptr>& branchStates() const { return _branchStates; }

    Listener onEnterState;
    Listener onLeaveState;

protected:
    void Queue(const ZState::Ptr& state, bool entered);

    std::vector<ZState::Ptr> _changeStateList;
    std::vector<bool> _stateMarkList;
    ZState::Ptr _trunkState;
    std::vector<ZState::Ptr> _branchStates;
};

class ZGameMachine : public ZStateMachine {};

}  // namespace Zanvo
