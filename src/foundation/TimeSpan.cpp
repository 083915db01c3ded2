/*
 * Turns fractional milliseconds into whole ticks and writes spans as text.
 */
#include "foundation/TimeSpan.h"

#include <fmt/format.h>

#include <cmath>

#include "foundation/Rounding.h"

namespace bramble {

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    constexpr std::int64_t limit = MaxValue().Ticks() / TicksPerMillisecond;
    const std::int64_t whole = TruncateToLong(std::round(milliseconds));
    // Compared in milliseconds, before the multiplication to ticks that could overflow.
    if (whole > limit) return MaxValue();
    if (whole < -limit) return MinValue();
    return FromTicks(whole * TicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
    // The components of a negative span are negative too, so the sign is written once and the rest
    // comes from the positive span.
    if (ticks < 0) return '-' + (-*this).ToString();
    const auto clock = fmt::format("{:02}:{:02}:{:02}", Hours(), Minutes(), Seconds());
    return Days() > 0 ? fmt::format("{}.{}", Days(), clock) : clock;
}

}  // namespace bramble
