/*
 * Takes a state through one entry and one leave, and reports the outcome through a callback that
 * runs as a routine on the entry object. DoEnter and DoLeave both funnel into DoComplete, which
 * starts at most one such routine at a time.
 */
#include "framework/core/z_state.h"

#include "engine/core/log.h"
#include "framework/entry/z_entry.h"

namespace Zanvo {

ZState::ZState(Callback onComplete) : _onComplete(std::move(onComplete)) {}

bool ZState::DoEnter(const std::shared_ptr<ZStateMachine>& machine_, const Ptr&, const Ptr&) {
    // machineSet_ is not reset on leaving, so a second entry is refused although the phase is
    // Empty again. A refusal reports false to the callback.
    if (_phase != EStatePhase::Empty || _isDestroyed || machineSet_) {
        DoComplete(false);
        return false;
    }
    _machine = machine_;
    machineSet_ = true;
    _phase = EStatePhase::Doing;
    return true;
}

bool ZState::DoLeave(const Ptr&) {
    if (_phase == EStatePhase::Empty) return false;
    // Read before the phase is reset: only Complete reports true, while leaving from Doing or
    // Break reports false.
    bool wasComplete = _phase == EStatePhase::Complete;
    _phase = EStatePhase::Empty;
    DoComplete(wasComplete);
    return true;
}

engine::Routine ZState::CompleteNextFrame(std::shared_ptr<ZState> self, bool isComplete) {
    co_await engine::NextFrame{};
    // Called through a copy, since the callback may destroy the state, and that clears
    // _onComplete.
    auto callback = self->_onComplete;
    engine::Guard([&] { return "The completion callback of " + self->GetZType().FullName(); },
                  [&] {
                      if (callback) callback(isComplete);
                  });
    self->_onComplete = nullptr;
    self->completeRoutine_ = {};
}

void ZState::DoComplete(bool isComplete) {
    if (completeRoutine_.Valid() || !_onComplete) return;
    auto entry = ZEntry::instance();
    // Locking the weak pointer gives null, where shared_from_this would throw, if no shared_ptr
    // owns the state.
    auto self = std::static_pointer_cast<ZState>(weak_from_this().lock());
    if (!entry || !self) return;
    completeRoutine_ = entry->StartRoutine(CompleteNextFrame(std::move(self), isComplete));
}

void ZState::ZDestroy() {
    if (completeRoutine_.Valid())
        if (auto entry = ZEntry::instance()) entry->StopRoutine(completeRoutine_);
    completeRoutine_ = {};
    _machine.reset();
    _onComplete = nullptr;
    _phase = EStatePhase::Empty;
    ZLogic::ZDestroy();
}

}  // namespace Zanvo
