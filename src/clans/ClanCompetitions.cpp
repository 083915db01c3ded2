// The clan's part in wars and contests.
#include "clans/Clan.h"

#include "app/GameManager.h"
#include "army/perks/UserSkillPoints.h"
#include "config/GameConfig.h"
#include "contests/ContestCommands.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActiveAllianceContest.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Console.h"
#include "foundation/Containers.h"
#include "profile/UserProfile.h"
#include "wars/ClanWar.h"
#include "wars/WarCommands.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {

bool Clan::IsInClanWar() const { return ClanWar->Status == ClanWarStatusTO::InProgress; }

// The state alone is not enough: a war that has left InProgress may still carry a TerritoryState.
bool Clan::IsInTerritoryWar() const { return IsInClanWar() && ClanWar->TerritoryState; }

// ScoreOwnWarPoints relies on this to know that both the contest and its helper are set before it
// uses them.
bool Clan::IsInActiveContest() const { return ActiveContest && ActiveContest->helper && ActiveContest->IsInProgress(); }

// A running TerritoryState decides the template. Without one the id kept on the war is looked up
// in the config, and null means that the war has neither.
const TerritoryWarTemplate* Clan::GetTerritoryWarTemplate() const {
    if (ClanWar->TerritoryState) return ClanWar->TerritoryState->FindTerritoryWarTemplate();
    if (ClanWar->TerritoryWarTemplateId.empty()) return nullptr;
    return GameManager::gameConfig()->GetTerritoryWarTemplate(ClanWar->TerritoryWarTemplateId);
}

// Zero stands both for a chest that was never set and for a resource that the chest does not list.
std::int64_t Clan::GetWarChestResourceAmount(ResourceTypes resource) const {
    if (!warChest) return 0;
    const ResourceTypeTO wanted = ResourceTypesUtil::ToTransferObject(resource);
    const auto* entry = FindIf(*warChest, [&](const ResourceChestTO& each) { return each.resourceType == wanted; });
    return entry ? entry->amount : 0;
}

void Clan::SetWarChest(const WarChestTO* chest) {
    // A null chest keeps the one already held.
    if (chest) warChest = chest->resources;
}

// The points are new totals, not additions: a member at 40 whose change says 55 ends at 55.
// Changes with an empty or unknown clide are skipped, and the event is raised once, after the
// whole batch.
void Clan::SetContributions(const std::vector<MemberContestChangeTO>& memberChanges) {
    for (const MemberContestChangeTO& change : memberChanges) {
        const ClanMemberPtr member = change.clide.empty() ? nullptr : FindMember(change.clide);
        if (member) member->contributionPoints = change.contestPoints;
    }
    OnMemberWarPointsChanged.Raise();
}

void Clan::UpdateClanWarPoints(const std::string& rivalId, int points,
                               const std::vector<MemberContestChangeTO>& memberChanges) {
    // Member contributions belong to this clan only, while the war keeps the points of whichever
    // rival is named.
    if (rivalId == clanId) SetContributions(memberChanges);
    ClanWar->UpdateWarPoints(rivalId, points);
}

void Clan::UpdateContestPoints(const std::string& rivalId, int points,
                               const std::vector<MemberContestChangeTO>& memberChanges) {
    // The copy keeps the contest alive to the last line, even if a listener of the event raised by
    // SetContributions replaces ActiveContest.
    const auto contest = ActiveContest;
    if (rivalId != clanId || !contest || !contest->helper || !contest->helper->UsesContestContribution()) return;
    SetContributions(memberChanges);
    contest->UpdatePoints(points);
}

// The flag is held twice, on the clan itself and in the war's list of rivals, so both are brought
// up to date.
void Clan::UpdateClanWarFlags(const ClanWarFlagChangeNotificationTO& change) {
    if (change.clanId == clanId && change.flagSetting) ApplyNewClanFlagSettings(*change.flagSetting);
    for (ClanWarRivalTO& rival : ClanWar->Rivals()) {
        if (rival.clanId == change.clanId) rival.clanFlagSetting = change.flagSetting;
    }
}

void Clan::UpdateWarStatsForWarWon(bool isConquest) {
    int& streak = isConquest ? ConquestWarStreak : WarStreak;
    int& best = isConquest ? ConquestWarBestStreak : WarBestStreak;
    ++(isConquest ? ConquestWarsWon : WarsWon);
    ++(isConquest ? ConquestWarsFought : WarsFought);
    // The streak grows before the comparison. With streak 4 and best 4 both become 5; with streak
    // 1 and best 6 the streak becomes 2 and the best stays 6.
    best = std::max(best, ++streak);
}

