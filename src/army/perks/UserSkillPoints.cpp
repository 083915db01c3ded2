/*
 * Tracks a player's skill XP and points, from loading the profile through scoring attacks to
 * resetting the perks. An attack's XP is added and then exchanged for points at the prices in
 * SkillPointCosts, looked up by the total of points earned so far. The skill-tree building,
 * remembered when its build or upgrade finishes, decides whether XP is taken at all.
 */
#include "army/perks/UserSkillPoints.h"

#include "army/perks/PersonalPerkRepository.h"
#include "battle/BattleOutcome.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "economy/EconomyEvent.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/MathUtils.h"
#include "proto/state/Profile.pb.h"
#include "world/TileEntity.h"

#include <algorithm>

namespace bramble {

void UserSkillPoints::PopulateFromTransferObject(const ProfileTO& to) {
    SkillPointsAvailable = to.skillPointsAvailable;
    SkillPointsSpent = to.skillPointsSpent;
    SkillXp = to.skillXp;
}

void UserSkillPoints::PopulateToTransferObject(ProfileTO& to) const {
    to.skillPointsAvailable = SkillPointsAvailable;
    to.skillPointsSpent = SkillPointsSpent;
    to.skillXp = SkillXp;
}

void UserSkillPoints::ProcessBattleOutcomeAsAttacker(BattleOutcome& outcome) {
    // These snapshots must be taken before XP is added, as the "session" getters compare the
    // current figures with them.
    outcome.attackerSkillPointsBefore = PreviousTotalEarnedSkillPoints = GetTotalEarnedSkillPoints();
    outcome.attackerSkillXpBefore = PreviousSkillXp = SkillXp;
    // At the cap, or while the building is being upgraded, the attack's XP is not added and the
    // before and after figures match.
    if (CanEarnMoreSkillPoints()) {
        SkillXp += outcome.skillXpEarned;
        ConvertXpToPoints();
    }
    outcome.attackerSkillPointsAfter = GetTotalEarnedSkillPoints();
    outcome.attackerSkillXpAfter = SkillXp;
}

// The XP must exceed the cost, not merely meet it; the server counts the same way.
void UserSkillPoints::ConvertXpToPoints() {
    // The price is looked up again after each point because the total has risen. With prices of
    // 100 and 150, 260 XP buys two points and leaves 10, while exactly 100 buys none. A missing
    // price reads as 0 and ends the loop.
    for (int cost = GetMaxSkillXpForNextSkillPoint(); cost > 0 && SkillXp > cost;
         cost = GetMaxSkillXpForNextSkillPoint()) {
        SkillXp -= cost;
        ++SkillPointsAvailable;
        // XP left over on reaching the cap is dropped, which also ends the loop.
        if (!CanEarnMoreSkillPoints()) SkillXp = 0;
    }
}

void UserSkillPoints::ResetSkillPoints() {
    if (PerkRepository) PerkRepository->Clear();
    // Moving points from spent to free keeps the earned total, so the price of the next point does
    // not change.
    SkillPointsAvailable += std::exchange(SkillPointsSpent, 0);
    EconomyEvent("skill.reset")
        .With("xp_remain", GetRemainingSkillXpUntilNextSkillPoint())
        .With("skill_level", GetTotalEarnedSkillPoints())
        .With("skill_balance", SkillPointsAvailable)
        .Track();
}

void UserSkillPoints::OnFinishBuildOrUpgrade(TileEntity& entity) {
    if (entity.Template()->HasTag(EntityTemplateTags::kamiTree)) kamiTree = &entity;
}

int UserSkillPoints::GetSkillXpRequiredForSkillPoint(int point) const {
    if (const int* cost = FindValue(SkillPointCosts, point)) return *cost;
    // An empty table is not logged, only a gap in a filled one.
    if (!SkillPointCosts.empty()) {
        Logger::DebugCh(LogChannels::SkillPoints, "UserSkillPoints.SkillPointCosts does not contain key ", point);
    }
    return 0;
}

int UserSkillPoints::GetMaxSkillXpForNextSkillPoint() const {
    return GetSkillXpRequiredForSkillPoint(GetTotalEarnedSkillPoints() + 1);
}

int UserSkillPoints::GetRemainingSkillXpUntilNextSkillPoint() const {
    return GetMaxSkillXpForNextSkillPoint() - SkillXp;
}

float UserSkillPoints::GetSkillXpPercentageComplete() const {
    return GetSkillXpPercentageComplete(GetTotalEarnedSkillPoints(), SkillXp);
}

float UserSkillPoints::GetSkillXpPercentageComplete(int point, int xp) const {
    // The minimum of 1 avoids dividing by zero when the table has no next point. Otherwise 50 XP
    // towards a price of 200 gives 0.25.
    const int cost = std::max(1, GetSkillXpRequiredForSkillPoint(point + 1));
    return Clamp01(static_cast<float>(xp) / static_cast<float>(cost));
}

// Concerns the end of the price table, not the building's cap, which may be reached earlier.
bool UserSkillPoints::IsMaxSkillPoint() const { return !SkillPointCosts.contains(GetTotalEarnedSkillPoints() + 1); }

int UserSkillPoints::GetMaxSkillPoint() const {
    int highest = 0;
    for (const auto& entry : SkillPointCosts) highest = std::max(highest, entry.first);
    return highest;
}

bool UserSkillPoints::DoesPlayerOwnKamiTree() const {
    // A building under upgrade does not count as owned, so it blocks both earning and another
    // upgrade.
    return kamiTree && kamiTree->StructureComponent() && !kamiTree->StructureComponent()->IsUpgrading();
}

// Dereferences the building unchecked, so callers must test DoesPlayerOwnKamiTree first, as both
// functions below do.
int UserSkillPoints::GetKamiTreeCap() const { return kamiTree->AsBuildingTemplate()->maxSkillPoints(); }

bool UserSkillPoints::CanEarnMoreSkillPoints() const {
    return DoesPlayerOwnKamiTree() && GetTotalEarnedSkillPoints() < GetKamiTreeCap();
}

bool UserSkillPoints::CanUpgradeBuilding() const {
    // A cap below 1 permits the upgrade whatever the points. With a cap of 10, the upgrade opens
    // at 10 earned points, just when earning stops.
    return DoesPlayerOwnKamiTree() && (GetKamiTreeCap() < 1 || GetTotalEarnedSkillPoints() >= GetKamiTreeCap());
}

}  // namespace bramble
