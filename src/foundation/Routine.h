#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Tracked.h"

namespace bramble {

struct RunningRoutine;

/// A started routine. Letting go of the handle does not stop it. `co_await handle` waits for its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> running) : routine(std::move(running)) {}

    bool IsRunning() const;
    /// Safe at any time. A routine stopped from inside itself runs on to its next wait and ends there.
    void Stop() const;

private:
    std::weak_ptr<RunningRoutine> routine;
};

/// What a suspended routine waits for.
struct Wait {
    enum class Kind { Frame, Seconds, EndOfFrame };
    Kind kind = Kind::Frame;
    double seconds = 0;
};

inline Wait NextFrame() { return {Wait::Kind::Frame}; }
/// Waits in game time, and for at least one frame.
inline Wait WaitSeconds(double seconds) { return {Wait::Kind::Seconds, seconds}; }
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }

/// A coroutine stepped once a frame. It can `co_await` a Wait, a RoutineHandle, or another Routine, which then runs as
/// part of it: at once, and passing its exceptions on.
///
/// Take parameters by value, and never make a capturing lambda a coroutine. GCC 12 destroys twice a capturing lambda or
/// a braced temporary written inside a co_await expression: put it in a named variable first.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct Resumption {
        Frame child = nullptr;
        bool ready = false;

        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const;
    };

    struct promise_type {
        RunningRoutine* running = nullptr;
        Frame parent = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        Resumption await_transform(Wait wait);
        Resumption await_transform(const RoutineHandle& other);
        Resumption await_transform(const Routine& child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(frame, other.frame);
        return *this;
    }
    ~Routine() {
        if (frame) frame.destroy();
    }

    /// Runs the whole routine now, skipping its waits.
    static void RunToEnd(Routine routine);

private:
    friend struct RunningRoutine;

    explicit Routine(Frame coroutine) : frame(coroutine) {}

    Frame frame = nullptr;
};

/// Anything that can run routines.
class RoutineHelper {
public:
    virtual ~RoutineHelper() = default;
    virtual void StopAllRoutines() = 0;
    /// Runs `routine` at once up to its first wait, and from then on with the frame loop.
    virtual RoutineHandle StartRoutine(Routine routine) = 0;
};

/// Hosts routines and ends them when it dies: make it the last member of the class whose routines it runs.
class RoutineRunner : public RoutineHelper, public Tracked {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner() override;

    RoutineHandle StartRoutine(Routine routine) final;
    void StopAllRoutines() final;

    /// While set, this runner's routines are not resumed. Their waits go on counting.
    bool asleep = false;

    // For the frame loop: resume, in the order they started, the routines of all runners whose wait is over.
    static void ResumeAll();
    static void ResumeAllAtEndOfFrame();

private:
    std::vector<RoutineHandle> routines;
};

}  // namespace bramble
