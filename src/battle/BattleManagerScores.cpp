/*
 * Works out what a battle is worth in stars, honour, war points and skill XP, and whether war
 * points are shown. GetStarsEarned comes first: AwardHonourAndWarPoints stores its answer in the
 * outcome and scales the prizes by it. GetStarsEarned and GetTotalResourceStolenByType read the
 * live world, while GetSkillXpEarned depends on the percentage already stored in the outcome.
 */
#include <algorithm>

#include "app/GameManager.h"
#include "battle/BattleManager.h"
#include "battle/BattleResultAlgorithm.h"
#include "campaign/NodeTemplateHelper.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "contests/tournaments/ClanTournamentHelper.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "profile/UserProfile.h"
#include "wars/ClanWar.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr int fullVictoryStars = 3;

/// A win of one or two stars earns its share of the points, and at least one.
int ShareOfWarPoints(int fullPoints, int stars, const std::string& sharesByStars) {
    // The list is indexed by the star count itself, so two stars read the third entry, and a
    // shorter list falls back to the full points. With a share of 0.5, 7 points become 3 after
    // rounding down, and 1 point becomes 0 and is lifted to 1.
    try {
        const std::vector<float> shares = StringUtils::SplitToFloatByComma(sharesByStars);
        if (shares.size() < 3) return fullPoints;
        return std::max(1, FloorToInt(static_cast<float>(fullPoints) * shares[static_cast<size_t>(stars)]));
    } catch (const FormatError&) {
        // A malformed list in the content would otherwise throw out of the battle's end, and the raid's result be lost.
        Logger::ErrorCh(LogChannels::Battle, ErrorCode::CMS_ERROR, "Not a list of war point shares: " + sharesByStars);
        return fullPoints;
    }
}

}  // namespace

// The checks run from special to general. A defensive node with no attacker left is a full victory
// at once. In other campaign cases a standing castle means 0 stars however much else fell, and a
// puzzle node gives 3 as soon as the castle is down.
int BattleManager::GetStarsEarned() const {
    const TileMap& map = *world->tilemap;
    if (IsDefensiveNode() && map.GetNumAttackersAlive() == 0) return fullVictoryStars;

    const bool castleDestroyed = !map.commandCenter || Contains(destroyedEntities, map.commandCenter);
    if (IsPVE() && !castleDestroyed) return 0;
    if (IsPVE() && NodeTemplateHelper::HasTag(*GetNodeTemplate(), "puzzle")) return fullVictoryStars;
    return BattleResultAlgorithm::GetStarsEarned(TruncateToInt(GetPercentageComplete100()), castleDestroyed, Content());
}

void BattleManager::AwardHonourAndWarPoints() {
    const int stars = outcome->stars = GetStarsEarned();
    outcome->attackHonour = attackerProfile->honour;
    outcome->defenceHonour = GetDefenderProfile() ? GetDefenderProfile()->honour : 0;

    // Starts from the full gain, which three stars keep. With 30 honour to win, one star gives 10
    // and two give 20; no stars switches to the loss values as they are stored, with no change of
    // sign here.
    float honour = outcome->potentialHonourGain;
    int warPoints = WrappingAdd(outcome->potentialWarPointsGain, outcome->potentialWarPointsBonus);
    if (stars == 0) {
        honour = outcome->potentialHonourLoss;
        warPoints = outcome->potentialWarPointsLoss;
    } else if (stars < fullVictoryStars) {
        honour = (honour / 3.0f) * static_cast<float>(stars);
        warPoints = ShareOfWarPoints(warPoints, stars, Content().globalSettings().warPointGainPercentages);
    }
    outcome->attackTrophiesEarned = TvMath::RoundToInt(honour);
    outcome->attackWarPointsEarned = warPoints;
}

// A destruction of 50 percent with a maximum of 30 gives 15. At 1 percent the 0.3 would truncate
// to nothing, so a positive result is lifted to at least 1; zero stays 0.
int BattleManager::GetSkillXpEarned() const {
    if (!Content().FeatureEnabled(FeatureFlags::EarningSkillXP)) return 0;
    const float earned = static_cast<float>(outcome->percentageComplete) *
                         static_cast<float>(outcome->attackerMaximumSkillXpGain) / 100.0f;
    return earned > 0 ? std::max(1, TruncateToInt(earned)) : 0;
}

int BattleManager::GetTotalResourceStolenByType(ResourceTypes type) const {
    int total = 0;
    for (const auto& [building, amount] : world->resourcesStolenByBuilding.at(static_cast<size_t>(type))) {
        total = WrappingAdd(total, amount);
    }
    return total;
}

bool BattleManager::ShouldShowWarPoints() const {
    if (IsPVE() || !attackerProfile) return false;
    // An eligible clan war shuts out the contest check. When a territory war is active and this
    // battle isn't part of it, control falls through to the league and tournament checks.
    if (attackerProfile->IsInEligibleClanWar()) {
        if (!attackerProfile->IsInActiveTerritoryWar() || IsTerritoryBattle()) return true;
    } else if (attackerProfile->IsInContest()) {
        if (const ContestHelper* contest = ContestHelper::GetActive(); contest && !contest->IsWarDependentContest())
            return true;
    }
    if (attackerProfile->IsInActiveLeague()) return true;
    return ClanTournamentHelper::UserIsElligibleToScorePointsForTournament(GameManager::profile());
}

bool BattleManager::IsWarRivals() const {
    const UserProfile* defender = GetDefenderProfile();
    if (!defender || !defender->GetClan() || !attackerProfile->GetClan() || !attackerProfile->IsInEligibleClanWar())
        return false;
    return attackerProfile->GetClanWar()->IsClanNameInRivals(defender->GetClanName());
}

std::optional<std::string> BattleManager::GetWarIconSprite() const {
    return attackerProfile ? std::optional(ContestHelper::GetWarIconSprite()) : std::nullopt;
}

}  // namespace bramble
