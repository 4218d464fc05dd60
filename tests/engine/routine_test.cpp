/*
 * Runs coroutines on a host behaviour and checks on which frame each resumes and what ends it.
 * StartRoutine runs the body at once, up to its first wait; from then on it moves only as
 * StepFrames advances the app. The bodies report through raw pointers to counters and frame lists
 * in the test, which must therefore outlive every frame in which a routine can still run.
 */
#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

class Host : public Behaviour {};

// Leaves two entries, the frame it started on and the frame it resumed on, so a list of size 1
// means it is still waiting. The condition is taken by value because the coroutine keeps its own
// copy; a reference to the caller's temporary would dangle after the first suspension.
Routine Record(std::vector<int64_t>* frames, Routine::Wait::Kind kind, float seconds,
               std::function<bool()> cond) {
    frames->push_back(Time::FrameCount());
    switch (kind) {
        case Routine::Wait::Kind::NextFrame:
            co_await NextFrame{};
            break;
        case Routine::Wait::Kind::Seconds:
            co_await WaitSeconds{seconds};
            break;
        case Routine::Wait::Kind::SecondsRealtime:
            co_await WaitSecondsRealtime{seconds};
            break;
        case Routine::Wait::Kind::Until: {
            WaitUntil until{cond};
            co_await std::move(until);
            break;
        }
        case Routine::Wait::Kind::EndOfFrame:
            co_await WaitEndOfFrame{};
            break;
    }
    frames->push_back(Time::FrameCount());
}

// Something a routine can await through IsDone alone. The flag is shared so that the copy held by
// the coroutine sees the test set it.
struct Op {
    std::shared_ptr<bool> done;
    bool IsDone() const { return *done; }
};

Routine AwaitOp(Op op, bool* resumed) {
    co_await op;
    *resumed = true;
}

// Counts one step inside StartRoutine and one for each frame after it, so n frames leave the
// counter at n + 1.
Routine Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

}  // namespace

