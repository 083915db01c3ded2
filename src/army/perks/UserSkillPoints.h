#pragma once

#include "foundation/Ref.h"

#include <tsl/ordered_map.h>

namespace bramble {

class BattleOutcome;
class PersonalPerkRepository;
class TileEntity;
struct ProfileTO;

// Attacks earn skill XP, XP turns into points, and points buy perks. The skill-tree building caps what can be earned.
class UserSkillPoints {
public:
    void PopulateFromTransferObject(const ProfileTO& to);
    void PopulateToTransferObject(ProfileTO& to) const;

    // Takes the outcome's XP and writes the before and after figures back into it for the result screens.
    void ProcessBattleOutcomeAsAttacker(BattleOutcome& outcome);
    // Clears every perk and gives the spent points back.
    void ResetSkillPoints();
    void OnFinishBuildOrUpgrade(TileEntity& entity);

    int GetTotalEarnedSkillPoints() const { return SkillPointsAvailable + SkillPointsSpent; }
    // 0 for a point that the table lacks.
    int GetSkillXpRequiredForSkillPoint(int point) const;
    int GetMaxSkillXpForNextSkillPoint() const;
    int GetRemainingSkillXpUntilNextSkillPoint() const;
    float GetSkillXpPercentageComplete() const;
    float GetSkillXpPercentageComplete(int point, int xp) const;
    bool IsMaxSkillPoint() const;
    int GetMaxSkillPoint() const;

    bool CanEarnMoreSkillPoints() const;
    // The skill-tree building may only be upgraded once its cap is reached.
    bool CanUpgradeBuilding() const;
    bool DoesPlayerOwnKamiTree() const;

    // "Session" here is the last attack that was scored.
    bool HasSkillXpChangedInSession() const { return SkillXp != PreviousSkillXp; }
    int SkillPointsEarnedInSession() const { return GetTotalEarnedSkillPoints() - PreviousTotalEarnedSkillPoints; }

    int SkillPointsAvailable = 0;
    int SkillPointsSpent = 0;
    int SkillXp = 0;
    int PreviousTotalEarnedSkillPoints = 0;
    int PreviousSkillXp = 0;

    // Both set by the profile.
    PersonalPerkRepository* PerkRepository = nullptr;
    tsl::ordered_map<int, int> SkillPointCosts;

private:
    void ConvertXpToPoints();
    int GetKamiTreeCap() const;

    Ref<TileEntity> kamiTree;
};

}  // namespace bramble
