#pragma once

#include <cstdint>

namespace bramble {

/// Game time: seconds counted by the frame loop since start. For dates and timers see Clock and ServerTime.
class Time {
public:
    /// The start of this frame, or the time of the fixed step that is running.
    static double Now();
    /// The length of this frame, or of the fixed step that is running.
    static float Delta();
    /// The time of the latest fixed step, on the same base as Now.
    static double FixedNow();
    static float FixedDelta();
    static void SetFixedDelta(float seconds);
    static std::int64_t FrameCount();

    /// The most frames a second that the window loop runs.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // For the frame loop: `BeginFrame(dt); while (BeginFixedStep()) { ... }`.
    static void BeginFrame(double seconds);
    static bool BeginFixedStep();
};

}  // namespace bramble
