/*
 * Keeps one process-wide clock that BeginFrame advances once per frame and the getters read.
 * EnterFixedStep switches DeltaTime to the fixed step and must be switched back after the pass.
 */
#include "engine/core/time.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

struct TimeState {
    float delta = 0, unscaledDelta = 0, scale = 1, fixedDelta = 0.02f;
    double time = 0, unscaledTime = 0, realtime = 0;
    int64_t frame = 0;
    bool inFixed = false;
};

TimeState gTime;

}  // namespace

float Time::DeltaTime() {
    return gTime.inFixed ? gTime.fixedDelta : gTime.delta;
}
float Time::UnscaledDeltaTime() {
    return gTime.unscaledDelta;
}
double Time::TimeSinceStart() {
    return gTime.time;
}
double Time::UnscaledTimeSinceStart() {
    return gTime.unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return gTime.realtime;
}
int64_t Time::FrameCount() {
    return gTime.frame;
}
float Time::TimeScale() {
    return gTime.scale;
}
float Time::FixedDeltaTime() {
    return gTime.fixedDelta;
}

void Time::SetTimeScale(float scale) {
    // Zero is accepted and freezes scaled time. NaN compares false with everything, so it needs
    // the isfinite test.
    if (!std::isfinite(scale) || scale < 0) {
        Log::Warning("Time scale refused: " + std::to_string(scale));
        return;
    }
    gTime.scale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log::Warning("Fixed delta refused: " + std::to_string(seconds));
        return;
    }
    gTime.fixedDelta = seconds;
}

void Time::Reset() {
    // Also puts the time scale back to 1 and the fixed delta back to 0.02.
    gTime = TimeState{};
}

// A 0.016 s frame at scale 0.5 gives delta 0.008 and unscaledDelta 0.016. Totals add up in double,
// so small steps are not lost in long runs.
void Time::BeginFrame(double unscaledDelta, double realtime) {
    ++gTime.frame;
    gTime.unscaledDelta = static_cast<float>(unscaledDelta);
    gTime.delta = static_cast<float>(unscaledDelta * gTime.scale);
    gTime.unscaledTime += unscaledDelta;
    gTime.time += unscaledDelta * gTime.scale;
    gTime.realtime = realtime;
}

void Time::EnterFixedStep(bool inside) {
    gTime.inFixed = inside;
}

}  // namespace engine
