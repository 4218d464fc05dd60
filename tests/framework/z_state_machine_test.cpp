/*
 * Drives state machines frame by frame and compares frame-stamped lines with the exact order and
 * timing expected. The states write their own leaving and completion, while the listeners set on
 * the game machine write the enter and leave events. Enter and Leave act on a state at once, but
 * the listeners hear of it at the next update, so the tests that compare lines step the app first.
 * The rig has already stepped it once, which is why the lines begin at frame 1 or 2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "framework/core/z_state_machine.h"
#include "framework/entry/z.h"
#include "tests/support/test_app.h"

using namespace Zanvo;
using engine::Time;
using testing_support::TestApp;

namespace {

struct Events {
    std::vector<std::string> lines;
    // The stamp is taken when the line is added, so "f4 s left" means that the state was left
    // during frame 4.
    void Add(const std::string& what) {
        lines.push_back("f" + std::to_string(Time::FrameCount()) + " " + what);
    }
};

// Ends itself with endPhase during its update in endFrame; records leaving and its completion.
class TimedState : public ZState {
public:
    // The base is constructed before the members, so the callback copies stateName before it is
    // moved into name. The default endFrame of -1 is for a state that does not end itself.
    TimedState(std::string stateName, Events* events, int64_t endFrame = -1,
               EStatePhase endPhase = EStatePhase::Complete, EStateLevel level = EStateLevel::Trunk)
        : ZState([events, stateName](bool ok) { events->Add(stateName + (ok ? " done" : " failed")); }),
          name(std::move(stateName)),
          events_(events),
          endFrame_(endFrame),
          endPhase_(endPhase),
          level_(level) {}

    EStateLevel level() const override { return level_; }
    void ZUpdate() override {
        // The phase is set before the base update, so that update already sees the end phase in
        // the same frame.
        if (Time::FrameCount() == endFrame_) SetPhase(endPhase_);
        ZState::ZUpdate();
    }
    bool DoLeave(const Ptr& next) override {
        // A refusal skips the base DoLeave altogether, and only a leave that succeeded is
        // recorded.
        bool left = refuseLeave ? false : ZState::DoLeave(next);
        if (left) events_->Add(name + " left");
        return left;
    }

    std::string name;
    bool refuseLeave = false;

private:
    Events* events_;
    int64_t endFrame_;
    EStatePhase endPhase_;
    EStateLevel level_;
};
class SubState : public TimedState {
    using TimedState::TimedState;
};

class CountingMachine : public ZStateMachine {
public:
    int whileNull = 0;
    void WhileThunkStateIsNull() override { ++whileNull; }
};

// Gives "?" for a null state or one that is not a TimedState, since the cast then yields null.
std::string NameOf(const ZState::Ptr& state) {
    auto timed = std::dynamic_pointer_cast<TimedState>(state);
    return timed ? timed->name : "?";
}

// A running app with an entry object and its game machine, whose listeners record into events.
struct Rig {
    // The machine is taken after one step, so a test's first Enter falls between frames 1 and 2.
    // It may be null, in which case no listeners are set and the tests stop at their own
    // assertion.
    Rig() {
        Z::Reset();
        engine::GameObject::Create("Entry")->AddComponent<ZEntry>();
        t.StepFrames(1);
        machine = Z::GameMachine();
        if (!machine) return;
        machine->onEnterState = [this](const ZState::Ptr& s) { events.Add("enter " + NameOf(s)); };
        machine->onLeaveState = [this](const ZState::Ptr& s) { events.Add("leave " + NameOf(s)); };
    }
    // A destructor body runs before the members go, so the reset happens while the app and the
    // events still exist.
    ~Rig() { Z::Reset(); }
    std::shared_ptr<TimedState> State(const char* name, int64_t endFrame = -1,
                                      EStatePhase endPhase = EStatePhase::Complete,
                                      EStateLevel level = EStateLevel::Trunk) {
        return Make<TimedState>(name, &events, endFrame, endPhase, level);
    }

    Events events;  // outlives the app, whose shutdown still leaves states
    TestApp t;
    std::shared_ptr<ZGameMachine> machine;
};

class StateMachines : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running with a null machine.
    void SetUp() override { ASSERT_TRUE(rig.machine); }
    std::shared_ptr<TimedState> State(const char* name) { return rig.State(name); }

    Rig rig;
    // These references bind to members of rig, which must therefore stay declared above them.
    std::shared_ptr<ZGameMachine>& machine = rig.machine;
    Events& events = rig.events;
    TestApp& t = rig.t;
};

}  // namespace

TEST(StateMachine, AnEndedStateIsLeftOneFrameLaterAndCallsBackOneFrameAfterThat) {
    struct Row {
        const char* name;
        EStatePhase endPhase;
        EStateLevel level;
        const char* completion;
    };
    // The timeline is the same for each row: Enter is announced in frame 2, the phase ends in 3,
    // DoLeave runs in 4, and the leave event and the callback come in 5. Complete reports true to
    // the callback, Break false.
    const Row rows[] = {
        {"trunk, Complete", EStatePhase::Complete, EStateLevel::Trunk, "f5 s done"},
        {"trunk, Break", EStatePhase::Break, EStateLevel::Trunk, "f5 s failed"},
        {"branch, Break", EStatePhase::Break, EStateLevel::Branch, "f5 s failed"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new rig for each row starts the frames afresh, so the same frame numbers can be
        // expected every time.
        Rig r;
        ASSERT_TRUE(r.machine);
        // Entered between frames 1 and 2, it ends itself during its update in frame 3.
        auto s = r.State("s", 3, row.endPhase, row.level);
        ASSERT_TRUE(r.machine->Enter(s));
        r.t.StepFrames(6);
        EXPECT_EQ(r.events.lines,
                  (std::vector<std::string>{"f2 enter s", "f4 s left", "f5 leave s", row.completion}));
        EXPECT_EQ(s->phase(), EStatePhase::Empty);
        EXPECT_FALSE(s->isDestroyed()) << "a state that was left is not destroyed";
        EXPECT_EQ(r.machine->trunkState(), nullptr);
        EXPECT_TRUE(r.machine->branchStates().empty());
    }
}

TEST_F(StateMachines, AStateReplacedWhileRunningIsDestroyedAndNeverCallsBack) {
    auto s1 = State("s1"), s2 = State("s2");
    machine->Enter(s1);
    t.StepFrames(1);
    // s1 is left inside this call, still in frame 2, while its leave event and the enter event of
    // s2 wait for frame 3. The five steps that follow show that no "done" or "failed" line turns
    // up later.
    ASSERT_TRUE(machine->Enter(s2));
    EXPECT_TRUE(s1->isDestroyed());
    EXPECT_EQ(s1->phase(), EStatePhase::Empty);
    t.StepFrames(5);
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"f2 enter s1", "f2 s1 left", "f3 leave s1", "f3 enter s2"}));
    EXPECT_EQ(machine->trunkState(), s2);
}

TEST_F(StateMachines, QueuedEventsFireInOrderAtTheNextUpdateIncludingThoseListenersQueue) {
    auto s1 = State("s1"), s2 = State("s2");
    // Takes the place of the rig's listener and writes the same line, but also enters s2 from
    // inside the event. The enter event of s2 still fires in frame 2, ahead of the completion of
    // s1.
    machine->onLeaveState = [&](const ZState::Ptr& s) {
        events.Add("leave " + NameOf(s));
        if (s == s1) machine->Enter(s2);
    };
    machine->Enter(s1);
    // s1 is left before any update and never completes, so its callback reports "failed".
    machine->Leave(s1);
    t.StepFrames(2);
    // Left between frames, s1 calls back in the next frame.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"f1 s1 left", "f2 enter s1", "f2 leave s1",
                                                      "f2 enter s2", "f2 s1 failed"}));
    EXPECT_EQ(machine->trunkState(), s2);
    // A state is entered only once; the running one has been left for it all the same.
    EXPECT_FALSE(machine->Enter(s1));
    EXPECT_EQ(machine->trunkState(), nullptr);
    EXPECT_TRUE(s2->isDestroyed());
}

TEST_F(StateMachines, ATrunkStateThatRefusesToLeaveKeepsRunning) {
    auto busy = State("busy"), next = State("next");
    machine->Enter(busy);
    // Enter has to return false here and leave busy untouched as the trunk state. The failed
    // attempt does not use up next, which can be entered once busy gives way.
    busy->refuseLeave = true;
    EXPECT_FALSE(machine->Enter(next));
    EXPECT_EQ(machine->trunkState(), busy);
    EXPECT_EQ(busy->phase(), EStatePhase::Doing);
    busy->refuseLeave = false;
    EXPECT_TRUE(machine->Enter(next));
}

TEST_F(StateMachines, IsInStateByExactTypeOrSubtype) {
    machine->Enter(Make<SubState>("sub", &events));
    // With true only the exact type counts, so a running SubState is not reported as a TimedState;
    // with false it is.
    EXPECT_FALSE(machine->isInState<TimedState>(true));
    EXPECT_TRUE(machine->isInState<TimedState>(false));
    EXPECT_TRUE(machine->isInState<SubState>(true));
    // A branch state runs beside the trunk state, so "sub" stays until the next Enter replaces it.
    // After that two plain TimedStates run and no SubState is left.
    machine->Enter(rig.State("branch", -1, EStatePhase::Complete, EStateLevel::Branch));
    machine->Enter(State("trunk"));
    EXPECT_TRUE(machine->isInState<TimedState>(true)) << "the branch state counts too";
    EXPECT_FALSE(machine->isInState<SubState>(false));
}

TEST(StateMachine, WhileThunkStateIsNullRunsAtEveryUpdateWithoutATrunkState) {
    Events events;
    // No app is involved: each ZUpdate called by hand is one update. Two without a trunk state
    // bring the count to 2, and the third, after s was entered, must add nothing.
    auto m = Make<CountingMachine>();
    m->ZUpdate();
    m->ZUpdate();
    EXPECT_EQ(m->whileNull, 2);
    m->Enter(Make<TimedState>("s", &events));
    m->ZUpdate();
    EXPECT_EQ(m->whileNull, 2);
}
