/*
 * Checks that the standing in a clan tournament is asked for once at a time, and that going back
 * to the login clears the pending request so that a new one can be sent.
 */
#include "contests/tournaments/ClanTournamentHelper.h"
#include "proto/content/Contests.pb.h"
#include "proto/messages/BaseReq.pb.h"
#include "tests/support/ClanFixture.h"

namespace bramble {
namespace {

// The moles are in a war-ranked tournament that runs for a day.
class ClanTournament : public ClanFixture {
public:
    ClanTournament() {
        content.Enable(FeatureFlags::ClanTournamentLeaderboards);
        ClanTournamentTemplate& tournament = content.document.clanTournaments.emplace_back();
        tournament.id = "legends";
        tournament.tournamentType = ClanTournamentHelper::LEGENDS_OF_WAR;
        // Started a minute ago, so that it is already running when the game starts.
        tournament.startTime = ServerTime::NowMs() - 60'000;
        tournament.endTime = tournament.startTime + 86'400'000;
        BeMember(ClanRoleTO::None);
        // Without an answer the first request stays open, which is what holds back the second.
        answerRequests = false;
    }

    std::size_t PositionRequests() const {
        return server.RequestsOf(ReqRepType::GetClanTournamentLeaderBoardPosition).size();
    }
};

TEST_F(ClanTournament, AReturnToTheLoginForgetsTheStandingThatWasAskedFor) {
    Start();
    ClanTournamentHelper::TriggerStatusUpdated();
    ClanTournamentHelper::TriggerStatusUpdated();
    ASSERT_EQ(PositionRequests(), 1u) << "one request at a time";

    // The connection goes, and the answer with it.
    game().GotoLogin();
    Start();
    ClanTournamentHelper::TriggerStatusUpdated();
    // The count covers the whole test: one request before the login and one after.
    EXPECT_EQ(PositionRequests(), 2u);
}

}  // namespace
}  // namespace bramble
