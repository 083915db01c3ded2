/*
 * Ties a profile to its clan and answers questions about role, war and contest standing. SetClan
 * is where the clan pointer changes: it moves the war listener, stores the join time and refreshes
 * the perks. JoinClan and LeaveClan wrap it with the calls that tell the clan itself. Most queries
 * work from the clan, its war, clanRole and clanJoinedTime, and give an empty, zero, null or false
 * answer when there is no clan.
 */
#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "army/perks/UserPerks.h"
#include "clans/Clan.h"
#include "clans/ClanHandler.h"
#include "clans/ClanRequests.h"
#include "config/GameConfig.h"
#include "contests/enrolment/ActiveAllianceContest.h"
#include "contests/tournaments/ClanTournamentHelper.h"
#include "foundation/Guarded.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "platform/system/Preferences.h"
#include "profile/UserProfile.h"
#include "proto/state/Clans.pb.h"
#include "wars/ClanWar.h"
#include "wars/TerritoryWarHelper.h"

namespace bramble {
namespace {

constexpr char kLastJoinTypePreference[] = "pref.lastClanJoinType";

}  // namespace

std::string UserProfile::GetClanId() const { return clan ? clan->GetId() : ""; }

int UserProfile::GetClanLevel() const { return clan ? clan->Level : 0; }

std::string UserProfile::GetClanName() const { return clan ? clan->GetName() : ""; }

// Clans are matched by name, not by id or pointer, so two objects for the same clan count as
// equal.
bool UserProfile::IsMemberOfClan(const Clan& checkClan) const { return clan && clan->GetName() == checkClan.GetName(); }

// Takes null to mean no clan. The old war must lose its listener while clan still points to it,
// and the new one must gain it before newClan is moved from.
void UserProfile::SetClan(std::shared_ptr<Clan> newClan, DateTime joinTime) {
    if (clan) clan->ClanWar->OnStatusChanged.Remove(this);
    if (newClan) newClan->ClanWar->OnStatusChanged.Add(this, &ClanTournamentHelper::TriggerStatusUpdated);
    clan = std::move(newClan);
    clanJoinedTime = joinTime;
    // Needs the new pointer in place, since the perk level is read through clan.
    UpdatePerks();
    // The clan pointers are compared, not the profiles, so a change to another profile also
    // triggers this when it ends up in the same clan as the GameManager profile. Two profiles
    // without a clan match as well.
    if (GameManager::profile() && GameManager::profile()->clan == clan) ClanTournamentHelper::TriggerStatusUpdated();
}

// newClan must not be null, because Join is called on it at the end. The old clan is told first,
// while the profile still points to it.
void UserProfile::JoinClan(std::shared_ptr<Clan> newClan, DateTime joinTime, ClanRoleTO role) {
    if (clan) clan->Leave(*this);
    clanFeedState.reset();
    SetClan(std::move(newClan), joinTime);
    // Pointer, join time and role are all set before Join, which receives this profile and can
    // read them.
    clanRole = role;
    clan->Join(*this);
}

// The role stays as it was until the next clan gives a new one.
void UserProfile::LeaveClan() {
    clanFeedState.reset();
    if (clan) {
        // Leave needs the clan pointer, so it comes before SetClan clears it. The leaving time is
        // then stored as clanJoinedTime.
        clan->Leave(*this);
        SetClan(nullptr, ServerTime::Now());
    }
    // This and the steps after it also run for a player who had no clan.
    donatedTroops.clear();
    // The gifts went with the clan, so their figures leave the Muster Green too, as when the feed takes gifts away.
    EnsureVisualDonatedTroopParity();
    Presenter<AppPresenter>().LeaveTerritoryMap();
}

// The reply only refills the clan object and does not pass through SetClan, so the join time, role
// and war listener stay as they are.
void UserProfile::RefreshClan() {
    if (!clan) return;
    std::make_shared<bramble::GetClan>(GetClanId())->Send(Guarded(this, [this](const BaseResp& response) {
        OnRefreshClanSuccess(response, false);
    }));
}

void UserProfile::OnRefreshClanSuccess(const BaseResp& response, bool forceTw) {
    // The player's clan is the registry's object, so it is refilled in place. One that the player has left stays left.
    ClanHandler::GetInstance().FindOrCreateClan(response, forceTw);
}

// Without a clan the level written is 0, so leaving a clan also takes its level out of the perks.
void UserProfile::UpdatePerks() {
    perks->clanLevel = GetClanLevel();
    perks->UpdatePerksForClan();
}

void UserProfile::RefreshContestPerks() {
    if (clan) UpdatePerks();
}

void UserProfile::AttemptToJoinClan(ClanJoinType type) {
    Preferences::SetString(kLastJoinTypePreference, EnumText(type));
}

std::string UserProfile::GetLastClanJoinType() const {
    return Preferences::GetString(kLastJoinTypePreference, "Unknown");
}

bool UserProfile::isElderOrLeader() const { return clanRole == ClanRoleTO::Leader || clanRole == ClanRoleTO::Elder; }

// A leader can promote anyone who is not already a leader; an elder can promote only members
// without a role.
bool UserProfile::CanPromote(ClanRoleTO memberRole) const {
    if (clanRole == ClanRoleTO::Leader) return memberRole != ClanRoleTO::Leader;
    return clanRole == ClanRoleTO::Elder && memberRole == ClanRoleTO::None;
}

// Members without a role can be removed by an elder or leader, elders only by a leader, and
// leaders by nobody.
bool UserProfile::CanDemoteOrKick(ClanRoleTO memberRole) const {
    if (memberRole == ClanRoleTO::None) return isElderOrLeader();
    return memberRole == ClanRoleTO::Elder && clanRole == ClanRoleTO::Leader;
}

// The pointer is borrowed from the clan, so callers should not keep it across a clan change.
ClanWar* UserProfile::GetClanWar() const { return clan ? clan->ClanWar.get() : nullptr; }

TerritoryState* UserProfile::TerritoryState() const { return clan ? clan->ClanWar->TerritoryState.get() : nullptr; }

const TerritoryWarTemplate* UserProfile::GetTerritoryWarTemplate() const {
    return clan ? clan->GetTerritoryWarTemplate() : nullptr;
}

bool UserProfile::IsInActiveWar() const { return clan && clan->ClanWar->Status == ClanWarStatusTO::InProgress; }

bool UserProfile::IsInActiveTerritoryWar() const { return IsInActiveWar() && clan->ClanWar->IsTerritoryWar(); }

bool UserProfile::JoinedClanBeforeWarStart() const {
    if (!clan) return false;
    const ClanWar& war = *clan->ClanWar;
    // Joining at the exact start time still counts. A finished war qualifies too, so callers who
    // need a running one must also check IsInActiveWar.
    return (IsInActiveWar() || war.Status == ClanWarStatusTO::Finished) && clanJoinedTime <= war.StartTime;
}

bool UserProfile::IsInTerritoryWarCooldown() const {
    if (!clan || clan->ClanWar->TerritoryWarTemplateId.empty()) return false;
    const auto* war = config().GetTerritoryWarTemplate(clan->ClanWar->TerritoryWarTemplateId);
    // Compares with the war's start, not the current time, so the answer does not change as the
    // war goes on. With a one-hour cooldown and a join at 10:00, a war started at 10:30 is in
    // cooldown, while one started at 11:00 is not.
    return war && clanJoinedTime.AddMilliseconds(static_cast<double>(war->joinClanCooldownMilliseconds)) >
                      clan->ClanWar->StartTime;
}

bool UserProfile::IsInEligibleClanWar() const {
    // The active check is needed because JoinedClanBeforeWarStart accepts finished wars. The
    // cooldown counts only in territory wars.
    return JoinedClanBeforeWarStart() && IsInActiveWar() && !(IsInActiveTerritoryWar() && IsInTerritoryWarCooldown());
}

// Uses the territory war named in the global settings, not the clan's own war. Without a clan, an
// id or a template the result is zero. It turns negative once the cooldown has passed: three hours
// after joining, a one-hour cooldown gives minus two hours.
TimeSpan UserProfile::TimeUntilCanDeclareTerritoryWar() const {
    const std::string& warId = config().globalSettings().activeTerritoryWarTemplateId;
    const auto* war = clan && !warId.empty() ? config().GetTerritoryWarTemplate(warId) : nullptr;
    if (!war) return TimeSpan::Zero();
    return clanJoinedTime.AddMilliseconds(static_cast<double>(war->joinClanCooldownMilliseconds)) - ServerTime::Now();
}

bool UserProfile::CanDonateToWarChest() const {
    return clan && !IsInActiveWar() && TerritoryWarHelper::IsWarChestViewingEnabled() &&
           TerritoryWarHelper::IsWarChestDonatingEnabled();
}

bool UserProfile::IsInContest() const {
    const ActiveAllianceContest* ofClan = ActiveAllianceContest::Of(this);
    // Either source is enough, so a player without a clan contest can still count through an
    // active enrolment.
    return (ofClan && ofClan->IsInProgress()) || ActiveContest::GetActiveEnrollment();
}

}  // namespace bramble
