/*
 * Covers the services that tie the game to its device: local and push notifications, deep links,
 * web links and the device profile. The notification tests add template rows, start the game with
 * a single known text and read the delays that were scheduled. The remaining tests call the
 * parsers and matchers directly with small tables of input and expected result. Device details are
 * global, so the last test sets what it needs before each check.
 */
#include <gmock/gmock.h>

#include "config/EnvConfig.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "platform/system/Device.h"
#include "services/Links.h"
#include "services/device/BrambleDevice.h"
#include "services/device/DeepLinking.h"
#include "services/notifications/LocalNotifier.h"
#include "services/notifications/Notifications.h"
#include "services/notifications/RemoteNotificationsComponent.h"
#include "services/notifications/ScheduleTexts.h"
#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class DeviceServices : public GameFixture {
protected:
    NotificationTemplate& Row(const std::string& id, const std::string& event, const std::string& offset) {
        NotificationTemplate& row = content.document.notifications.emplace_back();
        row.id = id;
        row.scheduleEvent = event;
        row.scheduleOffset = offset;
        // All four texts share one id, so a dictionary with the single entry "note" is enough for
        // a row to be scheduled.
        row.textId = row.titleId = row.subtitleId = row.actionId = "note";
        return row;
    }

    static std::vector<std::int64_t> RescheduledSeconds() {
        // Marks the schedule as out of date, so that Update builds it again even when nothing else
        // has changed.
        Notifications::Invalidate();
        Notifications::Update();
        std::vector<std::int64_t> seconds;
        // The order of the pending entries is kept, and the delays are exact because the test's
        // clock stands still.
        for (const auto& entry : LocalNotifier::Get().Pending())
            seconds.push_back((entry.dueAt - Clock::UtcNow().ToUnixMs()) / 1000);
        return seconds;
    }
};

TEST_F(DeviceServices, RowsAreScheduledAfreshAndSkippedForTheirReasons) {
    // Ids are read as written, so " spaced" lists no row whose id is "spaced".
    content.Settings().splitTestLocalNotifications = "off| spaced";
    Row("away", "active", "30.00:00:00");
    Row("listed", "active", "00:01").splitTestId = "off";
    Row("first", "active", "00:02").splitTestId = "test";
    Row("second", "active", "00:03").splitTestId = "test";
    Row("unlisted", "active", "00:09").splitTestId = "spaced";
    // Skipped for want of a text, as "missing" is not in the dictionary.
    Row("untitled", "active", "00:04").titleId = "missing";
    Row("past", "active", "-00:05");
    Row("unknown", "full moon", "00:06");
    Row("idle", "troops trained", "00:07");
    // The upper end lies below the offset, so there is no range to draw from and the plain 8
    // minutes are used.
    Row("backwards", "active", "00:08").scheduleOffsetRandomMax = "00:01";
    Start();
    Lang::SetLangData("en", Lang::Dictionary{{"note", "Come back"}}, {});
    // Left are "away", "first", "unlisted" and "backwards", in the order of their rows. "listed"
    // is switched off by the setting, "second" shares its split test with "first", "past" would be
    // due before now, and neither "unknown" nor "idle" has a moment to count from.
    EXPECT_THAT(RescheduledSeconds(), ElementsAre(30 * 86400, 120, 540, 480));
    clock.Advance(10s);
    // The "active" event is counted from the moment of scheduling, so ten seconds later the delays
    // are the same.
    EXPECT_THAT(RescheduledSeconds(), ElementsAre(30 * 86400, 120, 540, 480));

    int raised = 0;
    LocalNotifier::Get().onDue.AddUnowned([&raised](const LocalNotifier::Entry&) { ++raised; });
    clock.Advance(3min);
    RunFrames(5);
    // After three minutes only the entry of 120 s is due. Several frames follow, so an entry
    // raised twice would show.
    EXPECT_EQ(raised, 1);
}

// A spread is drawn by a generator of its own, and takes nothing from the chances of the rest of the game.
TEST_F(DeviceServices, ASpreadDelayDrawsFromAGeneratorOfItsOwn) {
    Row("spread", "active", "01:00").scheduleOffsetRandomMax = "03:00";
    Start();
    Lang::SetLangData("en", Lang::Dictionary{{"note", "Come back"}}, {});
    NonBattleRandomGenerator::GetInstance().Seed(7);
    const std::vector<std::int64_t> seconds = RescheduledSeconds();
    ASSERT_EQ(seconds.size(), 1u);
    // The offset is the lower end, 1 h or 3600 s, and the maximum of 3 h is itself never reached.
    EXPECT_GE(seconds[0], 3600);
    EXPECT_LT(seconds[0], 3 * 3600);
    NonBattleRandomGenerator untouched;
    untouched.Seed(7);
    // Both generators began from seed 7, so equal first draws show that scheduling took none from
    // the shared one.
    EXPECT_EQ(NonBattleRandomGenerator::GetInstance().NextDouble(), untouched.NextDouble());
}

