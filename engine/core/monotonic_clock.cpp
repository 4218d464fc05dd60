/*
 * Keeps the process-wide current clock, made as a system clock on first use, and times spans on
 * it. Stopwatch asks for the current clock at every start and reading.
 */
#include "engine/core/monotonic_clock.h"

#include <time.h>

namespace engine {
namespace {

std::shared_ptr<MonotonicClock>& CurrentClock() {
    static std::shared_ptr<MonotonicClock> clock = std::make_shared<SystemMonotonicClock>();
    return clock;
}

}  // namespace

const MonotonicClock& MonotonicClock::Current() {
    return *CurrentClock();
}

void MonotonicClock::SetCurrent(std::shared_ptr<MonotonicClock> clock) {
    CurrentClock() = clock ? std::move(clock) : std::make_shared<SystemMonotonicClock>();
}

int64_t SystemMonotonicClock::Milliseconds() const {
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

void Stopwatch::Restart() {
    elapsed_ = 0;
    startedAt_ = MonotonicClock::Current().Milliseconds();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    // Must come before running_ is cleared, since a stopped watch just returns the old elapsed_.
    elapsed_ = ElapsedMilliseconds();
    running_ = false;
}

int64_t Stopwatch::ElapsedMilliseconds() const {
    if (!running_) return elapsed_;
    int64_t span = MonotonicClock::Current().Milliseconds() - startedAt_;
    // A clock swapped in mid-run may read earlier than startedAt_; such a span counts as zero.
    return elapsed_ + (span > 0 ? span : 0);
}

}  // namespace engine
