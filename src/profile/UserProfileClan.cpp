#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "army/perks/UserPerks.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "contests/enrolment/ActiveAllianceContest.h"
#include "contests/tournaments/ClanTournamentHelper.h"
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

std::string UserProfile::GetClanId() const {
    // TODO(clans): if (clan) return its id
    return {};
}

int UserProfile::GetClanLevel() const { return clan ? clan->Level : 0; }

std::string UserProfile::GetClanName() const {
    // TODO(clans): if (clan) return clan->GetName()
    return {};
}

bool UserProfile::IsMemberOfClan(const Clan& checkClan) const {
    // TODO(clans): compare by name instead: clan && clan->GetName() == checkClan.GetName()
    return clan.get() == &checkClan;
}

void UserProfile::SetClan(std::shared_ptr<Clan> newClan, DateTime joinTime) {
    if (clan) clan->ClanWar->OnStatusChanged.Remove(this);
    if (newClan) newClan->ClanWar->OnStatusChanged.Add(this, &ClanTournamentHelper::TriggerStatusUpdated);
    clan = std::move(newClan);
    clanJoinedTime = joinTime;
    UpdatePerks();
    if (GameManager::profile() && GameManager::profile()->clan == clan) ClanTournamentHelper::TriggerStatusUpdated();
}

void UserProfile::JoinClan(std::shared_ptr<Clan> newClan, DateTime joinTime, ClanRoleTO role) {
    // TODO(clans): if (clan) clan->Leave(*this)
    clanFeedState.reset();
    SetClan(std::move(newClan), joinTime);
    clanRole = role;
    // TODO(clans): clan->Join(*this)
}

// The role stays as it was until the next clan gives a new one.
void UserProfile::LeaveClan() {
    clanFeedState.reset();
    if (clan) {
        // TODO(clans): clan->Leave(*this)
        SetClan(nullptr, ServerTime::Now());
    }
    donatedTroops.clear();
    Presenter<AppPresenter>().LeaveTerritoryMap();
}

void UserProfile::RefreshClan() {
    // TODO(clans): with a clan, send GetClan(GetClanId()); on success (Guarded by this) OnRefreshClanSuccess(response,
    // false)
}

void UserProfile::OnRefreshClanSuccess([[maybe_unused]] const BaseResp& response, [[maybe_unused]] bool forceTw) {
    // TODO(clans): with response.respGetClan and its clan record: clan = ClanHandler FindOrCreateClan(id, name), then
    //   clan->InitFromTO(record, its members, territoryWar, clanwar, forceTw); no SetClan
}

void UserProfile::UpdatePerks() {
    // TODO(clans): the clan's Level when there is a clan
    perks->clanLevel = 0;
    perks->UpdatePerksForClan();
}

void UserProfile::RefreshContestPerks() {
    if (clan) UpdatePerks();
}

void UserProfile::AttemptToJoinClan([[maybe_unused]] ClanJoinType type) {
    // TODO(clans): Preferences::SetString(kLastJoinTypePreference, EnumText(type))
}

std::string UserProfile::GetLastClanJoinType() const {
    return Preferences::GetString(kLastJoinTypePreference, "Unknown");
}

bool UserProfile::isElderOrLeader() const { return clanRole == ClanRoleTO::Leader || clanRole == ClanRoleTO::Elder; }

bool UserProfile::CanPromote(ClanRoleTO memberRole) const {
    if (clanRole == ClanRoleTO::Leader) return memberRole != ClanRoleTO::Leader;
    return clanRole == ClanRoleTO::Elder && memberRole == ClanRoleTO::None;
}

bool UserProfile::CanDemoteOrKick(ClanRoleTO memberRole) const {
    if (memberRole == ClanRoleTO::None) return isElderOrLeader();
    return memberRole == ClanRoleTO::Elder && clanRole == ClanRoleTO::Leader;
}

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
    return (IsInActiveWar() || war.Status == ClanWarStatusTO::Finished) && clanJoinedTime <= war.StartTime;
}

bool UserProfile::IsInTerritoryWarCooldown() const {
    if (!clan || clan->ClanWar->TerritoryWarTemplateId.empty()) return false;
    const auto* war = config().GetTerritoryWarTemplate(clan->ClanWar->TerritoryWarTemplateId);
    return war && clanJoinedTime.AddMilliseconds(static_cast<double>(war->joinClanCooldownMilliseconds)) >
                      clan->ClanWar->StartTime;
}

bool UserProfile::IsInEligibleClanWar() const {
    return JoinedClanBeforeWarStart() && IsInActiveWar() && !(IsInActiveTerritoryWar() && IsInTerritoryWarCooldown());
}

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
    return (ofClan && ofClan->IsInProgress()) || ActiveContest::GetActiveEnrollment();
}

}  // namespace bramble
