// MonotonicClock: milliseconds that only move forward, for measuring spans of real time (elapsed time since a
// network time was fetched, online stretches). The clock in use is the system's boot-time clock, which keeps
// counting while the machine sleeps; tests put a manual one in its place. Stopwatch measures one span on it.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual int64_t Milliseconds() const = 0;

    // The clock in use; the system clock until another is set.
    static const MonotonicClock& Current();
    // Null puts the system clock back.
    static void SetCurrent(std::shared_ptr<MonotonicClock> clock);
};

class SystemMonotonicClock : public MonotonicClock {
public:
    int64_t Milliseconds() const override;
};

// Moves only when told.
class ManualMonotonicClock : public MonotonicClock {
public:
    explicit ManualMonotonicClock(int64_t milliseconds = 0) : now_(milliseconds) {}
    int64_t Milliseconds() const override { return now_; }
    // Negative steps are ignored: the clock never goes back.
    void Advance(int64_t milliseconds) {
        if (milliseconds > 0) now_ += milliseconds;
    }

private:
    int64_t now_;
};

// Measures on MonotonicClock::Current(); made stopped, at zero.
class Stopwatch {
public:
    // Clears the measured time and starts from zero.
    void Restart();
    void Stop();
    bool IsRunning() const { return running_; }
    int64_t ElapsedMilliseconds() const;

private:
    int64_t startedAt_ = 0;
    int64_t elapsed_ = 0;
    bool running_ = false;
};

}  // namespace engine
