/*
 * Tests the wording of time spans, the offset between server and device, and the limits of dates.
 * The fixture feeds DateUtils a small table of texts, so results show both the chosen form and
 * what appears when a text is missing. The date tests need no texts and check conversions and
 * saturation.
 */
#include "foundation/Clock.h"
#include "foundation/Containers.h"
#include "foundation/DateUtils.h"
#include "foundation/ServerTime.h"
#include "foundation/TextLookup.h"

namespace bramble {
namespace {

using namespace std::chrono_literals;

class DurationTexts : public testing::Test {
protected:
    DurationTexts() {
        // The lookup reads the map at each call, so a test can add a text halfway through. A
        // missing one gives nullopt, and then the key itself shows up in the result.
        TextLookup::Get().find = [this](std::string_view key, bool) -> std::optional<std::string> {
            if (const auto* text = FindValue(texts, std::string(key))) return *text;
            return std::nullopt;
        };
    }

    std::map<std::string, std::string> texts{{"TimeDaysHours", "[days]d [hours]h"},
                                             {"TimeOneDay", "a day"},
                                             {"TimeHoursMins", "[hours]h [mins]m"},
                                             {"TimeMins", "[mins]m"},
                                             {"TimeMinsSecs", "[mins]m [secs]s"},
                                             {"TimeSecs", "[secs]s"},
                                             {"TimeAgoHours", "[hours]h ago"},
                                             {"TimeLeftDays2-4", "[days] days"},
                                             {"timeString", "[hour12] [hour24]:[minute] [ampm]"}};
};

TEST_F(DurationTexts, ACountdownFollowsAServerThatRunsAhead) {
    ManualClock clock;
    // The server runs 90 s ahead, so by its clock exactly 51 h remain, which is 2d 3h.
    const DateTime end = clock.Now() + 90s + 51h;
    ServerTime::GetInstance().SetCurrentTime((clock.Now() + 90s).ToUnixMs());
    EXPECT_EQ(ServerTime::GetInstance().serverTimeMsOffset, 90'000);

    const std::pair<TimeSpan, const char*> steps[] = {
        {0s, "2d 3h"}, {26h + 1min, "a day"}, {22h, "2h 59m"}, {2h + 10s, "58m 50s"}, {58min + 5s, "45s"}};
    for (const auto& [passed, text] : steps) {
        // The steps add up: 51h less 26h 1min leaves 24h 59min, less 22h leaves 2h 59min, and so
        // on down to 45 s.
        clock.Advance(passed);
        EXPECT_EQ(DateUtils::CreateFriendlyTimeSpanString(end - ServerTime::Now()), text);
    }
}

TEST_F(DurationTexts, TheOtherForms) {
    // The flag leaves out the seconds, so less than a minute reads as 0m.
    EXPECT_EQ(DateUtils::CreateFriendlyTimeSpanString(45s, true), "0m");
    EXPECT_EQ(DateUtils::CreateShortTimeSpanString(-(2h + 5s)), "-5s");
    EXPECT_EQ(DateUtils::CreateTimeAgoString(3h + 59min), "3h ago");
    // Midnight is 12 on the twelve-hour clock and 00 on the other. The table has no am or pm text,
    // so the keys appear.
    EXPECT_EQ(DateUtils::GetFriendlyTimeString({2024, 1, 1, 0, 7}), "12 00:07 amText");
    EXPECT_EQ(DateUtils::GetFriendlyTimeString({2024, 1, 1, 13, 7}), "01 13:07 pmText");

    // This text switches the form. Days are now rounded: 36 h is a day and a half and gives 2, a
    // minute less gives 1.
    texts["TimeLeftFormat"] = "digits";
    EXPECT_EQ(DateUtils::CreateFriendlyTimeSpanString(36h), "2 days");
    EXPECT_EQ(DateUtils::CreateFriendlyTimeSpanString(35h + 59min), "TimeLeftDay");
    EXPECT_EQ(DateUtils::CreateShortTimeSpanString(23h + 5min + 9s), "23:05:09");
}

TEST(DateTime, ConvertsToTheCalendarAndToTimeStamps) {
    const DateTime leapDay(2024, 2, 29, 13, 7, 5);
    EXPECT_EQ(leapDay.ToUnixMs(), 1'709'212'025'000);
    EXPECT_EQ(DateTime::FromUnixMs(1'709'212'025'250).ToIso8601(), "2024-02-29T13:07:05.250Z");
    // Days count from Sunday as 0, and this was a Thursday.
    EXPECT_EQ(leapDay.DayOfWeek(), 4);
    // Fractions of a millisecond are cut towards zero, so just before the epoch is 0 and not -1.
    EXPECT_EQ((DateUtils::epoch - 900us).ToUnixMs(), 0);
    // Three billion does not fit in 32 bits, so the product must be formed in 64.
    EXPECT_EQ(DateUtils::MinutesToMillis(50'000), 3'000'000'000);
    EXPECT_EQ(DateUtils::DaysToMillis(2), 172'800'000);
}

TEST(DateTime, NeverStaysNever) {
    // The extreme values stand for never, so sums stop at them instead of wrapping round.
    EXPECT_EQ((DateTime::MaxValue() + TimeSpan::MaxValue()).ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ((DateTime::MinValue() - 1h).ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::FromUnixMs(std::numeric_limits<std::int64_t>::max()), DateTime::MaxValue());
    EXPECT_EQ(TimeSpan::MaxValue() + 1h, TimeSpan::MaxValue());
    // The negative of the smallest 64-bit value does not fit, so it too stops at the maximum.
    EXPECT_EQ(TimeSpan::Zero() - TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue());
}

}  // namespace
}  // namespace bramble
