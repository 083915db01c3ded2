/*
 * Carries out what the requirement dialogs offer: buying resources or tokens, levelling a perk,
 * paying to finish a building, opening the shop or pointing at a building. Tokens, perks and
 * skipped upgrades go through RequirementFlow::TryOperation, so a failed check explains itself and
 * the command may still run later, from the dialog. What their lambdas capture must therefore
 * outlast the call.
 */
#include "economy/requirements/RequirementsHelper.h"

#include "app/GameManager.h"
#include "army/perks/PerkCommands.h"
#include "army/perks/PerkTreeDefinition.h"
#include "army/perks/PersonalPerkUtils.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/GameConfig.h"
#include "economy/EconomyPresenter.h"
#include "economy/costs/BuyResource.h"
#include "economy/costs/PriceAlgorithms.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/shop/ShopCommands.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "village/BuildingCommands.h"
#include "village/resources/GatherResourceComponent.h"
#include "village/resources/StorageResourceComponent.h"
#include "world/TileEntity.h"

namespace bramble {

int RequirementsHelper::GetCostToBuyExactResource(Cost amount) {
    return BuyResourceAlgorithm::GetCostToBuyResource(amount.resource, amount.amount);
}

bool RequirementsHelper::BuyExactResource(Cost amount, UserProfile& profile, PurchaseAnalyticContext context,
                                          const std::string& item) {
    // A completed purchase is not enough: the balance must then cover the whole amount, so true
    // means that it can be spent.
    return BuyResourceHelper::TryBuy(profile, amount, context, item) && profile.CanAfford(amount);
}

bool RequirementsHelper::BuyToken(const RewardTokenTemplate* token) {
    if (!token) return false;
    UserProfile& profile = *GameManager::profile();
    // Read once, so that the check and the command work with the same price even if the purchase
    // goes through on a retry.
    const Cost price = BuyTokenCommand::PriceOf(*token);
    return RequirementFlow::TryOperation(RequirementChecker::PriceCheck(profile, price), [&profile, token, price] {
        BuyTokenCommand(profile, *token, price).execute();
    });
}

bool RequirementsHelper::DoUpgradePersonalPerk(const PerkDefinition& perk) {
    // The points are copied and the profile is fetched again on each run, so a retry needs neither
    // the perk reference nor an earlier profile.
    const auto check = [points = perk.TierDef->Template->costPerLevel] {
        return RequirementChecker::CanSpendSkillPoints(*GameManager::profile(), points);
    };
    return RequirementFlow::TryOperation(check, [type = perk.Name] {
        // Worked out when the operation runs, not when it was requested: a perk at level 2 by then
        // asks for level 3. If there is no diff for that level, no command runs, though the
        // attempt still counts as done.
        const int nextLevel = PersonalPerkUtils::GetCurrentLevelOfPerkByType(type) + 1;
        if (PersonalPerkUtils::GetPerkDiffAtLevel(type, nextLevel)) {
            GainPerkCommand(*GameManager::profile(), type, nextLevel).execute();
        }
    });
}

std::optional<Cost> RequirementsHelper::GetCostToUpgradeEntity(TileEntity& entity) {
    if (const auto* structure = entity.StructureComponent()) {
        return Cost(structure->GetCostToSkipUpgrade(), ResourceTypes::Premium);
    }
    Logger::ErrorCh(LogChannels::UI, ErrorCode::GAMELOGIC_ERROR,
                    "Entity due to upgrade didn't have a structure component");
    // Callers must be ready for an entity that has no price.
    return std::nullopt;
}

bool RequirementsHelper::SkipUpgradeOfEntity(TileEntity& entity, UserProfile& profile) {
    const Ref<StructureTileEntityComponent> structure = entity.StructureComponent();
    if (!structure) return false;
    // Both Refs are tested on each run, because the building or the profile may go away while the
    // dialog is open. The empty answer then ends the attempt quietly, as this call passes no
    // refresh callback.
    const auto check = [structure, payer = Ref<UserProfile>(profile)]() -> std::optional<RequirementResult> {
        if (!structure || !payer) return std::nullopt;
        return RequirementChecker::CanPayToSkipUpgrade(*payer, *structure);
    };
    // The operation runs straight after a check that passed, and that check has just found the
    // structure present, so it is used here without another test.
    return RequirementFlow::TryOperation(check,
                                         [structure] { PayToSkipBuildingCommand(*structure->parent).execute(); });
}

// A null entity and one without a structure component both lead to noEntity. The chosen callback
// is called without a test for emptiness, and an empty std::function throws, so pass all three.
void RequirementsHelper::DoLogicDependantOnEntityState(TileEntity* entity, const std::function<void()>& upgradable,
                                                       const std::function<void()>& upgrading,
                                                       const std::function<void()>& noEntity) {
    const StructureTileEntityComponent* structure = entity ? entity->StructureComponent() : nullptr;
    if (!structure) {
        noEntity();
    } else if (structure->IsUpgrading() || structure->isBeingConstructed) {
        upgrading();
    } else {
        upgradable();
    }
}

TileEntity* RequirementsHelper::GetBlacksmithType(UserProfile& profile, const std::string& type) {
    return profile.GetBlacksmithType(type);
}

void RequirementsHelper::ShowBuildingShop() {
    Presenter<EconomyPresenter>().OpenShop(ShopLocation::CreateForCategorySelect());
}

void RequirementsHelper::ShowBuildingShop(TileEntity& entity) {
    // An entity that is not a building has no shop entry to jump to, so the shop opens at the
    // category choice.
    if (!entity.AsBuildingTemplate()) return ShowBuildingShop();
    Presenter<EconomyPresenter>().OpenShop(ShopLocation::CreateForBuilding(entity.Template()->id));
}

// Follows the chain of replacements to its end: if A was replaced by B and B by C, C is
// highlighted. A null entity is passed on to the presenter as it is.
void RequirementsHelper::HighlightEntity(TileEntity* entity) {
    // The building may have finished an upgrade while the dialog was open.
    while (entity && entity->replacementEntityOnDestroy) entity = entity->replacementEntityOnDestroy;
    Presenter<EconomyPresenter>().HighlightEntity(entity);
}

void RequirementsHelper::HighlightHarvestBuilding(ResourceTypes resource, UserProfile& profile) {
    // Without a mine for this resource nothing is highlighted.
    if (const auto* mine = profile.FindFullestMine(resource)) HighlightEntity(mine->parentEntity);
}

void RequirementsHelper::HightlightStorageBuilding(ResourceTypes resource, UserProfile& profile) {
    if (const auto* storage = profile.FindLowestLevelStorage(resource)) HighlightEntity(storage->parentEntity);
}

}  // namespace bramble
