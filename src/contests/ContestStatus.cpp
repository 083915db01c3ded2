/*
 * Keeps one app-wide status event and one alarm. EnqueueNextStatusUpdate aims the alarm at the
 * nearest coming event time of the configured contests; when it rings, the active enrolment's
 * status is derived again, listeners are told, and the alarm is set for the time after that.
 * UseSidebar stands apart from this loop and answers from the state of the clan war.
 */
#include "app/GameManager.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "contests/ServerAlarm.h"
#include "contests/enrolment/ActiveAllianceContest.h"
#include "foundation/Containers.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "wars/ClanWar.h"

namespace bramble {
namespace {

struct ContestStatus {
    Event<> onStatusUpdate;
    ServerAlarm nextEvent;
};

}  // namespace

Event<>& ContestHelper::OnStatusUpdate() { return AppWide<ContestStatus>::Get().onStatusUpdate; }

void ContestHelper::TriggerStatusUpdated() {
    // Derived before the event is raised, so that listeners already read the new status.
    if (ActiveContest* enrolment = ActiveContest::GetActiveEnrollment()) enrolment->DeriveStatus();
    OnStatusUpdate().Raise();
}

void ContestHelper::EnqueueNextStatusUpdate() {
    // With no event to come the time is DateTime::MaxValue, which the alarm ignores, so the chain
    // rests until the next call.
    AppWide<ContestStatus>::Get().nextEvent.Set(GetNextEventTime(), [] {
        TriggerStatusUpdated();
        EnqueueNextStatusUpdate();
    });
}

// Each contest offers the first time of its list that is still to come, which need not be its earliest.
DateTime ContestHelper::GetNextEventTime() {
    const DateTime now = ServerTime::Now();
    DateTime next = DateTime::MaxValue();
    for (const auto& [id, helper] : GameManager::gameConfig()->contestHelpers()) {
        if (!helper) continue;
        const auto times = helper->IterateEventTimes();
        if (const DateTime* first = FindIf(times, [now](DateTime time) { return time > now; }))
            next = std::min(next, *first);
    }
    return next;
}

bool ContestHelper::UseSidebar(const UserProfile* profile) const {
    if (!profile) profile = GameManager::profile();
    const ClanWar* war = profile ? profile->GetClanWar() : nullptr;
    if (!war) return true;
    // A war being fought rules the sidebar out, whatever the contest's phase.
    if (war->Status == ClanWarStatusTO::InProgress) return false;
    if (!IsWarDependentContest() || IsInPreEventPhase() || IsInPostEventPhase()) return true;

    const ActiveAllianceContest* ours = ActiveAllianceContest::Of(profile);
    // Once the clan's own run is over the sidebar goes, even while the contest itself is still on.
    if (ours && ours->GetContestStatus() != ContestStatusTO::CSNotStarted && ours->ShouldHaveEnded()) return false;
    return war->Status != ClanWarStatusTO::WaitingForRivals;
}

}  // namespace bramble
