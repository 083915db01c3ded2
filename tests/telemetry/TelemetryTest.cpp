/*
 * Checks what the game reports about itself: analytics events, log collectors, crash and engine
 * errors, surveys, the console with its mail and menu, performance metrics and recorded traffic.
 * Most tests set up `content`, call `Start`, cause an event and then read the result where it
 * would leave the game: a sent event, a file, a loopback socket or an address given to the device.
 * Content has to be ready before `Start`. Tests of parts that need no game are plain `TEST`s, and
 * several others run a table of cases against one started game.
 */
#include <gmock/gmock.h>

#include <asio/ip/udp.hpp>
#include <nlohmann/json.hpp>

#include "behaviours/buffs/ChangePowerScaleEntityComponent.h"
#include "behaviours/defence/PatrollerEntityComponent.h"
#include "clans/Clan.h"
#include "config/EnvConfig.h"
#include "contests/enrolment/ActiveAllianceContest.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/progress/Achievements.h"
#include "foundation/Console.h"
#include "platform/system/Device.h"
#include "platform/system/Files.h"
#include "services/notifications/RemoteNotificationsComponent.h"
#include "telemetry/analytics/AnalyticsFile.h"
#include "telemetry/console/DvCustomMenu.h"
#include "telemetry/console/LogMail.h"
#include "telemetry/crashes/EngineErrorsHandler.h"
#include "telemetry/crashes/UnhandledExceptionLogger.h"
#include "telemetry/editor/MetaFileUtils.h"
#include "telemetry/logs/DvConsoleLogger.h"
#include "telemetry/logs/LogstashLoggers.h"
#include "telemetry/recorders/CommsInspectorUtil.h"
#include "telemetry/recorders/PerformanceLogger.h"
#include "telemetry/support/SurveyHandler.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackServer.h"
#include "tests/wars/WarFixture.h"

namespace bramble {
namespace {

using namespace testing;

// Takes the place of the platform's device, so that links and mails end up in a list instead of
// another application. It reports success, and copies each address because a view need not outlive
// the call.
struct RecordingDevice : Device {
    bool OpenAddress(std::string_view address) override {
        opened.emplace_back(address);
        return true;
    }
    std::vector<std::string> opened;
};

class Telemetry : public GameFixture {
protected:
    // Installed while the fixture is constructed, so it is in place before a test body runs. The
    // fixture holds only a reference and does not own the device.
    RecordingDevice& device = InstallPresenter<Device, RecordingDevice>();
};

TEST_F(Telemetry, FirstTimeEventsAreSentOnceAndNothingIsSentOutsideASession) {
    content.Enable(FeatureFlags::SendFirstTimeAnalyticEvent);
    Start();
    // The second round shows what is sent once: "Raid" goes out twice but "First_Raid" only once,
    // and the flag `true` limits "Once" to a single event.
    for (int i = 0; i < 2; ++i) {
        Analytics::TrackEvent("Raid", {{"level", 99}, {"contest_param", "mine"}});
        Analytics::TrackEvent("Once", true);
    }
    Analytics::EndSession();
    // Sent after the session has ended, so the count of "Raid" below stays at 2.
    Analytics::TrackEvent("Raid");
    EXPECT_THAT(EventsNamed("First_Raid"), SizeIs(1));
    EXPECT_THAT(EventsNamed("Once"), SizeIs(1));
    ASSERT_THAT(EventsNamed("Raid"), SizeIs(2));
    // The caller's level of 99 gives way to the player's own level of 1, whereas the caller's
    // `contest_param` is kept.
    EXPECT_EQ(EventsNamed("Raid")[0].at("level"), AnalyticsValue(1));
    EXPECT_EQ(EventsNamed("Raid")[0].at("contest_param"), AnalyticsValue("mine"));
}

// The moles may run the alliance contest "AVE1" or the war blitz "WB1"; the player may be in the tournament "PT1".
class ContestParam : public WithClan<GameFixture> {
public:
    // Contests and membership must be in the content before `Start`. Only these three identifiers
    // are known to the game, which lets a case use "gone" for a contest that the content lacks.
    ContestParam() {
        for (const auto& [id, type] : {std::pair{"AVE1", "AVE"}, std::pair{"WB1", "WB"}, std::pair{"PT1", "PT"}})
            content.AddContest(id, type);
        BeMember(ClanRoleTO::None);
    }

