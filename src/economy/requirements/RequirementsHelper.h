#pragma once

#include "economy/Cost.h"
#include "economy/costs/PurchaseAnalyticContext.h"

#include <functional>
#include <optional>
#include <string>

namespace bramble {

class TileEntity;
class UserProfile;
struct PerkDefinition;
struct RewardTokenTemplate;

// What the buttons of the requirement dialogs do. A purchase answers true when it went through at once; one that the
// player cannot pay opens a dialog of its own and answers false.
class RequirementsHelper {
public:
    RequirementsHelper() = delete;

    static int GetCostToBuyExactResource(Cost amount);
    static bool BuyExactResource(Cost amount, UserProfile& profile, PurchaseAnalyticContext context,
                                 const std::string& item);
    static bool BuyToken(const RewardTokenTemplate* token);
    static bool DoUpgradePersonalPerk(const PerkDefinition& perk);

    // The premium price of finishing the work on a building now.
    static std::optional<Cost> GetCostToUpgradeEntity(TileEntity& entity);
    static bool SkipUpgradeOfEntity(TileEntity& entity, UserProfile& profile);

    // Runs exactly one of the three. A first construction counts as upgrading.
    static void DoLogicDependantOnEntityState(TileEntity* entity, const std::function<void()>& upgradable,
                                              const std::function<void()>& upgrading,
                                              const std::function<void()>& noEntity);
    static TileEntity* GetBlacksmithType(UserProfile& profile, const std::string& type);

    static void ShowBuildingShop();
    static void ShowBuildingShop(TileEntity& entity);
    static void HighlightEntity(TileEntity* entity);
    static void HighlightHarvestBuilding(ResourceTypes resource, UserProfile& profile);
    static void HightlightStorageBuilding(ResourceTypes resource, UserProfile& profile);
};

}  // namespace bramble