TEST(Routines, WaitKindsResumeOnTheExpectedFrame) {
    using K = Routine::Wait::Kind;
    struct Case {
        const char* name;
        K kind;
        float seconds;
        // At half speed a frame adds 1/120 s of scaled time, so 0.5 s takes 60 frames. The
        // end-of-frame row does not use this value: its branch compares the two recorded frames
        // with each other.
        int64_t expectedResumeFrame;  // started before frame 1
        float timeScale;
    };
    // 60 frames per second: 0.5 s of scaled time has passed at frame 30.
    const Case cases[] = {
        {"next frame", K::NextFrame, 0, 1, 1},
        {"zero seconds resume on the next frame at the earliest", K::Seconds, 0, 1, 1},
        {"half a second", K::Seconds, 0.5f, 30, 1},
        {"half a second at half speed", K::Seconds, 0.5f, 60, 0.5f},
        {"real time ignores the time scale", K::SecondsRealtime, 0.5f, 30, 0.0f},
        {"end of the same frame", K::EndOfFrame, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp t;
        Time::SetTimeScale(c.timeScale);
        auto host = GameObject::Create("h")->AddComponent<Host>();
        std::vector<int64_t> frames;
        if (c.kind == K::EndOfFrame) {
            t.StepFrames(1);
            // Started from a frame's update pass: resumes at that frame's end.
            t.App().AddSystem(Phase::Update, [&] {
                // The system runs on every update; the first entry is recorded during the start
                // itself, so the list is no longer empty and no second routine starts.
                if (frames.empty()) host->StartRoutine(Record(&frames, c.kind, c.seconds, {}));
            });
            t.StepFrames(1);
            ASSERT_EQ(frames.size(), 2u);
            EXPECT_EQ(frames[0], frames[1]);
            continue;
        }
        host->StartRoutine(Record(&frames, c.kind, c.seconds, {}));
        t.StepFrames(100);
        ASSERT_EQ(frames.size(), 2u);
        // Frame 0, because the body began inside StartRoutine before any frame was stepped.
        EXPECT_EQ(frames[0], 0);
        EXPECT_EQ(frames[1], c.expectedResumeFrame);
    }
}

TEST(Routines, UntilAndOperationWaitsAreCheckedEachFrame) {
    TestApp t;
    auto host = GameObject::Create("h")->AddComponent<Host>();
    bool flag = false;
    std::vector<int64_t> frames;
    host->StartRoutine(Record(&frames, Routine::Wait::Kind::Until, 0, [&] { return flag; }));
    Op op{std::make_shared<bool>(false)};
    bool resumed = false;
    host->StartRoutine(AwaitOp(op, &resumed));
    t.StepFrames(5);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_FALSE(resumed);
    // Changing the conditions resumes nothing by itself; both routines notice on the next step.
    flag = true;
    *op.done = true;
    t.StepFrames(1);
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_TRUE(resumed);
    // Routines that ran to their end are dropped from the scene's count.
    EXPECT_EQ(t.Scene().Routines().Count(), 0);
}

TEST(Routines, StopAndHostEndingNeverResume) {
    TestApp t;
    auto go = GameObject::Create("h");
    auto host = go->AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    auto ha = host->StartRoutine(Forever(&a));
    host->StartRoutine(Forever(&b));
    t.StepFrames(2);
    EXPECT_EQ(a, 3);
    host->StopRoutine(ha);
    host->StopRoutine(ha);  // a second stop is harmless
    t.StepFrames(2);
    EXPECT_EQ(a, 3);
    // One step at the start and one in each of four frames: stopping the first routine left its
    // neighbour on the same host running.
    EXPECT_EQ(b, 5);

    go->SetActive(false);  // deactivating the host ends its routines
    go->SetActive(true);
    t.StepFrames(2);
    EXPECT_EQ(b, 5);

    host->StartRoutine(Forever(&c));
    DestroyImmediate(go);
    t.StepFrames(3);
    // The single step was made inside StartRoutine, before the host was destroyed.
    EXPECT_EQ(c, 1);
    EXPECT_EQ(t.Scene().Routines().Count(), 0);

    // Emptied so that the warning checked below can only come from the refused start.
    t.Logs().Clear();
    auto inactive = GameObject::Create("off");
    inactive->SetActive(false);
    auto offHost = inactive->AddComponent<Host>();
    int d = 0;
    // A refused start returns an invalid handle and does not run even the first step, so the
    // counter stays at 0.
    EXPECT_FALSE(offHost->StartRoutine(Forever(&d)).Valid());
    EXPECT_EQ(d, 0);
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Warning, "cannot start"));
}

namespace {

class SelfDestroyer : public Behaviour {
public:
    int* after = nullptr;
    Routine Run() {
        co_await NextFrame{};
        DestroyImmediate(GetGameObject());
        ++*after;  // still inside the body: the host is kept until it suspends
        // The routine ends at this wait because its host is gone, so the second increment is not
        // reached and the count stays at 1.
        co_await NextFrame{};
        ++*after;
    }
};

Routine Throws(int* steps) {
    ++*steps;
    co_await NextFrame{};
    // Thrown after a wait, so it surfaces while the app steps a frame and not inside the
    // StartRoutine call.
    throw std::runtime_error("boom");
}

}  // namespace

TEST(Routines, BodyThatDestroysItsHostOrThrowsIsContained) {
    TestApp t;
    auto host = GameObject::Create("h")->AddComponent<SelfDestroyer>();
    int after = 0;
    host->after = &after;
    host->StartRoutine(host->Run());
    int steps = 0, other = 0;
    auto second = GameObject::Create("g")->AddComponent<Host>();
    second->StartRoutine(Throws(&steps));
    second->StartRoutine(Forever(&other));
    t.StepFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(steps, 1);
    // One step at the start plus three frames, on the same host as the routine that threw.
    EXPECT_EQ(other, 4) << "a failing routine does not stop the others";
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Error, "boom"));
}
