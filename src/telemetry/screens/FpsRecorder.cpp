/*
 * Counts frames against a monotonic clock and turns each finished window into a mean rate, which
 * goes to analytics or, in the display variant, onto the screen.
 */
#include "telemetry/screens/FpsRecorder.h"

#include <fmt/format.h>

#include "foundation/Clock.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Stage.h"
#include "platform/widgets/OverlayGui.h"
#include "telemetry/Analytics.h"

namespace bramble {

BRAMBLE_COMPONENT(FpsRecorder);

void FpsRecorder::SetNextTime() { nextTime = Clock::Monotonic().TotalSeconds() + updateInterval; }

void FpsRecorder::FrameStep() {
    if (updateInterval <= 0) return;
    if (Clock::Monotonic().TotalSeconds() < nextTime) {
        ++frames;
        return;
    }
    // With the default window, 7200 counted frames give 7200 / 120 = 60. The early return for an
    // interval of zero or less also protects this division.
    fps = static_cast<float>(std::exchange(frames, 0)) / updateInterval;
    SetNextTime();
    if (fps != 0) ReportFps();
}

// The reports read a rate under the timers' key.
void FpsRecorder::ReportFps() {
    if (Analytics::IsStarted()) Analytics::TrackEvent("Perf.Fps", {{"timing_seconds", fps}});
}

BRAMBLE_COMPONENT(FPSDisplay);

void FPSDisplay::WhenCreated() {
    OverlayGui::OnGui().Add(this, [this] {
        OverlayGui::Label({0, static_cast<float>(Stage::Get().ScreenHeight()) / 2, 60, 20}, fmt::format("{:.2f}", fps));
    });
}

}  // namespace bramble
