#include "telemetry/AnalyticsTimer.h"

#include "foundation/Clock.h"
#include "foundation/Rounding.h"
#include "telemetry/Analytics.h"

namespace bramble {
namespace {

struct RunningTimers {
    std::map<std::string, TimeSpan> timers;
};

auto& Timers() { return AppWide<RunningTimers>::Get().timers; }

}  // namespace

void AnalyticsTimer::Start(const std::string& timerName) { Timers()[timerName] = Clock::Monotonic(); }

void AnalyticsTimer::End(const std::string& timerName) {
    const auto timer = Timers().extract(timerName);
    if (!timer) return;
    const TimeSpan elapsed = Clock::Monotonic() - timer.mapped();
    Analytics::TrackEvent(timerName, {{"timing_seconds", TruncateToInt(elapsed.TotalSeconds())}});
    // TODO(telemetry): this line goes to the console's store alone, through DvLogger::InfoCh.
    Logger::InfoCh("timers", "Timer ", timerName, " took ", elapsed.TotalMilliseconds(), "ms.");
}

void AnalyticsTimer::Cancel(const std::string& timerName) { Timers().erase(timerName); }

}  // namespace bramble
