#include "foundation/Clock.h"

#include <ctime>

namespace bramble {
namespace {

// Not AppWide: time goes on while a test restarts the game.
std::atomic<ManualClock*> manualClock = nullptr;

}  // namespace

DateTime Clock::UtcNow() {
    if (const ManualClock* manual = manualClock) return manual->Now();
    return DateTime::UnixEpoch() + std::chrono::system_clock::now().time_since_epoch();
}

DateTime Clock::ToLocal(DateTime utc) {
    if (manualClock) return utc;
    const std::time_t seconds = utc.ToUnixMs() / 1000;
    std::tm local{};
    return localtime_r(&seconds, &local) ? utc + std::chrono::seconds(local.tm_gmtoff) : utc;
}

TimeSpan Clock::Monotonic() {
    if (const ManualClock* manual = manualClock) return manual->Elapsed();
    return std::chrono::steady_clock::now().time_since_epoch();
}

ManualClock::ManualClock(DateTime start) : now(start.Ticks()), replaced(manualClock.exchange(this)) {}

ManualClock::~ManualClock() { manualClock = replaced; }

void ManualClock::Advance(TimeSpan span) {
    Set(Now() + span);
    elapsed += std::max<std::int64_t>(span.Ticks(), 0);
}

}  // namespace bramble
