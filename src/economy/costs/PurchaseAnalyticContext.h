#pragma once

#include "foundation/EnumNames.h"

namespace bramble {

// What the player was trying to do when premium was spent.
BRAMBLE_NAMED_ENUM(PurchaseAnalyticContext, TrainTroop, BuyBuilding, UpgradeTroop, UpgradeBuilding, SkipTrainTroops,
                   SkipUpgradeTroop, SkipUpgradeBuilding, BuyResource, BuyShield, SkipRequestTroops, FindBattle,
                   RefillTrap, RemoveObstacle, SkipSharedTrainTroops, BoostBuilding, None, UpgradeHero, ExpandHomeland);

}  // namespace bramble
