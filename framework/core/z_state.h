// ZState: a single-use state run by a ZStateMachine. It is entered once, runs while its phase is Doing, ends
// itself by setting Complete or Break during its update, and calls its completion callback one frame after
// it was left (through a routine on the entry object).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "framework/core/z_logic.h"

namespace Zanvo {

class ZStateMachine;

enum class EStatePhase : int32_t { Empty = 0, Doing = 1, Break = 2, Complete = 3 };
enum class EStateLevel : int32_t { Trunk = 0, Branch = 1 };

class ZState : public ZLogic {
public:
    using Callback = std::function<void(bool)>;
    using Ptr = std::shared_ptr<ZState>;

    explicit ZState(Callback onComplete = nullptr);

    // Stops a pending completion (its callback never runs), then destroys the object.
    void ZDestroy() override;

    virtual EStateLevel level() const { return EStateLevel::Trunk; }
    virtual EStatePhase phase() const { return _phase; }
    // Called by the machine only. Overrides call the base first.
    virtual bool DoEnter(const std::shared_ptr<ZStateMachine>& machine_, const Ptr& preState,
                         const Ptr& nextState);
    virtual bool DoLeave(const Ptr& nextState);

    // Schedules the completion callback for the next frame; the first call wins.
    void DoComplete(bool isComplete);

    // The machine that entered the state; it stays set after leaving.
    std::shared_ptr<ZStateMachine> machine() const { return _machine.lock(); }

protected:
    void SetPhase(EStatePhase phase) { _phase = phase; }

    std::weak_ptr<ZStateMachine> _machine;
    bool machineSet_ = false;
    Callback _onComplete;
    EStatePhase _phase = EStatePhase::Empty;
    engine::RoutineHandle completeRoutine_;

private:
    static engine::Routine CompleteNextFrame(std::shared_ptr<ZState> self, bool isComplete);
};

// The base of the launch states; nothing of its own.
class ZGameState : public ZState {
public:
    using ZState::ZState;
};

}  // namespace Zanvo
