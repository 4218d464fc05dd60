// Frame time: scaled and unscaled deltas and totals, the frame count and the time scale.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Inside the fixed-step pass this is the fixed delta.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();          // scaled
    static double UnscaledTimeSinceStart();  // unscaled, frame-stepped
    static double RealtimeSinceStartup();    // wall time in a window, frame-stepped when headless
    static int64_t FrameCount();
    static float TimeScale();
    // Negative or non-finite scales are refused.
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    // Driven by the frame loop.
    static void Reset();
    static void BeginFrame(double unscaledDelta, double realtime);
    static void EnterFixedStep(bool inside);
};

}  // namespace engine
