/*
 * Keeps one shared game clock that the frame loop drives. BeginFrame adds the frame's length, then
 * each BeginFixedStep moves fixed time one step towards frame time until it returns false. The
 * flag it leaves behind decides whether Now and Delta answer for the step or the frame, so the
 * loop must run until that false.
 */
#include "foundation/Time.h"

#include <algorithm>

#include "foundation/AppWide.h"

namespace bramble {
namespace {

// After a stall the simulation loses time instead of freezing the game to catch up.
constexpr double kMaxFixedBacklog = 1.0;
// 0.05f is a hair longer than 0.05, which must not cost a step.
constexpr double kStepTolerance = 1e-4;

struct GameTime {
    double frameTime = 0;
    double fixedTime = 0;
    float frameDelta = 0;
    float fixedDelta = 0.05f;
    bool inFixedStep = false;
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
};

GameTime& State() { return AppWide<GameTime>::Get(); }

}  // namespace

double Time::Now() { return State().inFixedStep ? State().fixedTime : State().frameTime; }
float Time::Delta() { return State().inFixedStep ? State().fixedDelta : State().frameDelta; }
double Time::FixedNow() { return State().fixedTime; }
float Time::FixedDelta() { return State().fixedDelta; }
// The lower limit keeps steps above zero; with a zero step BeginFixedStep would return true
// forever.
void Time::SetFixedDelta(float seconds) { State().fixedDelta = std::max(seconds, 0.001f); }
std::int64_t Time::FrameCount() { return State().frameCount; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

void Time::BeginFrame(double seconds) {
    auto& time = State();
    ++time.frameCount;
    time.frameTime += seconds;
    time.frameDelta = static_cast<float>(seconds);
    // If a five-second frame takes frame time from 10 to 15, fixed time jumps to 14, leaving 20
    // steps of 0.05 to run.
    time.fixedTime = std::max(time.fixedTime, time.frameTime - kMaxFixedBacklog);
    time.inFixedStep = false;
}

bool Time::BeginFixedStep() {
    auto& time = State();
    time.inFixedStep = time.fixedTime + time.fixedDelta <= time.frameTime + kStepTolerance;
    // A step let in by the tolerance could end just past the frame, so fixed time is held at frame
    // time.
    if (time.inFixedStep) time.fixedTime = std::min(time.fixedTime + time.fixedDelta, time.frameTime);
    return time.inFixedStep;
}

}  // namespace bramble
