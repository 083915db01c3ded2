#pragma once

#include <algorithm>

#include "foundation/TimeSpan.h"

namespace bramble {

/// A date and time with no zone, in ticks of 100 ns since 0001-01-01. Arithmetic saturates at the years 1 and 9999.
/// The default is MinValue, which stands for "never". The present comes from Clock or ServerTime.
class DateTime {
public:
    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime FromTicks(std::int64_t count) {
        DateTime date;
        date.ticks = std::clamp<std::int64_t>(count, 0, kMaxTicks);
        return date;
    }
    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return FromTicks(kMaxTicks); }
    static constexpr DateTime UnixEpoch() { return FromTicks(719'162 * TimeSpan::TicksPerDay); }

    static DateTime FromUnixMs(std::int64_t milliseconds) {
        return UnixEpoch().AddMilliseconds(static_cast<double>(milliseconds));
    }
    /// Cut toward zero, also before 1970.
    constexpr std::int64_t ToUnixMs() const { return (ticks - UnixEpoch().ticks) / TimeSpan::TicksPerMillisecond; }

    constexpr std::int64_t Ticks() const { return ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    /// 0 is Sunday.
    constexpr int DayOfWeek() const { return static_cast<int>((ticks / TimeSpan::TicksPerDay + 1) % 7); }
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }
    constexpr int Millisecond() const { return TimeOfDay().Milliseconds(); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(ticks % TimeSpan::TicksPerDay); }
    /// Midnight of the same day.
    constexpr DateTime Date() const { return *this - TimeOfDay(); }

    DateTime AddMilliseconds(double amount) const { return *this + TimeSpan::FromMilliseconds(amount); }
    DateTime AddSeconds(double amount) const { return *this + TimeSpan::FromSeconds(amount); }
    DateTime AddMinutes(double amount) const { return *this + TimeSpan::FromMinutes(amount); }
    DateTime AddHours(double amount) const { return *this + TimeSpan::FromHours(amount); }
    DateTime AddDays(double amount) const { return *this + TimeSpan::FromDays(amount); }

    /// "2024-05-01 13:07:05", for logs.
    std::string ToString() const;
    /// "2024-05-01T13:07:05.250Z".
    std::string ToIso8601() const;

    friend constexpr DateTime operator+(DateTime date, TimeSpan span) {
        return FromTicks((TimeSpan::FromTicks(date.ticks) + span).Ticks());
    }
    friend constexpr DateTime operator-(DateTime date, TimeSpan span) { return date + -span; }
    friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan::FromTicks(a.ticks - b.ticks); }
    constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    constexpr DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    // The linter takes the 0 of the comparison that the compiler writes here for a null pointer.
    friend constexpr auto operator<=>(DateTime, DateTime) = default;  // NOLINT(modernize-use-nullptr)

private:
    static constexpr std::int64_t kMaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;

    std::int64_t ticks = 0;
};

}  // namespace bramble
