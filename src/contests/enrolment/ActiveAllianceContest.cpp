/*
 * Keeps a clan's enrolment in step with the server's record or with an enrolment made just now. Of
 * finds it through the profile's clan, PopulateFromTO copies a record over it, and SetEnrolled
 * starts a new run. The end that counts for the player may be that of the clan war instead of the
 * enrolment's own.
 */
#include "contests/enrolment/ActiveAllianceContest.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "profile/UserProfile.h"
#include "wars/ClanWar.h"

namespace bramble {

ActiveAllianceContest* ActiveAllianceContest::Of(const UserProfile* profile) {
    return profile && profile->GetClan() ? profile->GetClan()->ActiveContest.get() : nullptr;
}

ActiveAllianceContest* ActiveAllianceContest::EnrolClanOf(const UserProfile* profile, ContestHelper& contest) {
    if (profile && profile->GetClan()) profile->GetClan()->SetEnrolledInContest(contest);
    return Of(profile);
}

bool ActiveAllianceContest::ContestIdExists(const ContestTO* to) {
    // A null record counts as not found and is logged as "NULL".
    if (to && GameManager::gameConfig()->contestHelpers().contains(to->contestId)) return true;
    LogContestNotFound(to);
    return false;
}

void ActiveAllianceContest::LogContestNotFound(const ContestTO* to) {
    Logger::ErrorCh(
        LogChannels::Contests, ErrorCode::CONTEST_TEMPLATE_ERROR,
        "Could not find contest template defined in clan event TO: " + (to ? std::string(to->contestId) : "NULL"));
}

void ActiveAllianceContest::PopulateFromTO(const ContestTO* to) {
    if (!to) return;
    ContestHelper* contest = GameManager::gameConfig()->GetContestHelper(to->contestId);
    // Looked up before any field is written, so a record of an unknown contest leaves the old
    // state whole.
    if (!contest) return LogContestNotFound(to);
    helper = contest->shared_from_this();
    enrollTime = DateTime::FromUnixMs(to->enrollTime);
    endTime = DateTime::FromUnixMs(to->endTime);
    currentPoints = to->score;
    maxPoints = to->maxScore;
    // Taken from the server as it is; the clock has its say only at the next DeriveStatus.
    status = to->status;
}

std::string ActiveAllianceContest::GetId() const {
    if (helper) return helper->Template().id;
    Logger::ErrorCh(LogChannels::Config, ErrorCode::CONTEST_TEMPLATE_ERROR,
                    "Tried to get id of active contest with no helper or template");
    return "NO_ID";
}

void ActiveAllianceContest::SetEnrolled(ContestHelper& contest) {
    ActiveContest::SetEnrolled(contest);
    // The base call must come first, since it sets enrollTime: enrolling at 12:00 with
    // durationMinutes of 90 ends at 13:30.
    endTime = enrollTime.AddMinutes(contest.Template().durationMinutes);
}

// A war-dependent contest ends with the current player's clan war. Without a war the result is
// MinValue, which DeriveStatus reads as finished once the enrolment has started.
DateTime ActiveAllianceContest::GetEndTimeForMe() const {
    if (!helper || !helper->IsWarDependentContest()) return ActiveContest::GetEndTimeForMe();
    const ClanWar* war = GameManager::profile() ? GameManager::profile()->GetClanWar() : nullptr;
    return war ? war->EndTime : DateTime::MinValue();
}

}  // namespace bramble