    enum class War { None, Classic, Territory };

    // Clears the old contest first, so a null identifier leaves the clan without any. A contest
    // that is over stays attached to the clan, which is different from having none.
    static void SetClanContest(const char* contestId, bool running) {
        clan().ActiveContest = nullptr;
        if (!contestId) return;
        ContestTO record;
        record.contestId = contestId;
        record.status = running ? ContestStatusTO::CSInProgress : ContestStatusTO::CSFinished;
        clan().ActiveContest = std::make_shared<ActiveAllianceContest>();
        clan().ActiveContest->PopulateFromTO(&record);
    }

    // A tournament without a room has not begun.
    static void SetTournament(bool present, bool running) {
        PlayerTournamentTO record;
        record.contestId = "PT1";
        record.tournamentRoomId = running ? "room" : "";
        profile().activePersonalContest = present ? ActivePersonalContest::BuildFromTO(&record) : nullptr;
    }

    // Starts from a full war record in every case, so that only status and kind differ, and peace
    // is a record too.
    static void SetWar(War war) {
        ClanWarTO record = WarOfMolesAndVoles(0, 0);
        record.clanwarStatus = war == War::None ? ClanWarStatusTO::NotInWar : ClanWarStatusTO::InProgress;
        record.isTerritoryWar = war == War::Territory;
        clan().ClanWar->PopulateFromTO(record, nullptr, "moles", true);
    }

