#include "contests/leagues/LeagueHelper.h"
#include "contests/screens/ContestScreenSupport.h"
#include "contests/screens/popups/PersonalTournamentResults.h"
#include "hud/village/CanvasHUD.h"
#include "sandbox/Gateway.h"
#include "tests/support/screens/Journey.h"

namespace bramble {
namespace {

using namespace std::chrono_literals;

class ContestJourney : public Journey {
protected:
    ContestJourney() {
        gateway().Edit([this](const sandbox::Realm& realm) {
            content.contests = realm.content.contests;
            content.clanTournaments = realm.content.clanTournaments;
        });
        PlayAs("oswin");
    }
};

TEST(ContestOrdinals, TheTeensTakeThePlainKey) {
    const std::pair<int, const char*> cases[] = {{1, "p1"}, {3, "p3"}, {4, "p"}, {11, "p"}, {22, "p2"}, {113, "p"}};
    for (const auto& [position, key] : cases) EXPECT_EQ(OrdinalKey("p", position), key);
}

TEST_F(ContestJourney, TheRankingsFillOnEveryTab) {
    Start();
    CanvasHUD::ShowRankingDialog("players");
    WaitForText("01");
    for (const std::string tab : {"clansTab", "conquestTab", "contestTab", "playersTab"}) {
        Click(tab);
        Run(1);
        EXPECT_TRUE(Shows(tab == "contestTab" ? "Champion" : "02")) << tab;
        Screenshot("ranking_" + tab);
    }
}

TEST_F(ContestJourney, ATournamentRunsFromInvitationToPrize) {
    Start();
    Advance(1h);
    CanvasHUD::ShowContestDialog();
    Run(1);
    Screenshot("tournament_intro");
    Click("continue");
    WaitForText("01");
    Run(1);
    Screenshot("tournament_room");
    Advance(25h);
    WaitFor([this] { return Current<PersonalTournamentWonPanel>() != nullptr; });
    Run(1);
    Screenshot("tournament_won");
    EXPECT_EQ(gateway().Audits(AuditChangeType::ValidateEndOfTournamentType).size(), 1u);
}

TEST_F(ContestJourney, ALeagueEndsAndIsAcknowledgedOnce) {
    Start();
    LeagueHelper::EnrollIfRequired();
    WaitFor([this] { return profile().GetLeagueTemplate() != nullptr; });
    CanvasHUD::ShowLeagueDialog();
    WaitForText("Champion");
    Run(1);
    Screenshot("league_room");
    const auto acknowledged = [this] {
        return gateway().Audits(AuditChangeType::ProcessQueuedNotificationType).size();
    };
    Advance(49h);
    Click("close");
    WaitForText("The Season Is Over");
    Run(1);
    Screenshot("league_end");
    EXPECT_TRUE(Shows("Fern League"));
    const auto before = acknowledged();
    Click("continue");
    WaitFor([&] { return acknowledged() == before + 1; });
    EXPECT_FALSE(profile().IsInLeague());
}

}  // namespace
}  // namespace bramble
