/*
 * Steps coroutines along with the frame loop. StartRoutine wraps a routine in a RunningRoutine,
 * lists it in AllRoutines and runs it to its first wait; from then on ResumeDue resumes it
 * whenever IsDue agrees. Each co_await goes through an await_transform, which may record a wait or
 * make a child the innermost frame. AllRoutines owns the running routines, while handles and
 * runners refer to them weakly.
 */
#include "foundation/Routine.h"

#include "foundation/AppWide.h"
#include "foundation/Console.h"
#include "foundation/Ref.h"
#include "foundation/Time.h"

namespace bramble {

/// A root routine and the chain of routines that it is awaiting.
struct RunningRoutine {
    explicit RunningRoutine(Routine routine) : root(std::move(routine)), innermost(root.frame), ended(!innermost) {
        if (innermost) innermost.promise().running = this;
    }

    void BeginWait(Wait newWait, RoutineHandle other = {}) {
        wait = newWait.kind;
        wakeTime = Time::Now() + newWait.seconds;
        waitFrame = Time::FrameCount();
        awaited = std::move(other);
        waiting = true;
    }

    bool IsDue(bool atEndOfFrame) const {
        if (ended || executing || (host && host->asleep)) return false;
        // End-of-frame waits are due only in the end-of-frame pass, and other waits only in the
        // normal one.
        if (atEndOfFrame || wait == Wait::Kind::EndOfFrame) return atEndOfFrame && wait == Wait::Kind::EndOfFrame;
        // The frame number must have moved on even if the time is up, so a wait of 0 seconds still
        // takes a frame.
        return Time::FrameCount() > waitFrame && Time::Now() >= wakeTime && !awaited.IsRunning();
    }

    /// Runs to the next wait. Gives the exception that ended the routine, if one did.
    std::exception_ptr Resume() {
        std::exception_ptr error;
        executing = true;
        for (waiting = false; !waiting && !ended;) {
            // Copied because awaiting a child changes `innermost` during the call, while the check
            // below concerns the frame that was resumed.
            const Routine::Frame resumed = innermost;
            resumed.resume();
            if (!resumed.done()) continue;
            // The loop goes on with the parent in the same step. A child's error stays in its
            // promise for await_resume; only the root's is returned.
            innermost = resumed.promise().parent;
            if (!innermost) ended = true;
            if (ended) error = resumed.promise().error;
        }
        executing = false;
        if (ended) root = {};
        return error;
    }

    void Stop() {
        ended = true;
        // A frame must not be destroyed while it runs, so Resume releases it after the step.
        if (!executing) root = {};
    }

    // The order of declaration matters: the constructor reads `root` to set `innermost`, and
    // `innermost` to set `ended`.
    Routine root;
    Routine::Frame innermost;
    Ref<RoutineRunner> host;
    RoutineHandle awaited;
    Wait::Kind wait = Wait::Kind::Frame;
    double wakeTime = 0;
    std::int64_t waitFrame = 0;
    bool waiting = false;
    bool executing = false;
    bool ended;
};

namespace {

struct AllRoutines {
    std::vector<std::shared_ptr<RunningRoutine>> list;

    AllRoutines() {
        // A routine's locals may reach for any other state as they are destroyed.
        Application::AtShutdown([this] {
            // The list is emptied first, so locals that start routines as they are destroyed do
            // not disturb the loop.
            for (const auto& routine : std::exchange(list, {})) routine->Stop();
        });
    }
};

void ResumeAndReport(RunningRoutine& routine) {
    if (const auto error = routine.Resume()) Console::ReportException(error);
}

void ResumeDue(bool atEndOfFrame) {
    auto& list = AppWide<AllRoutines>::Get().list;
    std::erase_if(list, [](const auto& routine) { return routine->ended && !routine->executing; });
    // By index, and only those that exist now: a routine may start others.
    for (std::size_t i = 0, count = list.size(); i < count && i < list.size(); ++i) {
        if (!list[i]->IsDue(atEndOfFrame)) continue;
        // This copy keeps the routine alive and reachable while its step may grow the list.
        const auto routine = list[i];
        ResumeAndReport(*routine);
    }
}

}  // namespace

bool RoutineHandle::IsRunning() const {
    const auto running = routine.lock();
    return running && !running->ended;
}

void RoutineHandle::Stop() const {
    if (const auto running = routine.lock()) running->Stop();
}

void Routine::Resumption::await_resume() const {
    // Runs inside the awaiting routine, so the child's exception surfaces at its co_await.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

Routine::Resumption Routine::promise_type::await_transform(Wait wait) {
    running->BeginWait(wait);
    return {};
}

Routine::Resumption Routine::promise_type::await_transform(const RoutineHandle& other) {
    // An ended routine needs no wait. If this routine has itself been stopped, it must suspend all
    // the same, in order to end here.
    if (!other.IsRunning() && !running->ended) return {.ready = true};
    running->BeginWait(NextFrame(), other);
    return {};
}

Routine::Resumption Routine::promise_type::await_transform(const Routine& child) {
    // Suspends without beginning a wait, so the loop in Resume continues this same frame at once.
    if (!child.frame || child.frame.done()) return {};
    child.frame.promise().running = running;
    child.frame.promise().parent = Frame::from_promise(*this);
    running->innermost = child.frame;
    return {.child = child.frame};
}

void Routine::RunToEnd(Routine routine) {
    RunningRoutine running(std::move(routine));
    // IsDue is never asked, so each wait is over as soon as it begins.
    while (!running.ended) {
        if (const auto error = running.Resume()) std::rethrow_exception(error);
    }
}

RoutineRunner::~RoutineRunner() { StopAllRoutines(); }

RoutineHandle RoutineRunner::StartRoutine(Routine routine) {
    const auto running = std::make_shared<RunningRoutine>(std::move(routine));
    RoutineHandle handle(running);
    running->host = this;
    std::erase_if(routines, [](const RoutineHandle& old) { return !old.IsRunning(); });
    // Both lists get the routine before its first step, so a StopAllRoutines within that step
    // reaches it, and routines it starts are listed after it.
    routines.push_back(handle);
    AppWide<AllRoutines>::Get().list.push_back(running);
    // The first step may destroy this runner, so nothing touches it afterwards.
    ResumeAndReport(*running);
    return handle;
}

void RoutineRunner::StopAllRoutines() {
    for (const auto& routine : std::exchange(routines, {})) routine.Stop();
}

void RoutineRunner::ResumeAll() { ResumeDue(false); }

void RoutineRunner::ResumeAllAtEndOfFrame() { ResumeDue(true); }

}  // namespace bramble