    // All cases send the same event name, so the newest one belongs to the case at hand.
    AnalyticsValue Sent() {
        Analytics::TrackEvent("Probe");
        return EventsNamed("Probe").back().at("contest_param");
    }
};

TEST_F(ContestParam, NamesTheClansRunningContestElseOnlyWithoutOneThePlayersTournamentElseTheWar) {
    using enum War;
    // Each row sets contest, tournament and war anew, so no row depends on the one before it.
    struct Case {
        const char* name;
        const char* clanContest;
        bool clanContestRuns;
        bool tournament, tournamentRuns;
        War war;
        const char* sent;
    };
    // Three steps decide the value. A running clan contest that the content knows is named, though
    // a war blitz only during a war. The tournament is asked only if the clan has no contest at
    // all. Last comes the war, as "WAR" or "conquest". With "AVE1" over, "PT1" running and a
    // classic war, the first step fails, the second is barred by the finished contest, and "WAR"
    // is sent.
    const Case cases[] = {
        {"nothing", nullptr, false, false, false, None, ""},
        {"the clan's contest before the tournament", "AVE1", true, true, true, None, "AVE1"},
        {"a clan contest that is over hides the tournament", "AVE1", false, true, true, None, ""},
        {"and leaves the war", "AVE1", false, true, true, Classic, "WAR"},
        {"no clan contest: the tournament", nullptr, false, true, true, Classic, "PT1"},
        {"a running clan contest that the content lacks hides it too", "gone", true, true, true, Classic, "WAR"},
        {"a tournament that has not begun", nullptr, false, true, false, None, ""},
        {"a war blitz outside a war", "WB1", true, false, false, None, ""},
        {"a war blitz in a war", "WB1", true, false, false, Classic, "WB1"},
        {"a war blitz in a conquest", "WB1", true, false, false, Territory, "WB1"},
        {"a conquest", nullptr, false, false, false, Territory, "conquest"},
        {"a contest in a conquest", "AVE1", true, false, false, Territory, "AVE1"},
    };
    Start();
    for (const auto& [name, clanContest, clanContestRuns, tournament, tournamentRuns, war, sent] : cases) {
        SetClanContest(clanContest, clanContestRuns);
        SetTournament(tournament, tournamentRuns);
        SetWar(war);
        EXPECT_EQ(Sent(), AnalyticsValue(sent)) << name;
    }

    profile().SetClan(nullptr, ServerTime::Now());
    EXPECT_EQ(Sent(), AnalyticsValue("")) << "a player without a clan, in a tournament";
}

// The first purchase lacks "cost" and must leave no trace, without stopping the two events behind
// it. A collected amount of 0 still writes its event, but no "grant" entry.
TEST_F(Telemetry, APurchaseWithoutItsCostIsDroppedAndTheNextEventStillGoes) {
    Start();
    Analytics::OnLoggedIn();
    Analytics::TrackEvent("TrainTroops", {{"item_id", "lost"}, {"currency", "solid"}, {"quantity", 1}});
    Analytics::TrackEvent("TrainTroops", {{"item_id", "kept"}, {"currency", "solid"}, {"quantity", 1}, {"cost", 5}});
    Analytics::TrackEvent("ResourceCollect", {{"currency", "solid"}, {"amount", 0}});
    // The events are read back from the file only after these frames have run. If there is no
    // file, the empty text fails the matcher instead of throwing.
    RunFrames(11, 1);
    EXPECT_THAT(Files::Read(AnalyticsFile::Path()).value_or(""),
                AllOf(HasSubstr(R"("item":"kept")"), HasSubstr("ResourceCollect"), Not(HasSubstr("lost")),
                      Not(HasSubstr("grant"))));
}

TEST_F(Telemetry, TheCollectorGetsErrorsAndListedChannelsOnceEach) {
    // Only listed channels pass their warnings on to the collector, so "battle" gets through and
    // "shop" does not.
    content.Settings().logstashChannels = "battle";
    Start();
    const LoopbackServer collector;
    // Replaces the list of sinks, so the log calls below go to this collector alone.
    Logger::Init({std::make_shared<LogstashLoggerNew>(collector.Address())});
    RunFrames();
    for (int i = 0; i < 2; ++i) Logger::WarnCh("battle", "Twice", 5);
    Logger::WarnCh("shop", "Unlisted");
    Logger::Error(ErrorCode::UNDER_ATTACK, "Ignored");
    Logger::Error(ErrorCode::ASSET_ERROR, "Last");

    // The text holds one JSON record per line. "Last" is sent last and carries the awaited code,
    // so whatever was sent wrongly would stand before it.
    std::istringstream lines(collector.Received("ASSET_ERROR"));
    nlohmann::json first;
    lines >> first;
    // A blank follows each logged value, hence the one at the end.
    EXPECT_EQ(first["@message"], "Twice 5 ");
    EXPECT_EQ(first["@fields"]["severity"], "Warning");
    EXPECT_EQ(first["@fields"]["clide"], "player");
    // `str()` gives the whole text even though a record has been read from it. The second line
    // must already be "Last", which proves that the repeat, the unlisted warning and the ignored
    // error were not sent.
    EXPECT_THAT(lines.str().substr(lines.str().find('\n')), StartsWith("\n{\"@message\":\"Last \""));
}

// Takes the server away and brings it back while the same logger stays installed, which therefore
// has to connect anew by itself.
TEST_F(Telemetry, TheOldCollectorGetsAsciiAndRecordsAgainOnceItIsBack) {
    Start();
    std::optional<LoopbackServer> collector(std::in_place);
    // Kept so that the second server can listen at the address which the logger already has.
    const int port = collector->port;
    Logger::Init({std::make_shared<LogstashLogger>(collector->Address())});
    collector.reset();
    for (int i = 0; i < 3; ++i) Logger::Error(ErrorCode::ASSET_ERROR, "Unheard", i);
    RunFrames(5);
    collector.emplace(port);
    Logger::ErrorCh("battle", ErrorCode::ASSET_ERROR, "Café");
    // The accented letter arrives as a single question mark. Channel, severity and error code
    // travel as tags beside the message.
    EXPECT_THAT(collector->Received("Caf"),
                AllOf(HasSubstr(R"(["client","battle","Error","[7007]"])"), EndsWith(R"("Caf? "})")));
}

// Sinks are compared by pointer, so the table checks which objects stay and in what order, not
// just their types.
TEST_F(Telemetry, TheLegacyCollectorReplacesTheLastNewerOneWhereverItStands) {
    Start();
    const LoopbackServer collector;
    const auto store = std::make_shared<LogRecorder>();
    const auto newer = std::make_shared<LogstashLoggerNew>(collector.Address());
    const auto later = std::make_shared<LogstashLoggerNew>(collector.Address());
    const auto older = std::make_shared<LogstashLogger>(collector.Address());
    using Sinks = Logger::Sinks;
    const auto isLegacy = [](const std::shared_ptr<Loggable>& sink) {
        return dynamic_cast<LogstashLogger*>(sink.get()) != nullptr;
    };
    struct Case {
        const char* name;
        Sinks before;
        Sinks kept;  // Followed by a new legacy collector, unless `kept` is the whole list.
        bool swapped;
    };
    // The swap looks for the last newer collector, drops it and appends a fresh legacy one. From
    // newer, later, store it drops `later` and leaves newer, store and the new sink. When one
    // object is listed twice, its first place is the one that goes, so newer, store, newer becomes
    // store, newer and the new sink.
    const Case cases[] = {
        {"none newer: as it was", {store, older}, {store, older}, false},
        {"an older one after it", {newer, store, older}, {store, older}, true},
        {"the last of two", {newer, later, store}, {newer, store}, true},
        {"one listed twice loses its first place", {newer, store, newer}, {store, newer}, true},
    };
    for (const Case& row : cases) {
        Logger::Init(row.before);
        LogstashLogger::SwapToOldLogstash();
        Sinks after = Logger::CurrentSinks();
        if (row.swapped) {
            // Has to stop the test on failure, because `back` and `pop_back` need a list that is
            // not empty.
            ASSERT_EQ(after.size(), row.kept.size() + 1) << row.name;
            // A legacy sink may already be in the list, so being of that type is not enough: the
            // last one must also be a new object.
            EXPECT_TRUE(isLegacy(after.back()) && after.back() != older) << row.name;
            after.pop_back();
        }
        EXPECT_EQ(after, row.kept) << row.name;
    }
}

// The first text also speaks of memory, yet the earlier rule for stale touches decides and gives
// 0. The second is recognised with the help of its stack. All cases share one game, so the one
// that sets a code comes last.
TEST_F(Telemetry, EngineErrorsRestartByTheFirstRuleThatMatches) {
    Start();
    const std::tuple<std::string, std::string, int> cases[] = {{"Stale touch detected: out of memory", "", 0},
                                                               {"No such clip", "bramble::AudioEvents", 0},
                                                               {"Inflate Error in compression", "", 7065}};
    for (const auto& [text, stack, code] : cases) {
        EngineErrorsHandler::Handle(text, stack, ConsoleKind::Error);
        EXPECT_EQ(RestartCode(), code) << text;
    }
}

// Each call uses a new logger object, so the crash has to be kept outside of it. Reading the log
// also removes it, and so `HasLog` is false afterwards.
TEST_F(Telemetry, ACrashFileIsHandedOverOnce) {
    Start();
    UnhandledExceptionLogger().TriggerException();
    EXPECT_THAT(UnhandledExceptionLogger().GetLog(),
                AllOf(StartsWith("Uncaught Exception:\nTest Crash"), HasSubstr("Full Log:")));
    EXPECT_FALSE(UnhandledExceptionLogger().HasLog());
}

// Three surveys wait for the same trigger, and two level-ups together bring up three dialogs, not
// six. The first answer declines the survey at c.example. The other two are accepted, but the file
// link is not opened because it is no web address.
TEST_F(Telemetry, EachSurveyDialogOpensItsOwnWebLink) {
    for (const std::string link : {"https://a.example", "file:///bin/sh", "https://c.example"}) {
        // The reference is good only until the next `emplace_back`, which may move the surveys.
        SurveyTemplate& survey = content.document.surveys.emplace_back();
        survey.id = survey.link = link;
        survey.triggerEvent = "levelUp";
    }
    Start();
    for (int level : {2, 3}) SurveyHandler::GetInstance().ConsiderShowingSurvey(SurveyHandler::LevelUpTrigger, level);
    ASSERT_THAT(screen.dialogs, SizeIs(3));
    for (bool ok : {false, true, true}) screen.CloseDialog(ok);
    EXPECT_THAT(device.opened, ElementsAre("https://a.example"));
}

// Both "first" lines fold into one although channel and level differ, and `repeats` counts the one
// extra. That entry keeps its protected channel. With 500 noise lines there are 501 entries, and
// dropping the oldest 100 unprotected ones leaves 401, so "101" follows the protected line.
TEST(LogStore, FoldsRepeatsAndTrimsAHundredUnprotectedLinesAtOnce) {
    DvLogger store;
    store.ImportantChannels = {"keep"};
    store.AddCh(ConsoleLevel::Info, "keep", "first");
    store.AddCh(ConsoleLevel::Warn, "other", "first");
    for (int i = 1; i <= 500; ++i) store.AddCh(ConsoleLevel::Debug, "noise", std::to_string(i));
    const auto logs = store.Logs();
    ASSERT_THAT(logs, SizeIs(401));
    EXPECT_EQ(logs[0].repeats, 1);
    EXPECT_EQ(logs[1].message, "101");
}

// The console puts a blank between a call's values, so the pieces of one sentence must reach it as one text.
TEST_F(Telemetry, TheConsoleShowsALineMadeOfPiecesAsOneSentence) {
    // One upgrade out of four is a quarter of the goal, which is where the 25 percent in the
    // messages comes from.
    content.document.achievements = {{.id = "castle", .eventName = "upgradeBuilding", .quantity = 4}};
    Start();
    Logger::Init({std::make_shared<DvConsoleLogger>()});
    Achievements::TrackEvent("upgradeBuilding", "castle", 1);
    // Each of the three parts is wrong in its own way: too many values, a value that is no number,
    // and an unknown property. All three are reported, so one bad part does not end the parsing.
    ChangePowerScaleEntityComponent::PowerScalingParams::CreateFromCommaColonSeperatedString(
        "a:b:c, scaleoverseconds:soon, sparkle:1");
    PatrollerEntityComponent::ParseScript("wander");
    ResourceTypesUtil::ResourceFromString("Wood");
    game().envConfig->deviceType = "Toaster";
    RegisterForPushCommand("token").execute();
    std::vector<std::string> messages;
    for (const ConsoleLog& log : DvLogger::instance().Logs()) messages.push_back(log.message);
    // Other lines may be logged as well, so only the presence of these is asked for. The resource
    // name shows up in lower case because it is lowered before the lookup.
    EXPECT_THAT(messages, IsSupersetOf({
                              "Power scaling properties didn't have enough parameters / too many parameters for "
                              "'a:b:c'.",
                              "Failed to parse value 'soon' for property 'scaleoverseconds'. Using default.",
                              "Failed to parse property 'sparkle' as it is not valid.",
                              "Failed to parse patrol instruction wander",
                              "Could not resolve resource name: wood",
                              "Logging achievement: upgradeBuilding, castle, 1",
                              "Logging achievement progress: castle, 1",
                              "Percent change: 25.00025",
                              "Achievement progress: castle is now 25.0002498626709",
                              "{<color=#ff8800ff>PUSH_ERROR</color>} Error registering for Push Notifications: "
                              "there is no device type 'Toaster'",
                          }));
}

TEST_F(Telemetry, TheMailedLogStartsWithEachErrorAndTwoLinesAfterIt) {
    int code = 0;
    // Capital letters sort before "a", so "E" and "F" become errors and the rest debug lines.
    for (const std::string line : {"a", "E", "b", "c", "d", "F"})
        DvLogger::instance().AddCh(line < "a" ? ConsoleLevel::Error : ConsoleLevel::Debug, "x", line, ++code);
    LogMail mail;
    mail.To = "dev@bramble.example";
    mail.Formatter = &ConsoleLog::message;
    mail.SendEmail();
    // The excerpt takes "E" with "b" and "c", leaves out "d" as the third line after it, and adds
    // "F", which has nothing behind it: "EbcF". The complete log "aEbcdF" follows. Line breaks and
    // brackets are percent-encoded, as an address requires.
    EXPECT_THAT(device.opened, ElementsAre(AllOf(StartsWith("mailto:dev@bramble.example?subject=%5B2%5D%20Info"),
                                                 HasSubstr("%0AEbcF%0A"), EndsWith("%0AaEbcdF"))));
}

TEST(ConsoleActions, FormATreeThatAFailureOrARemovalStepsOutOf) {
    DvCustomMenu menu;
    int runs = 0;
    // Blanks around the slash do not count, so both actions land in the same "Cheats" branch.
    menu.Add("Cheats / Acorns", [&runs] { ++runs; });
    menu.Add("Cheats/Crash", [] { throw std::runtime_error("no"); });
    // At the top, link 0 enters the branch. Inside it, link 0 is the way back, so "Acorns" is link
    // 1 and "Crash" link 2.
    menu.OnCurrentLinkClicked(0);
    menu.OnCurrentLinkClicked(1);
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(menu.GetCurrentMenuLink(), ElementsAre("<", "Acorns", "Crash"));
    // The action throws, and the menu has to catch that and return to the top instead of letting
    // it reach the caller.
    menu.OnCurrentLinkClicked(2);
    EXPECT_THAT(menu.GetCurrentMenuLink(), ElementsAre("Cheats /"));

    menu.OnCurrentLinkClicked(0);
    // Removed while the branch is open. Once its last action is gone the branch goes too, and the
    // menu must not stay inside it.
    menu.Remove("Cheats/Acorns");
    menu.Remove("Cheats/Crash");
    EXPECT_THAT(menu.GetCurrentMenuLink(), IsEmpty());
}

TEST(PerformanceProbe, ReportsTheShareOfFramesInEachRange) {
    PerformanceLogger probe;
    // Four frames make each one worth 25.00 percent. A range without frames is still reported, as
    // 0.00.
    for (const double seconds : {0.029, 0.0305, 0.079, 0.0805}) FrameScheduler::RunFrame(seconds);
    probe.GenerateFinalStats();
    const auto lines = probe.reporter.GetStringsFromMetrics();
    for (const char* range : {"MoreThan-50 25.00 ", "50-33 25.00 ", "33-25 0.00 ", "17-14 25.00 ", "LessThan14 25.00 "})
        EXPECT_THAT(lines, testing::Contains(StartsWith(
                               std::string("ClientPerformanceFromEditor.PercentageFramesInFPSRange:") + range)));
}

TEST(PerformanceProbe, SendsEachMetricAsADatagram) {
    asio::io_context context;
    // Port 0 lets the system choose a free one, which the reporter is then told. The socket is
    // bound before sending, so the datagrams wait in its queue.
    asio::ip::udp::socket collector(context, {asio::ip::address_v4::loopback(), 0});
    PerformanceLogReporter reporter{"127.0.0.1", collector.local_endpoint().port(), {}};
    reporter.metrics = {{"a", 1.5f, "gauge", 7}, {"b", 2, "gauge", 8}};
    reporter.Send();
    // Values get two decimals, so 1.5 becomes "1.50". The last number follows unchanged, and the
    // kind "gauge" is not sent.
    for (const char* expected : {"a 1.50 7\n", "b 2.00 8\n"}) {
        pollfd waiting{collector.native_handle(), POLLIN, 0};
        // Waits at most ten seconds, since a plain `receive` would block forever if a datagram
        // were lost.
        ASSERT_EQ(poll(&waiting, 1, 10000), 1);
        std::string datagram(64, ' ');
        // One call takes one datagram, and the text is then cut to the length that arrived.
        datagram.resize(collector.receive(asio::buffer(datagram)));
        EXPECT_EQ(datagram, expected);
    }
}

// All three responses are recorded, even the null one. Of the notifications, neither a missing
// batch nor an empty one counts, so only the last call adds an entry.
TEST_F(Telemetry, TheTrafficRecorderKeepsOnlyBatchesThatHoldSomething) {
    BaseResp response;
    CommsInspectorUtil::RecordResponse(nullptr, nullptr);
    response.notifications = NotificationsTO();
    CommsInspectorUtil::RecordResponse(nullptr, &response);
    response.notifications->notifications.emplace_back();
    CommsInspectorUtil::RecordResponse(nullptr, &response);
    EXPECT_THAT(CommsInspectorUtil::Get().responses, SizeIs(3));
    EXPECT_THAT(CommsInspectorUtil::Get().notifications, SizeIs(1));
}

TEST_F(Telemetry, AMetaFileGivesBackTheIdentifierThatWasWritten) {
    const auto file = Files::DataFolder() / "village.meta";
    // Before anything is written there is no identifier, which is reported as an empty optional
    // and not as an error.
    EXPECT_EQ(MetaFileUtils::GetGuidFromMeta(file), std::nullopt);
    MetaFileUtils::OverwriteWithEmptyMetaFileUsingGuid(file, "abc123");
    EXPECT_EQ(MetaFileUtils::GetGuidFromMeta(file), "abc123");
}

}  // namespace

}  // namespace bramble