void Clan::UpdateWarStatsForWarLost(bool isConquest) {
    ++(isConquest ? ConquestWarsFought : WarsFought);
    (isConquest ? ConquestWarStreak : WarStreak) = 0;
}

ActiveAllianceContest* Clan::SetEnrolledInContest(ContestHelper& contest) {
    Console::Log("Enrol in contest: " + contest.Template().id);
    const auto enrolment = std::make_shared<ActiveAllianceContest>();
    // The enrolment is filled before it replaces ActiveContest. The returned pointer does not own
    // it, so it lasts only while a shared pointer such as ActiveContest does.
    enrolment->SetEnrolled(contest);
    ActiveContest = enrolment;
    return enrolment.get();
}

bool Clan::AdoptContest(const ContestTO* to) {
    // A record that is null or has an unknown contest leaves the present contest in place.
    if (!to || !ActiveAllianceContest::ContestIdExists(to)) return false;
    ActiveContest = std::make_shared<ActiveAllianceContest>();
    ActiveContest->PopulateFromTO(to);
    return true;
}

void Clan::ProcessContestFinish(const ContestTO* to) {
    if (AdoptContest(to)) ContestHelper::TriggerStatusUpdated();
}

// Tells whether the points counted for anything.
bool Clan::ScoreOwnWarPoints(int warPoints, const UserProfile& profile) {
    // An eligible war takes the points first, and a contest gets them only when there is no such
    // war. A contest that depends on wars takes nothing from a battle outside one.
    if (profile.IsInEligibleClanWar()) {
        AddWarPoints(warPoints);
        return true;
    }
    if (!IsInActiveContest() || ActiveContest->helper->IsWarDependentContest()) return false;
    ActiveContest->AddPoints(warPoints);
    return true;
}

void Clan::AddPointsFromOwnBattle(int honour, int warPoints, const UserProfile& profile) {
    // Scoring comes before the member lookup, so war or contest points count even when the player
    // is not in the member list. The honour and the member's own figures do need that entry.
    const bool counted = ScoreOwnWarPoints(warPoints, profile);
    const ClanMemberPtr member = FindMember(profile.clide);
    if (!member) return;
    honourPoints += honour;
    member->honourPoints += honour;
    member->skillPoints = profile.SkillPoints().GetTotalEarnedSkillPoints();
    if (counted) member->contributionPoints += warPoints;
}

void Clan::AddWarPoints(int points) { ClanWar->AddWarPointsToClan(clanId, points); }

void Clan::NudgeServerToFinishWarOrContestIfRequired() {
    if (ActiveContest && ActiveContest->IsInProgress() && ActiveContest->ShouldHaveEnded() &&
        haveNudgedFinishContest != ActiveContest->GetId()) {
        // The id is noted before the command runs, so repeated calls ask only once for each
        // contest. The cached changes are then sent at once.
        haveNudgedFinishContest = ActiveContest->GetId();
        ValidateEndOfContestCommand().execute();
        GameManager::instance().SendCachedAuditChanges();
    }
    // A finished war without its reward still needs the server, so it is nudged like a running
    // one.
    const bool awaitsReward = ClanWar->Status == ClanWarStatusTO::Finished && !ClanWar->rewarded;
    if ((IsInClanWar() || awaitsReward) && ClanWarShouldEnd(*ClanWar)) {
        haveNudgedFinishWar = ClanWar->GetId();
        ValidateEndOfWarCommand().execute();
        GameManager::instance().SendCachedAuditChanges();
    }
}

bool Clan::ClanWarShouldEnd(const bramble::ClanWar& war) const {
    // One nudge for each war id, however many of the end conditions hold.
    if (haveNudgedFinishWar == war.GetId()) return false;
    // Time is up only below zero; a war with exactly zero left goes on unless its territories
    // decide it.
    return war.GetRemianingTimeSpan() < TimeSpan::Zero() || AreAllTerritoriesTaken(war) ||
           AreAllTargetTerritoriesTaken(war);
}

bool Clan::AreAllTerritoriesTaken(const bramble::ClanWar& war) {
    return war.TerritoryState && war.TerritoryState->AreAllTerritoriesTaken();
}

bool Clan::AreAllTargetTerritoriesTaken(const bramble::ClanWar& war) {
    return war.TerritoryState && war.TerritoryState->AreAllTargetTerritoriesTaken();
}

}  // namespace bramble
