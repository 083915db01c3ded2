/*
 * Holds a duration as one signed 64-bit tick count and derives everything else from it. The
 * factories for fractional units all pass through FromMilliseconds, and the accessors divide the
 * count back into units. Subtraction is addition of the negated span, so the checks in addition
 * and negation cover all the arithmetic.
 */
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <limits>
#include <string>

namespace bramble {

/// A signed duration in ticks of 100 ns. Arithmetic saturates, because the extremes stand for "never".
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    /// So that `20min` and `1500ms` are spans.
    template <class Rep, class Period>
    constexpr TimeSpan(std::chrono::duration<Rep, Period> duration)
        : ticks(std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(duration)
                    .count()) {}

    // Takes the count as it is, without limiting it to MinValue().
    static constexpr TimeSpan FromTicks(std::int64_t count) {
        TimeSpan span;
        span.ticks = count;
        return span;
    }
    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan MaxValue() { return FromTicks(std::numeric_limits<std::int64_t>::max()); }
    // One above the lowest 64-bit value, so that the two extremes are exact negatives of each
    // other.
    static constexpr TimeSpan MinValue() { return FromTicks(-std::numeric_limits<std::int64_t>::max()); }

    // These round to the nearest millisecond, halves away from zero.
    static TimeSpan FromMilliseconds(double milliseconds);
    // Anything finer than a millisecond is lost: 1.0004 seconds is 1000.4 ms and becomes 1000 ms.
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1e3); }
    static TimeSpan FromMinutes(double minutes) { return FromMilliseconds(minutes * 60e3); }
    static TimeSpan FromHours(double hours) { return FromMilliseconds(hours * 3600e3); }
    static TimeSpan FromDays(double days) { return FromMilliseconds(days * 86400e3); }

    // Components; all of them are negative in a negative span.
    constexpr std::int64_t Ticks() const { return ticks; }
    // The largest unit, so it has no remainder to take. Even MaxValue() is under 11 million days,
    // which fits an int.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    // The division drops the smaller units and the remainder drops the larger ones. A span of 26.5
    // hours has Days 1, Hours 26 % 24 = 2 and Minutes 1590 % 60 = 30.
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    // The Total methods give the whole span in one unit: 90 minutes is 1.5 TotalHours, where Hours
    // gives 1. Beyond 2^53 ticks, about 28 years, a double can no longer hold every tick.
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    /// "[-][d.]hh:mm:ss", for logs.
    std::string ToString() const;

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) {
        std::int64_t sum = 0;
        // A sum overflows only when both spans have the same sign, so the sign of `b` tells which
        // extreme to give. An extreme does not stick: MaxValue() less one second is an ordinary
        // span.
        if (__builtin_add_overflow(a.ticks, b.ticks, &sum)) return b.ticks > 0 ? MaxValue() : MinValue();
        return FromTicks(sum);
    }
    // The comparison also catches the lowest 64-bit value, which FromTicks lets in and whose plain
    // negation would overflow.
    constexpr TimeSpan operator-() const { return *this <= MinValue() ? MaxValue() : FromTicks(-ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return a + -b; }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) { return a.ticks == b.ticks; }
    friend constexpr std::strong_ordering operator<=>(TimeSpan a, TimeSpan b) { return a.ticks <=> b.ticks; }

private:
    std::int64_t ticks = 0;
};

}  // namespace bramble
