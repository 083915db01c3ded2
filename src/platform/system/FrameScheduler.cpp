/*
 * Runs the phases of a frame over one application-wide set of events and a queue of deferred work.
 * RunFrame sets the clock, runs the fixed steps that are due, then the frame steps, and last the
 * end of the frame, where the queue is emptied.
 */
#include "platform/system/FrameScheduler.h"

#include "foundation/AppWide.h"
#include "foundation/Console.h"
#include "foundation/Routine.h"
#include "foundation/Time.h"

namespace bramble {
namespace {

struct Schedule {
    Event<> onFixedStep;
    Event<> onFrame;
    Event<bool> onApplicationPause;
    std::vector<std::function<void()>> deferred;

    // Dropped early, because what the work holds may reach for any other state as it is freed.
    Schedule() {
        Application::AtShutdown([this] { std::exchange(deferred, {}); });
    }
};

Schedule& TheSchedule() { return AppWide<Schedule>::Get(); }

}  // namespace

Event<>& FrameScheduler::OnFixedStep() { return TheSchedule().onFixedStep; }
Event<>& FrameScheduler::OnFrame() { return TheSchedule().onFrame; }
Event<bool>& FrameScheduler::OnApplicationPause() { return TheSchedule().onApplicationPause; }

void FrameScheduler::AtEndOfFrame(std::function<void()> work) { TheSchedule().deferred.push_back(std::move(work)); }

void FrameScheduler::RunFixedStep() { Console::RaiseShielded(OnFixedStep()); }

void FrameScheduler::RunFrameSteps() {
    Console::RaiseShielded(OnFrame());
    RoutineRunner::ResumeAll();
}

void FrameScheduler::RunEndOfFrame() {
    RoutineRunner::ResumeAllAtEndOfFrame();
    // The queue is swapped for an empty one before the loop, so work that defers more work adds to
    // the next queue and does not disturb the one being walked.
    for (const auto& work : std::exchange(TheSchedule().deferred, {})) Console::Shield(work);
}

void FrameScheduler::RunFrame(double seconds) {
    Time::BeginFrame(seconds);
    while (Time::BeginFixedStep()) RunFixedStep();
    RunFrameSteps();
    RunEndOfFrame();
}

}  // namespace bramble
