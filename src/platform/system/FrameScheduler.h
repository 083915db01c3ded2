#pragma once

#include "foundation/Event.h"

namespace bramble {

/// Gives rules a step every frame without tying them to a scene: `FrameScheduler::OnFrame().Add(this, ...)`.
/// The scene loop drives it in the game; a test of the rules calls RunFrame.
class FrameScheduler {
public:
    static Event<>& OnFixedStep();
    static Event<>& OnFrame();
    /// True when the application goes to the background, false when it returns.
    static Event<bool>& OnApplicationPause();

    /// Runs `work` once, when this frame ends: the place to free an object that is still on the call stack.
    static void AtEndOfFrame(std::function<void()> work);

    // The phases of a frame, in order, for a loop that has called Time::BeginFrame.
    static void RunFixedStep();
    /// The frame steps, then the routines that are due.
    static void RunFrameSteps();
    /// The routines that wait for the frame's end, then the deferred work.
    static void RunEndOfFrame();

    /// One whole frame, with no scene.
    static void RunFrame(double seconds = 1.0 / 60);
};

}  // namespace bramble
