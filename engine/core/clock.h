// Clock: the device's wall time. The system clock in a window; a manual clock in tests and headless runs.
#pragma once

#include <memory>

#include "engine/core/date_time.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;  // local
    virtual DateTime UtcNow() const = 0;
    virtual DateTime ToUtc(DateTime local) const = 0;
    virtual DateTime ToLocal(DateTime utc) const = 0;

    // The clock in use; the system clock until another is set.
    static const Clock& Current();
    static void SetCurrent(std::shared_ptr<Clock> clock);
};

class SystemClock : public Clock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
    DateTime ToUtc(DateTime local) const override;
    DateTime ToLocal(DateTime utc) const override;
};

// A clock that moves only when told: local time = UTC + a fixed offset.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime local = DateTime(2026, 1, 1), int utcOffsetMinutes = 0);
    void Set(DateTime local) { local_ = DateTime(local.Ticks(), DateTimeKind::Local); }
    // Fractions of a tick are carried to the next advance, so frame steps do not drift.
    void Advance(double seconds);
    void AdvanceTicks(int64_t ticks) { local_ = local_.AddTicks(ticks); }
    void SetUtcOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }

    DateTime Now() const override { return local_; }
    DateTime UtcNow() const override { return ToUtc(local_); }
    DateTime ToUtc(DateTime local) const override;
    DateTime ToLocal(DateTime utc) const override;

private:
    DateTime local_;
    int offsetMinutes_;
    double carryTicks_ = 0;
};

}  // namespace engine
