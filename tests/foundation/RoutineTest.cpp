/*
 * Checks when routines run, wait, stop and release their locals. Each test starts routines on a
 * runner, steps the frame scheduler and compares one trace string: letters mark progress, a bar
 * marks the start of a frame and a tilde the end of a routine's local. The order of the characters
 * is therefore the order of events.
 */
#include "foundation/Routine.h"

#include "foundation/Console.h"
#include "foundation/RoutineHelperManager.h"
#include "platform/system/FrameScheduler.h"

namespace bramble {
namespace {

class Routines : public testing::Test {
protected:
    // Its destructor writes the tilde however the routine ends: by finishing, by an exception or
    // by being stopped.
    struct Local {
        std::string& trace;
        ~Local() { trace += '~'; }
    };

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Written before the frame runs, so whatever follows a bar happened in that frame.
            trace += '|';
            FrameScheduler::RunFrame(0.25);
        }
    }

    Routine Mark(char before, Wait wait, char after) {
        const Local local{trace};
        trace += before;
        co_await wait;
        trace += after;
    }

    Routine Nest() {
        co_await Mark('a', NextFrame(), 'b');
        co_await Mark('c', WaitSeconds(0.5), 'd');
        co_await Mark('e', EndOfFrame(), 'f');
    }

    // The action runs inside the routine, so it can throw from there or stop the very runner that
    // is resuming it.
    Routine Call(std::function<void()> action) {
        const Local local{trace};
        co_await NextFrame();
        action();
        trace += 'x';
        co_await Mark('y', NextFrame(), 'z');
    }

    Routine After(RoutineHandle other) {
        co_await other;
        trace += '!';
    }

    Routine Catch(Routine child) {
        try {
            co_await child;
        } catch (const std::runtime_error& error) {
            trace += error.what();
        }
    }

    static void Fail() { throw std::runtime_error("boom"); }

    std::string trace;
    std::unique_ptr<RoutineRunner> runner = std::make_unique<RoutineRunner>();
};

TEST_F(Routines, RunAtOnceAndResumeWhenEachWaitIsOver) {
    const RoutineHandle handle = runner->StartRoutine(Nest());
    Frames(4);
    // The half second starts in frame 1 and is over in frame 3, after two more steps of 0.25.
    // EndOfFrame finishes within that same frame, so e and f stand together.
    EXPECT_EQ(trace, "a|b~c||d~ef~|");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, DieWithTheirRunnerAndReleaseWhatTheyHold) {
    runner->StartRoutine(Nest());
    runner.reset();
    Frames(2);
    EXPECT_EQ(trace, "a~||");
}

TEST_F(Routines, StoppedFromInsideEndAtTheirNextWait) {
    runner->StartRoutine(Call([this] { runner.reset(); }));
    runner->StartRoutine(Mark('a', NextFrame(), 'b'));
    Frames(2);
    // The other routine is released at once, but the one now running goes on to x and ends at its
    // next wait. Its child never starts, so there is no y.
    EXPECT_EQ(trace, "a|~x~|");
}

TEST_F(Routines, WaitForARoutineOfAnotherRunnerEvenIfItIsStopped) {
    const RoutineHandle other = RoutineHelperManager::GetRoutineHelper().StartRoutine(Mark('a', WaitSeconds(60), 'b'));
    runner->StartRoutine(After(other));
    Frames(1);
    // Stopping the other routine releases its local at once and skips its b. The waiting routine
    // carries on in the next frame.
    RoutineHelperManager::Destroy();
    Frames(1);
    EXPECT_EQ(trace, "a|~|!");
}

TEST_F(Routines, SleepWithTheirRunner) {
    runner->StartRoutine(Mark('a', NextFrame(), 'b'));
    runner->asleep = true;
    Frames(2);
    runner->asleep = false;
    Frames(1);
    // The wait is kept during sleep and ends in the first frame after waking.
    EXPECT_EQ(trace, "a|||b~");
}

TEST_F(Routines, PassAnExceptionToTheirCallerOrElseToTheConsole) {
    std::vector<std::string> reports;
    Console::OnMessage().AddUnowned([&](const ConsoleMessage& message) { reports.push_back(message.text); });
    runner->StartRoutine(Call(Fail));
    runner->StartRoutine(Catch(Call(Fail)));
    Frames(1);
    // Both calls release their locals. Only the second has a caller to catch the error, so the
    // console hears of the first alone.
    EXPECT_EQ(trace, "|~~boom");
    EXPECT_THAT(reports, testing::ElementsAre("std::runtime_error: boom"));
}

TEST_F(Routines, CanBeRunToTheEndWithoutFrames) {
    Routine::RunToEnd(Nest());
    EXPECT_EQ(trace, "ab~cd~ef~");
}

TEST(FrameScheduler, TakesOneFixedStepForEachStepOfTime) {
    int steps = 0;
    FrameScheduler::OnFixedStep().AddUnowned([&steps] { ++steps; });
    for (int frame = 0; frame < 3600; ++frame) FrameScheduler::RunFrame(1.0 / 60);
    // 3600 frames of 1/60 s make 60 s, so a step is 0.05 s, or three frames. Rounding must not
    // lose or add one on the way.
    EXPECT_EQ(steps, 1200);
}

}  // namespace
}  // namespace bramble
