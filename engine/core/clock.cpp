/*
 * Converts between UTC and local time, either by the system's time zone rules or by a fixed
 * offset, and holds the one clock in use. Results are rebuilt from ticks with their kind set, so
 * the kind of the argument does not matter.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

std::shared_ptr<Clock>& CurrentClock() {
    // Made on first use, so a clock is there even for code that runs during static initialization.
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

int64_t UtcOffsetSeconds(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    return local.tm_gmtoff;
}

}  // namespace

const Clock& Clock::Current() {
    return *CurrentClock();
}

// The previous clock is released here, so do not keep a reference from Current() across this call.
void Clock::SetCurrent(std::shared_ptr<Clock> clock) {
    CurrentClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

DateTime SystemClock::UtcNow() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 nanoseconds.
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime(DateTime::kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime SystemClock::Now() const {
    return ToLocal(UtcNow());
}

DateTime SystemClock::ToLocal(DateTime utc) const {
    std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
    return DateTime(utc.Ticks() + UtcOffsetSeconds(t) * DateTime::kTicksPerSecond, DateTimeKind::Local);
}

DateTime SystemClock::ToUtc(DateTime local) const {
    // The offset at the local time read as if it were UTC, corrected once for a change of offset.
    std::time_t guess = static_cast<std::time_t>(local.ToUnixSeconds());
    int64_t offset = UtcOffsetSeconds(guess);
    // With a change from +1 h to +2 h at 01:00 UTC, local 01:30 first reads as +2 h; looking again
    // at 23:30 UTC gives +1 h, hence 00:30 UTC.
    offset = UtcOffsetSeconds(guess - offset);
    return DateTime(local.Ticks() - offset * DateTime::kTicksPerSecond, DateTimeKind::Utc);
}

ManualClock::ManualClock(DateTime local, int utcOffsetMinutes)
    : local_(local.Ticks(), DateTimeKind::Local), offsetMinutes_(utcOffsetMinutes) {}

void ManualClock::Advance(double seconds) {
    double ticks = seconds * DateTime::kTicksPerSecond + carryTicks_;
    // Flooring keeps the carry in 0..1 even for negative steps. A step of 1/60 s is 166666.67
    // ticks: 166666 are added and 0.67 waits, so the next step adds 166667.
    double whole = std::floor(ticks);
    carryTicks_ = ticks - whole;
    local_ = local_.AddTicks(static_cast<int64_t>(whole));
}

DateTime ManualClock::ToUtc(DateTime local) const {
    // Relabels the ticks as UTC, then shifts them: at offset 120, local 12:00 becomes 10:00.
    return DateTime(local.Ticks(), DateTimeKind::Utc).AddTicks(-offsetMinutes_ * DateTime::kTicksPerMinute);
}

DateTime ManualClock::ToLocal(DateTime utc) const {
    return DateTime(utc.Ticks(), DateTimeKind::Local).AddTicks(offsetMinutes_ * DateTime::kTicksPerMinute);
}

}  // namespace engine
