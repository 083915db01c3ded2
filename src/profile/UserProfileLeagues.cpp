/*
 * Tracks the league and the personal contest that the player has joined. A start notification sets
 * the league's room, template id and start time together, and the queries derive the rest: the end
 * is the start plus the template's duration, and the league is active while server time is before
 * that end.
 */
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "contests/leagues/ActiveLeague.h"
#include "contests/leagues/LeagueHelper.h"
#include "contests/tournaments/ClanTournamentHelper.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "proto/state/WarNotifications.pb.h"

namespace bramble {

// Switching the feature off hides the enrolment without erasing it, so it counts again once the
// feature is back on.
bool UserProfile::IsInLeague() const { return enrolledInLeague && config().FeatureEnabled(FeatureFlags::Leagues); }

bool UserProfile::IsInActiveLeague() const { return IsInLeague() && GetLeagueTimeRemaining() > TimeSpan::Zero(); }

bool UserProfile::IsInActiveLeagueThatContributesToStreak() const {
    if (!IsInActiveLeague()) return false;
    const LeagueTemplate* league = LeagueHelper::FindLeague(leagueTemplateId);
    return league && league->contributesToStreak;
}

// A league of 90 minutes started at 10:00 ends at 11:30. Without a template the end is MaxValue,
// so the time remaining does not run out.
DateTime UserProfile::GetLeagueEndTime() const {
    const LeagueTemplate* league = GetLeagueTemplate();
    return league ? leagueStartTime.AddMinutes(league->durationMinutes) : DateTime::MaxValue();
}

TimeSpan UserProfile::GetLeagueTimeRemaining() const { return GetLeagueEndTime() - ServerTime::Now(); }

const LeagueTemplate* UserProfile::GetLeagueTemplate() const {
    if (leagueTemplateId.empty()) return nullptr;
    return FindIf(config().leagues(), [this](const LeagueTemplate& league) { return league.id == leagueTemplateId; });
}

const LeagueTemplate* UserProfile::GetActiveLeageTemplate() const {
    return IsInActiveLeague() ? GetLeagueTemplate() : nullptr;
}

void UserProfile::OnEnrollLeagueNotification(const LeagueStartNotificationTO* notification) {
    if (notification) {
        leagueStartTime = DateTime::FromUnixMs(notification->leagueStartTime);
        leagueRoomId = notification->leagueRoomId;
        leagueTemplateId = notification->leagueId;
        // Built after the fields above are set, because it is given this profile and must not find
        // the previous league's values in them.
        activeLeague = std::make_shared<ActiveLeague>(*this);
        enrolledInLeague = true;
    }
    // Raised for a null notification too, although nothing has changed then.
    OnLeagueChanged.Raise();
}

ActivePersonalContest* UserProfile::enrolledInTournamentRoom(ContestHelper* contest, const std::string& roomId) {
    if (!contest) {
        Logger::ErrorCh(LogChannels::Contests, ErrorCode::CMS_ERROR,
                        "Couldn't find active contest user was apparently enroled in");
    }
    if (contest) {
        activePersonalContest = std::make_shared<ActivePersonalContest>();
        activePersonalContest->Enroll(*contest, roomId);
    }
    // Without a contest the earlier enrolment is left in place, so this may be the previous
    // contest, or null if there was none.
    return activePersonalContest.get();
}

// The synced content may open a clan tournament that the content of the start did not, and its standing is re-polled
// only once somebody starts the waiting for it.
void UserProfile::OnClientUserProfileLoaded() {
    ContestHelper::EnqueueNextStatusUpdate();
    ClanTournamentHelper::SetUpNextTournamentTrigger();
}

}  // namespace bramble
