#pragma once

#include <string>

#include "foundation/DateTime.h"

namespace bramble {

/// Unix time stamps of the wire format, and durations and clock times in the player's language.
struct DateUtils {
    static constexpr DateTime epoch = DateTime::UnixEpoch();

    static DateTime UnixTimeStampToDateTime(std::int64_t unixTimeStampInMS) {
        return DateTime::FromUnixMs(unixTimeStampInMS);
    }
    static DateTime UnixTimeStampSecondsToDateTime(std::int64_t unixTimeStampInSeconds) {
        return epoch.AddSeconds(static_cast<double>(unixTimeStampInSeconds));
    }
    static std::int64_t DateTimeToUnixMSTimestamp(DateTime dateTime) { return dateTime.ToUnixMs(); }
    static int DateTimeToUnixMSTimestampSeconds(DateTime dateTime);
    static constexpr std::int64_t MinutesToMillis(std::int64_t minutes) { return minutes * 60'000; }
    static constexpr std::int64_t DaysToMillis(std::int64_t days) { return days * 86'400'000; }

    /// The two largest units: "2d 3h", "5m 10s".
    static std::string CreateFriendlyTimeSpanString(TimeSpan timespan, bool cutoffSeconds = false);
    static std::string CreateFriendlyTimeSpanString(double seconds);
    /// The largest unit only: "2d".
    static std::string CreateShortTimeSpanString(TimeSpan timespan);
    static std::string CreateTimeAgoString(TimeSpan timespan);
    /// "01:02:03", or whole days from one day up.
    static std::string GetTimeDigitString(TimeSpan timespan);
    /// "01h 02m 03s".
    static std::string GetHMSTimeDigitString(TimeSpan timespan);
    static std::string GetFriendlyTimeString(DateTime time);
};

}  // namespace bramble
