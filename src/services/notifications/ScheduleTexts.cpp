/*
 * Reads spans of time and dates from text, giving nothing for text that does not fit. Each parser
 * trims its text, matches the whole of it against one pattern and builds the result from the
 * captured groups. ParseLocalDate hands its clock part and its zone offset to ParseTimeSpan, so
 * both obey the same limits on hours and minutes.
 */
#include "services/notifications/ScheduleTexts.h"

#include <regex>

#include "foundation/Clock.h"
#include "foundation/StringUtils.h"

namespace bramble {
namespace {

// No sound text is longer, and the pattern matcher recurses for each character.
constexpr std::size_t kLongestText = 80;

int NumberOf(const std::ssub_match& group) { return NumberFormat::TryParseInt(group.str()).value_or(0); }

std::optional<DateTime> CalendarDate(int year, int month, int day) {
    if (year < 1 || !(std::chrono::year(year) / month / day).ok()) return std::nullopt;
    return DateTime(year, month, day);
}

}  // namespace

std::optional<TimeSpan> ParseTimeSpan(std::string_view text) {
    static const std::regex kForm(
        R"((-?)(?:(\d{1,8})|(?:(\d{1,8})\.)?([01]?\d|2[0-3]):([0-5]?\d)(?::([0-5]?\d)(\.\d{1,7})?)?))");
    const std::string trimmed = StringUtils::Trim(text);
    std::smatch match;
    if (trimmed.size() > kLongestText || !std::regex_match(trimmed, match, kForm)) return std::nullopt;
    // A bare "7" fills the second group and gives 7 days; "-1.02:30" adds up 1 day, 2 hours and 30
    // minutes and gives minus 26.5 hours.
    const TimeSpan span =
        TimeSpan::FromDays(NumberOf(match[2]) + NumberOf(match[3])) + TimeSpan::FromHours(NumberOf(match[4])) +
        TimeSpan::FromMinutes(NumberOf(match[5])) +
        TimeSpan::FromSeconds(NumberOf(match[6]) + NumberFormat::TryParseDouble(match[7].str()).value_or(0));
    return match[1].length() > 0 ? -span : span;
}

std::optional<DateTime> ParseLocalDate(std::string_view text) {
    static const std::regex kForm(
        R"((?:(\d{4})[-/](\d\d?)[-/](\d\d?)|(\d\d?)/(\d\d?)/(\d{4}))?[T\s]*(\d\d?:[\d:.]+)?\s*(Z|([-+])(\d\d:\d\d))?)");
    const std::string trimmed = StringUtils::Trim(text);
    std::smatch match;
    if (trimmed.size() > kLongestText || !std::regex_match(trimmed, match, kForm)) return std::nullopt;

    std::optional<DateTime> date;
    // Today is only a start value: a written date replaces it even when impossible, so "2025-02-30
    // 10:00" gives nothing.
    if (match[7].matched) date = Clock::LocalNow().Date();
    if (match[1].matched) date = CalendarDate(NumberOf(match[1]), NumberOf(match[2]), NumberOf(match[3]));
    if (match[4].matched) date = CalendarDate(NumberOf(match[6]), NumberOf(match[4]), NumberOf(match[5]));
    const auto time = match[7].matched ? ParseTimeSpan(match[7].str()) : TimeSpan();
    const auto zone = match[10].matched ? ParseTimeSpan(match[10].str()) : TimeSpan();
    if (!date || !time || !zone) return std::nullopt;

    const DateTime written = *date + *time;
    if (!match[8].matched) return written - (Clock::ToLocal(written) - written);
    // The offset is what local time is ahead of UTC, so "10:00+02:00" becomes 08:00; "Z" leaves a
    // zero zone.
    return match[9] == "-" ? written + *zone : written - *zone;
}

}  // namespace bramble
