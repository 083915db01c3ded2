#include "telemetry/AnalyticsTimer.h"

#include "foundation/Clock.h"
#include "foundation/NumberFormat.h"
#include "foundation/Rounding.h"
#include "telemetry/Analytics.h"
#include "telemetry/logs/DvLogger.h"

namespace bramble {
namespace {

struct RunningTimers {
    std::map<std::string, TimeSpan> timers;
};

auto& Timers() { return AppWide<RunningTimers>::Get().timers; }

}  // namespace

// On the monotonic clock: timed on the local time, an interval spanning a change of the device's clock comes out wrong.
void AnalyticsTimer::Start(const std::string& timerName) { Timers()[timerName] = Clock::Monotonic(); }

void AnalyticsTimer::End(const std::string& timerName) {
    const auto timer = Timers().extract(timerName);
    if (!timer) return;
    const TimeSpan elapsed = Clock::Monotonic() - timer.mapped();
    Analytics::TrackEvent(timerName, {{"timing_seconds", TruncateToInt(elapsed.TotalSeconds())}});
    DvLogger::InfoCh("timers",
                     fmt::format("Timer {} took {}ms.", timerName, NumberFormat::General(elapsed.TotalMilliseconds())));
}

void AnalyticsTimer::Cancel(const std::string& timerName) { Timers().erase(timerName); }

}  // namespace bramble
