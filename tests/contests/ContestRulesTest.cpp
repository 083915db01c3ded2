/*
 * Checks which contest the leaderboard shows, how a contest's suffix is stored, and how a league
 * start changes the streak and the analytics events. The contest cases share one started game:
 * each replaces the contests, sends the document through the codec and installs it before asking
 * for the leaderboard's contest. The league tests deliver a live notification and then read the
 * profile or the recorded events.
 */
#include "contests/ContestHelper.h"
#include "proto/codec/Record.h"
#include "proto/content/Contests.pb.h"
#include "proto/content/GameConfig.pb.h"
#include "tests/support/ClanFixture.h"

namespace bramble {
namespace {

using Contests = ClanFixture;

TEST_F(Contests, TheLeaderboardShowsTheActiveContestElseTheLatestStartedPreferringOnesNotOver) {
    // Contests open for a day and last a day after that, unless `afterMinutes` ends them at the close. All but the
    // unlocked ones need a token that the player lacks, so that they are never the active contest. Every contest
    // holds a leaderboard suffix, the empty text unless one is given, so a suffix prefers none over another.
    struct Row {
        const char* id;
        // A negative number puts the opening in the future: -2 means in two hours.
        int openedHoursAgo;
        const char* suffix = "";
        bool unlocked = false;
        int afterMinutes = 1440;
    };
    struct Case {
        const char* name;
        std::vector<Row> rows;
        const char* shown;
    };
    // The hours decide which contests are over. With the default 1440 minutes a contest is over 48
    // hours after it opened, so one opened 30 hours ago is not; one opened 26 hours ago with 0
    // minutes was over at hour 24.
    const Case cases[] = {
        {"the active one", {{"A", 5, "", true}, {"B", 2, "b"}}, "A"},
        {"none started", {{"A", -2}}, ""},
        {"the only one started, although over", {{"A", 72}, {"B", -2}}, "A"},
        {"all over: the latest", {{"A", 80}, {"B", 72}, {"C", 100}}, "B"},
        {"the one not over, before a later one that is", {{"A", 30}, {"B", 26, "", false, 0}}, "A"},
        {"several not over: the latest", {{"A", 10}, {"B", 5}, {"C", 72}}, "B"},
        {"a suffix on an earlier one does not hide a later one", {{"A", 10, "a"}, {"B", 5}}, "B"},
        {"several with a suffix: the latest of all", {{"A", 10, "a"}, {"B", 7, "b"}, {"C", 5}}, "C"},
        {"a suffix on one that is over counts for nothing", {{"A", 72, "a"}, {"B", 5}, {"C", 10}}, "B"},
    };
    Start();
    for (const auto& [name, rows, shown] : cases) {
        content.document.contests.clear();
        for (const Row& row : rows) {
            ContestTemplate& contest = content.AddContest(row.id, "AVE", TimeSpan::FromHours(row.openedHoursAgo));
            contest.leaderboardSuffix = row.suffix;
            contest.postContestMinutes = row.afterMinutes;
            if (!row.unlocked) contest.contestRewardRequired = "key";
        }
        // As the server sends it.
        content.document = Decode<GameConfigTo>(Encode(content.document));
        content.Install();
        const ContestHelper* event = ContestHelper::GetLeaderboardEvent();
        EXPECT_EQ(event ? event->Template().id.Text() : "", shown) << name;
    }
}

TEST(ContestRecords, AnEmptyLeaderboardSuffixIsTheDefaultAndIsNotWritten) {
    ContestTemplate contest;
    contest.id = "A";
    EXPECT_EQ(contest.leaderboardSuffix, "");
    const std::string bare = Encode(contest);
    contest.leaderboardSuffix = "";
    EXPECT_EQ(Encode(contest), bare);
    contest.leaderboardSuffix = "weekly";
    // Once the suffix holds a text, it must change the bytes and come back unaltered from
    // decoding.
    const std::string named = Encode(contest);
    EXPECT_NE(named, bare);
    EXPECT_EQ(Decode<ContestTemplate>(named).leaderboardSuffix, "weekly");
    EXPECT_EQ(Decode<ContestTemplate>(bare).leaderboardSuffix, "");
}

// "bronze" is listed twice, and only its first row adds to the streak; "silver" the other way round.
class Leagues : public ClanFixture {
public:
    Leagues() {
        content.Enable(FeatureFlags::Leagues);
        for (const auto& [id, contributes] : {std::pair{"bronze", true}, std::pair{"bronze", false},
                                              std::pair{"silver", false}, std::pair{"silver", true}}) {
            LeagueTemplate& league = content.document.leagues.emplace_back();
            league.id = id;
            league.durationMinutes = 60;
            league.contributesToStreak = contributes;
        }
    }

    void StartLeague(const char* leagueId) {
        NotificationTO notice = Notification(NotificationType::LeagueStart);
        notice.leagueStart = LeagueStartNotificationTO{
            .leagueId = leagueId, .leagueRoomId = "room", .leagueStartTime = ServerTime::NowMs()};
        Live({notice});
    }
};

TEST_F(Leagues, ALiveStartResetsTheStreakByTheLastRowOfItsLeague) {
    Start();
    // The last row of a league decides: "bronze" ends on one that does not contribute, so 7 falls
    // to 0, while "silver" ends on one that does and keeps 7. "gone" has no row and leaves the
    // streak alone.
    for (const auto& [leagueId, streak] : {std::pair{"bronze", 0}, std::pair{"silver", 7}, std::pair{"gone", 7}}) {
        // Set afresh each round, since the round before may have changed them.
        profile().LeagueStreak = 7;
        profile().BestLeagueStreak = 9;
        StartLeague(leagueId);
        EXPECT_EQ(profile().GetLeagueId(), leagueId);
        EXPECT_EQ(profile().LeagueStreak, streak) << leagueId;
        EXPECT_EQ(profile().BestLeagueStreak, 9) << leagueId;
        // Wrapped in std::string to compare the text, as two `const char*` would compare
        // addresses. "gone" does not contribute, although it kept the streak.
        EXPECT_EQ(profile().IsInActiveLeagueThatContributesToStreak(), leagueId == std::string("silver")) << leagueId;
    }
}

TEST_F(Leagues, ALeagueThatTheContentDoesNotKnowEndsAtTheEarliestDateInItsEvents) {
    Start();
    StartLeague("silver");
    StartLeague("gone");
    const auto starts = EventsNamed("indiv_league.start");
    // Stops before the indexing below if an event is absent.
    ASSERT_EQ(starts.size(), 2u);
    // The start plus the 60 minutes of the league's row. The server clock is read again here, so
    // it must not have moved since the start.
    EXPECT_EQ(starts[0].at("pv_contest_end_ts"),
              AnalyticsValue(DateTime::FromUnixMs(ServerTime::NowMs()).AddMinutes(60)));
    // Without a row there is no duration to add, so the event carries the minimum date, but still
    // the league's id.
    EXPECT_EQ(starts[1].at("pv_contest_end_ts"), AnalyticsValue(DateTime::MinValue()));
    EXPECT_EQ(starts[1].at("pv_league_level"), AnalyticsValue("gone"));
}

}  // namespace
}  // namespace bramble
