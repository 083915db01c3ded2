/*
 * Turns enrolments and the settling of ended contests into messages for the server. A command sets
 * a type tag and fills the one payload that belongs to it, and the two must match. The enrolment
 * commands copy the contest id when they are made, so building the request later no longer needs
 * the helper.
 */
#include "contests/ContestCommands.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "contests/ContestHelper.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"

namespace bramble {

EnrollAllianceContestCommand::EnrollAllianceContestCommand(const ContestHelper& helper)
    : contestId(helper.Template().id) {}

BaseReq EnrollAllianceContestCommand::buildReq() {
    // The clan matters for the analytics event alone; without one the request is still built.
    // Tracking is a side effect of building, so a second call to buildReq would track the
    // enrolment twice.
    if (const Clan* clan = GameManager::profile()->GetClan()) {
        Analytics::TrackEvent("alliance_contest_enrolled",
                              {{"clan_id", clan->GetId()}, {"alliance_honor", clan->GetClanHonourPoints()}});
    }
    BaseReq request;
    request.type = ReqRepType::EnrollContest;
    request.reqEnrollContest.Ensure().contestId = contestId;
    return request;
}

EnrollPersonalTournamentCommand::EnrollPersonalTournamentCommand(const ContestHelper& helper)
    : contestId(helper.Template().id) {}

BaseReq EnrollPersonalTournamentCommand::buildReq() {
    BaseReq request;
    request.type = ReqRepType::EnrollTournament;
    request.reqEnrollTournament.Ensure().contestId = contestId;
    return request;
}

void EnrollPersonalTournamentCommand::HandleMocked() {
    // A draw of 42 gives the room "roomid42". The made-up answer goes through onResponseSuccess,
    // so the caller's own handling of a reply runs on it.
    const int room = NonBattleRandomGenerator::GetInstance().Range(0, std::numeric_limits<int>::max());
    BaseResp answer;
    answer.respEnrollTournament.Ensure().tournamentRoomId = fmt::format("roomid{}", room);
    onResponseSuccess(answer);
}

void EnrollLeagueCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::EnrollLeagueType;
    // Called for its effect, with the result dropped: the change carries the payload but no field
    // is set in it.
    change.enrollLeague.Ensure();
}

void ValidateEndOfContestCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::ValidateEndOfContestType;
    change.validateEndOfContest.Ensure();
}

void ValidateEndOfTournament::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::ValidateEndOfTournamentType;
    change.validateEndOfTournament.Ensure();
}

void ValidateEndOfLeague::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::ValidateEndOfLeagueType;
    change.validateEndOfLeague.Ensure();
}

}  // namespace bramble
