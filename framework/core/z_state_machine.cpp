/*
 * Runs states as children on the module's drive list, with one trunk slot and a list of branches
 * beside it. Enter and Leave change these at once but only queue the matching event. ZUpdate fires
 * the queued events, leaves finished states, offers an empty trunk slot to WhileThunkStateIsNull
 * and then updates the states that remain. The event queue is two parallel lists, so both must be
 * pushed and erased together.
 */
#include "framework/core/z_state_machine.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/log.h"

namespace Zanvo {

void ZStateMachine::Queue(const ZState::Ptr& state, bool entered) {
    _changeStateList.push_back(state);
    _stateMarkList.push_back(entered);
}

bool ZStateMachine::Enter(const ZState::Ptr& state) {
    if (!state || state->isDestroyed()) return false;
    auto self = SharedSelf<ZStateMachine>();
    if (state->level() == EStateLevel::Branch) {
        if (!state->DoEnter(self, nullptr, state)) return false;
        _branchStates.push_back(state);
        AddToDirveList(state);
        Queue(state, true);
        return true;
    }
    ZState::Ptr pre = _trunkState;
    if (pre) {
        // The old trunk is asked first, so its refusal leaves the machine unchanged and the new
        // state untouched.
        if (!pre->DoLeave(state)) return false;
        _trunkState = nullptr;
        // Destroying it cancels the completion that leaving has just scheduled.
        RemoveFromDirveList({pre}, false, true);
        Queue(pre, false);
    }
    // The old trunk is already left and destroyed here, so a refusal by the new state ends with an
    // empty trunk slot.
    if (!state->DoEnter(self, pre, state)) return false;
    _trunkState = state;
    AddToDirveList(state);
    Queue(state, true);
    return true;
}

bool ZStateMachine::Leave(const ZState::Ptr& state) {
    if (!state || state->isDestroyed()) return false;
    if (state == _trunkState) {
        if (!state->DoLeave(nullptr)) return false;
        Queue(state, false);
        // Unlike a replacement in Enter, this does not destroy the state, so its scheduled
        // completion callback can still run.
        RemoveFromDirveList({state});
        // Must come last: ZUpdate and ZDestroy pass _trunkState itself, so state is a reference to
        // this member and turns null with it.
        _trunkState = nullptr;
        return true;
    }
    auto it = std::find(_branchStates.begin(), _branchStates.end(), state);
    if (it == _branchStates.end() || !state->DoLeave(nullptr)) return false;
    Queue(state, false);
    RemoveFromDirveList({state});
    // Hooks run by DoLeave may have changed the list.
    if (auto again = std::find(_branchStates.begin(), _branchStates.end(), state);
        again != _branchStates.end())
        _branchStates.erase(again);
    return true;
}

void ZStateMachine::ZUpdate() {
    // Listeners may queue more events; those fire in the same loop.
    while (!_changeStateList.empty()) {
        ZState::Ptr state = _changeStateList.front();
        bool entered = _stateMarkList.front();
        const Listener& listener = entered ? onEnterState : onLeaveState;
        if (listener) {
            // Called through a copy, because the listener may replace or clear the member it was
            // taken from.
            Listener call = listener;
            engine::Guard(
                [&] {
                    return std::string(entered ? "onEnterState" : "onLeaveState") + " of " +
                           GetZType().FullName();
                },
                [&] { call(state); });
        }
        if (_changeStateList.empty()) break;
        _changeStateList.erase(_changeStateList.begin());
        _stateMarkList.erase(_stateMarkList.begin());
    }
    if (_trunkState &&
        (_trunkState->phase() == EStatePhase::Complete || _trunkState->phase() == EStatePhase::Break))
        Leave(_trunkState);
    // The index moves on only when slot i still holds the same state. With [A, B] and A finished,
    // leaving A slides B into slot 0, which is then checked without an increment; if A refuses to
    // leave, the index advances past it.
    for (size_t i = 0; i < _branchStates.size();) {
        ZState::Ptr state = _branchStates[i];
        if (state->phase() != EStatePhase::Doing && Leave(state) &&
            (i >= _branchStates.size() || _branchStates[i] != state))
            continue;
        ++i;
    }
    // Runs before the pass, so a trunk state entered by this hook gets its first update in the
    // same call, while its enter event waits for the next one.
    if (!_trunkState) WhileThunkStateIsNull();
    ZLogic::ZUpdate();
    // Events still queued and states to leave are handled at the next update.
    auto settled = [](const ZState::Ptr& state) { return state->phase() == EStatePhase::Doing; };
    if (!_changeStateList.empty() || (_trunkState && !settled(_trunkState)) ||
        !std::all_of(_branchStates.begin(), _branchStates.end(), settled))
        if (auto* app = engine::App::Current()) app->RequestFrame();
}

void ZStateMachine::ZDestroy() {
    if (_trunkState) Leave(_trunkState);
    _trunkState = nullptr;
    // Copied because Leave erases from _branchStates. Left states are off the drive list, so the
    // base's destruction does not reach them and their completions stay scheduled.
    auto branches = _branchStates;
    for (auto& state : branches)
        Leave(state);
    _branchStates.clear();
    onEnterState = nullptr;
    onLeaveState = nullptr;
    ZModule::ZDestroy();
}

bool ZStateMachine::isInState(const ZType& type, bool specifyType) const {
    auto matches = [&](const ZState::Ptr& state) {
        if (!state) return false;
        ZType exact = state->GetZType();
        return exact == type || (!specifyType && exact.Is(type));
    };
    if (matches(_trunkState)) return true;
    return std::any_of(_branchStates.begin(), _branchStates.end(), matches);
}

}  // namespace Zanvo
