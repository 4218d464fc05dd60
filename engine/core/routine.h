// Routines: frame-stepped procedures written as C++ coroutines and hosted by a behaviour.
//
//   Routine Blink(Ref<GameObject> go) {
//       for (;;) { go->SetActive(!go->ActiveSelf()); co_await WaitSeconds(0.5f); }
//   }
//   host->StartRoutine(Blink(target));
//
// A routine runs at once up to its first wait. It ends when it returns, when it is stopped, or when its host
// is destroyed or deactivated; an ended routine is never resumed. Routine bodies must take their parameters
// by value; a lambda that is itself a coroutine must not capture (its closure dies before the routine does).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;

struct NextFrame {};
struct WaitEndOfFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitSecondsRealtime {
    float seconds;
};
// Await these from a named local (`WaitUntil ready{cond}; co_await std::move(ready);`), as any awaitable
// whose destructor does work: GCC 12 destroys a temporary in a co_await operand twice.
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

template <class Op>
concept Awaitable = requires(const Op& op) {
    { op.IsDone() } -> std::convertible_to<bool>;
};

class Routine {
public:
    struct Wait {
        enum class Kind { NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame } kind = Kind::NextFrame;
        double seconds = 0;
        std::function<bool()> condition;
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) { return Set({Wait::Kind::NextFrame, 0, {}}); }
        std::suspend_always await_transform(WaitEndOfFrame) { return Set({Wait::Kind::EndOfFrame, 0, {}}); }
        std::suspend_always await_transform(WaitSeconds w) {
            return Set({Wait::Kind::Seconds, w.seconds, {}});
        }
        std::suspend_always await_transform(WaitSecondsRealtime w) {
            return Set({Wait::Kind::SecondsRealtime, w.seconds, {}});
        }
        std::suspend_always await_transform(WaitUntil w) {
            return Set({Wait::Kind::Until, 0, std::move(w.condition)});
        }
        std::suspend_always await_transform(WaitWhile w) {
            return Set({Wait::Kind::Until, 0, [c = std::move(w.condition)] { return !c(); }});
        }
        // Any operation with IsDone(): a load, a request, another handle.
        template <Awaitable Op>
        std::suspend_always await_transform(Op op) {
            return Set({Wait::Kind::Until, 0, [op = std::move(op)] { return op.IsDone(); }});
        }

    private:
        std::suspend_always Set(Wait w) {
            wait = std::move(w);
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// Names one started routine; stopping through a stale handle does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    bool Valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Steps every routine of a scene: the frame step (after the frame pass) and the end-of-frame step.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour& host, Routine routine, std::shared_ptr<void> keepAlive);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Behaviour& host);
    bool IsRunning(const RoutineHandle& handle) const;
    int Count() const;
    // Seconds of real time until a routine may go on: 0 when one waits for a frame, the end of a frame or a
    // condition; infinite when none waits at all.
    double NextDue() const;

    // Reads the frame count and times from Time.
    void StepFrame();
    void StepEndOfFrame();
    void Clear();

private:
    struct Entry {
        uint64_t id;
        Routine routine;
        std::weak_ptr<Behaviour> host;
        std::shared_ptr<void> keepAlive;
        int64_t waitFrame = 0;     // frame in which the current wait began
        uint64_t waitEndTick = 0;  // end-of-frame steps already begun when the wait began
        double waitTime = 0;       // scaled or unscaled time when the wait began
        bool stopped = false;
        bool running = false;
    };
    bool Ready(Entry& e, bool endOfFrame);
    void Resume(Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    uint64_t endTicks_ = 0;
    int busy_ = 0;
};

}  // namespace engine
