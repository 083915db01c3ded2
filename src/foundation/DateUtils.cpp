#include "foundation/DateUtils.h"

#include <fmt/format.h>

#include "foundation/Rounding.h"
#include "foundation/TextLookup.h"

namespace bramble {
namespace {

std::string TwoDigits(int value) { return fmt::format("{}{:02}", value < 0 ? "-" : "", std::abs(value)); }

bool LanguagePrefersDigits() { return !TextLookup::OptionalText("TimeLeftFormat").empty(); }

std::string SpanText(std::string_view key, TimeSpan span) {
    return TextLookup::Text(key, {{"days", std::to_string(span.Days())},
                                  {"hours", std::to_string(span.Hours())},
                                  {"mins", std::to_string(span.Minutes())},
                                  {"secs", std::to_string(span.Seconds())}});
}

const char* ByLargestUnit(TimeSpan span, const char* days, const char* hours, const char* mins, const char* secs) {
    if (span.Days() >= 1) return days;
    if (span.Hours() >= 1) return hours;
    return span.Minutes() >= 1 ? mins : secs;
}

const char* FriendlyKey(TimeSpan span, bool cutoffSeconds) {
    if (span.Days() >= 1 && span.Hours() >= 1) return "TimeDaysHours";
    if (span.Days() >= 1) return span.Days() == 1 ? "TimeOneDay" : "TimeDays";
    if (span.Hours() >= 1) return span.Minutes() >= 1 ? "TimeHoursMins" : "TimeHours";
    if (cutoffSeconds) return "TimeMins";
    return span.Minutes() >= 1 ? "TimeMinsSecs" : "TimeSecs";
}

}  // namespace

int DateUtils::DateTimeToUnixMSTimestampSeconds(DateTime dateTime) {
    return TruncateToInt((dateTime - epoch).TotalSeconds());
}

std::string DateUtils::CreateFriendlyTimeSpanString(TimeSpan timespan, bool cutoffSeconds) {
    if (LanguagePrefersDigits()) return GetTimeDigitString(timespan);
    return SpanText(FriendlyKey(timespan, cutoffSeconds), timespan);
}

std::string DateUtils::CreateFriendlyTimeSpanString(double seconds) {
    return CreateFriendlyTimeSpanString(TimeSpan::FromSeconds(seconds));
}

std::string DateUtils::CreateShortTimeSpanString(TimeSpan timespan) {
    if (LanguagePrefersDigits()) return GetTimeDigitString(timespan);
    return SpanText(ByLargestUnit(timespan, "TimeDays", "TimeHours", "TimeMins", "TimeSecs"), timespan);
}

std::string DateUtils::CreateTimeAgoString(TimeSpan timespan) {
    return SpanText(ByLargestUnit(timespan, "TimeAgoDays", "TimeAgoHours", "TimeAgoMins", "TimeAgoSecs"), timespan);
}

std::string DateUtils::GetTimeDigitString(TimeSpan timespan) {
    if (timespan.TotalDays() < 1) {
        return fmt::format("{}:{}:{}", TwoDigits(timespan.Hours()), TwoDigits(timespan.Minutes()),
                           TwoDigits(timespan.Seconds()));
    }
    // Three forms, because some languages decline 2 to 4 differently from 5 and more.
    const int days = RoundHalfAwayToInt(timespan.TotalDays());
    const char* plural = days <= 4 ? "TimeLeftDays2-4" : "TimeLeftDays5";
    return TextLookup::Text(days == 1 ? "TimeLeftDay" : plural, {{"days", std::to_string(days)}});
}

std::string DateUtils::GetHMSTimeDigitString(TimeSpan timespan) {
    return fmt::format("{}{} {}{} {}{}", TwoDigits(timespan.Hours()), TextLookup::Text("TIME_HOURS"),
                       TwoDigits(timespan.Minutes()), TextLookup::Text("TIME_MINUTES"), TwoDigits(timespan.Seconds()),
                       TextLookup::Text("TIMES_SECONDS"));
}

std::string DateUtils::GetFriendlyTimeString(DateTime time) {
    return TextLookup::Text("timeString", {{"hour12", TwoDigits((time.Hour() + 11) % 12 + 1)},
                                           {"hour24", TwoDigits(time.Hour())},
                                           {"minute", TwoDigits(time.Minute())},
                                           {"second", TwoDigits(time.Second())},
                                           {"ampm", TextLookup::Text(time.Hour() >= 12 ? "pmText" : "amText")}});
}

}  // namespace bramble
