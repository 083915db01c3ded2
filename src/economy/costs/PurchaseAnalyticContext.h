#pragma once

#include <string_view>

namespace bramble {

// What the player was trying to do when premium was spent.
enum class PurchaseAnalyticContext {
  TrainTroop,
  BuyBuilding,
  UpgradeTroop,
  UpgradeBuilding,
  SkipTrainTroops,
  SkipUpgradeTroop,
  SkipUpgradeBuilding,
  BuyResource,
  BuyShield,
  SkipRequestTroops,
  FindBattle,
  RefillTrap,
  RemoveObstacle,
  SkipSharedTrainTroops,
  BoostBuilding,
  None,
  UpgradeHero,
  ExpandHomeland,
};

std::string_view PurchaseContextName(PurchaseAnalyticContext context);

} // namespace bramble
