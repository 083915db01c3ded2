#pragma once

#include <optional>
#include <string>

#include "economy/Cost.h"

namespace bramble {

class UserProfile;

/// The price of searching for a player to attack.
class BattleCostAlgorithm {
public:
    /// The ordinary price without a group id; with one, the premium price of finding a holder of its collectables.
    static Cost GetBattleCost(const UserProfile& profile,
                              const std::optional<std::string>& requiredCollectionId = std::nullopt);
    static Cost GetCostForBattle(int commandCenterLevel);
    /// 0 for a level that the content has no price for.
    static int GetAttackCostByCommandCenterLevel(int ccLevel);
    static Cost GetCostForCollectableType(const UserProfile& profile, const std::string& collectableGroupId);
    static ResourceTypes GetResourceTypeRequiredForBattle() { return ResourceTypes::Solid; }
};

}  // namespace bramble
