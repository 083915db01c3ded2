#pragma once

#include <optional>
#include <string_view>

#include "foundation/DateTime.h"

namespace bramble {

/// "[-][days.]hours:minutes[:seconds[.fraction]]", or a whole number of days.
std::optional<TimeSpan> ParseTimeSpan(std::string_view text);

/// "2025-03-01" or "3/1/2025", a time of day, or both; local unless "Z" or an offset such as "+02:00" follows.
/// A time of day alone means today. The result is in UTC.
std::optional<DateTime> ParseLocalDate(std::string_view text);

}  // namespace bramble
