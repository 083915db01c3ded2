#pragma once

#include <atomic>

#include "foundation/DateTime.h"

namespace bramble {

/// The device's clocks. Safe on any thread. Game timers use ServerTime, which builds on this.
class Clock {
public:
    static DateTime UtcNow();
    static DateTime LocalNow() { return ToLocal(UtcNow()); }
    static DateTime ToLocal(DateTime utc);
    /// Time since an arbitrary start. It never runs backwards, whatever the user does to the date.
    static TimeSpan Monotonic();
};

/// Stands in for the device's clocks for as long as it exists, across restarts of the Application. Its zone is UTC.
class ManualClock {
public:
    explicit ManualClock(DateTime start = DateTime(2024, 5, 1, 12));
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    ~ManualClock();

    void Advance(TimeSpan span);
    /// Changes the date only, as a user can.
    void Set(DateTime utc) { now = utc.Ticks(); }
    DateTime Now() const { return DateTime::FromTicks(now); }
    TimeSpan Elapsed() const { return TimeSpan::FromTicks(elapsed); }

private:
    std::atomic<std::int64_t> now;
    std::atomic<std::int64_t> elapsed = 0;
    ManualClock* replaced;
};

}  // namespace bramble