TEST(ScheduleTexts, ReadSpansAndDates) {
    // A bare number means days, so " 2 " is 48 h, and "1.02:03:04" is one day and a little over
    // two hours. Hours stop at 23, which is why "24:00" is refused and not read as a day.
    const std::pair<const char*, std::optional<TimeSpan>> spans[] = {
        {" 2 ", 48h}, {"1.02:03:04", 26h + 3min + 4s}, {"-00:30", -30min}, {"0:0:1.5", 1500ms}, {"24:00", {}},
        {"", {}}};
    for (const auto& [text, span] : spans) EXPECT_EQ(ParseTimeSpan(text), span) << text;
    // The offset is taken off, so 10:00 at +02:00 becomes 8:00.
    EXPECT_EQ(ParseLocalDate("2025-03-01T10:00+02:00"), DateTime(2025, 3, 1, 8));
    EXPECT_FALSE(ParseLocalDate("2025-02-30"));
}

TEST_F(DeviceServices, OnlyTheFirstPushTokenReachesTheServer) {
    content.Enable(FeatureFlags::GoogleCloudMessaging);
    Start();
    game().updateAuthenticationToken("ticket");
    RemoteNotificationsComponent::RegisterForPush();
    // Both tokens arrive after registration, but the second must cause no further audit.
    for (const char* token : {"first", "second"}) PushTokenSource::Get().onTokenReceived.Raise(token);
    ASSERT_THAT(AuditTypes(), ElementsAre(AuditChangeType::RegisterForPushType));
    EXPECT_EQ(audits[0].registerForPush->deviceToken, "first");

    game().envConfig->deviceType = "Toaster";
    RegisterForPushCommand("third").execute();
    // With a device type that is not known, the command sends nothing, and the count stays at one.
    EXPECT_EQ(audits.size(), 1u);
}

TEST(LaunchLinks, KeepTheFirstValueAndSkipWhatIsMalformed) {
    // The escape %3A is decoded, while the plus sign and the lone percent sign stay as they are.
    // The second macro is ignored, "x=1=2" and "y" do not form a single pair of key and value, and
    // what follows the # is not read.
    EXPECT_THAT(DeepLinkingParser::ParseUrl("bramble://go?macro=openshop%3A+a%&macro=b&x=1=2&y#z=3"),
                ElementsAre(Pair("macro", "openshop:+a%")));
    EXPECT_THAT(DeepLinkingParser::ParseUrl("go?macro=a"), IsEmpty());
    // The value is escaped but the leading "&body=" is not, so a + or & typed by the player cannot
    // be taken for part of the link.
    EXPECT_EQ(Links::URLPart("&body=", "a b+c&"), "&body=a%20b%2Bc%26");
    EXPECT_FALSE(Links::OpenWebPage("file:///bin/sh"));
}

TEST(DeviceProfile, MatchesModelsAndMeasuresTheScreen) {
    // Case and outer spaces do not count. A star stands for any text at either end, but one letter
    // beside it is too little to match, and a star in the middle is no wildcard.
    const std::pair<std::string, bool> expressions[] = {{" ACORN PHONE 2 ", true},
                                                        {"acorn*", true},
                                                        {"*e 2", true},
                                                        {"*pho*", true},
                                                        {"*p*", false},
                                                        {"a*", false},
                                                        {"ac*2", false}};
    for (const auto& [expression, matches] : expressions)
        EXPECT_EQ(BrambleDevice::MatchesDeviceExpression("Acorn Phone 2", std::array{expression}), matches)
            << expression;

    Device::Get().info.screenWidth = 1800;
    // At 1800 pixels, 400 dpi makes 4.5 inches and counts as a tablet, while 440 dpi makes about
    // 4.1 and does not. A dpi of zero gives no size at all and must not count as a tablet.
    for (const auto& [dpi, tablet] : {std::pair(400.0f, true), {440.0f, false}, {0.0f, false}}) {
        Device::Get().info.dpi = dpi;
        BrambleDevice::UpdateDeviceDetails();
        EXPECT_EQ(BrambleDevice::IsTablet(), tablet) << dpi;
    }
}

}  // namespace

}  // namespace bramble
