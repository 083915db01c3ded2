/*
 * Prices a search for an opponent from the game config and keeps no state. Without a group id the
 * price depends on the command center level, and with one on how many of the group's collectables
 * the player already owns. An unknown group falls back to the ordinary price.
 */
#include "battle/BattleCostAlgorithm.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"

namespace bramble {

Cost BattleCostAlgorithm::GetBattleCost(const UserProfile& profile,
                                        const std::optional<std::string>& requiredCollectionId) {
    if (requiredCollectionId) return GetCostForCollectableType(profile, *requiredCollectionId);
    return GetCostForBattle(profile.GetCommandCenterLevel());
}

Cost BattleCostAlgorithm::GetCostForBattle(int commandCenterLevel) {
    return {GetAttackCostByCommandCenterLevel(commandCenterLevel), GetResourceTypeRequiredForBattle()};
}

int BattleCostAlgorithm::GetAttackCostByCommandCenterLevel(int ccLevel) {
    for (const AttackCostTemplate& row : GameManager::gameConfig()->attackCostConfig()) {
        // Keys are compared as text, so level 7 matches the key "7" but not "07".
        if (row.key == std::to_string(ccLevel)) return row.PVPAttackCost;
    }
    return 0;
}

Cost BattleCostAlgorithm::GetCostForCollectableType(const UserProfile& profile, const std::string& collectableGroupId) {
    const CollectableGroup* group = GameManager::gameConfig()->GetCollectableGroupById(collectableGroupId);
    if (!group) {
        Logger::Error(ErrorCode::GAMELOGIC_ERROR,
                      "Unknown collectable group to search for: '" + collectableGroupId + "'");
        // Called without an id, so it takes the ordinary route and cannot come back here.
        return GetBattleCost(profile);
    }
    // The prices are named after how many collectables are still to find.
    const int priceByOwned[] = {group->gemToFind6, group->gemToFind5, group->gemToFind4,
                                group->gemToFind3, group->gemToFind2, group->gemToFind1};
    const int owned = profile.GetQuantityOfCollectablesOwnedFromGroup(*group);
    // The number owned is the index: 0 gives gemToFind6, 2 gives gemToFind4 and 5 gives
    // gemToFind1. A count outside 0 to 5 is logged and charged as gemToFind1.
    if (owned >= 0 && owned < std::ssize(priceByOwned)) return {priceByOwned[owned], ResourceTypes::Premium};
    Logger::Error(ErrorCode::GAMELOGIC_ERROR, "Unexpected number for collectable charge");
    return {group->gemToFind1, ResourceTypes::Premium};
}

}  // namespace bramble
