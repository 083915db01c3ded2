/*
 * Carries out actions on a building, from upgrades to removal, and fills in the audit change that
 * describes each one. An upgrade is first planned, then paid for, then set on the structure, and
 * the record is read back from there. Finishing and paying to skip share FinishWork, which may
 * hand back a different entity, so the later steps use its result. Where a record needs the state
 * from before the change, that is captured first, and refused commands return before they fill in
 * the change.
 */
#include "village/BuildingCommands.h"

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/GameConfigHelper.h"
#include "economy/EconomyEvent.h"
#include "economy/progress/Achievements.h"
#include "economy/progress/UserXPLevel.h"
#include "economy/progress/XPGainConversions.h"
#include "foundation/Logger.h"
#include "platform/system/Sound.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "services/notifications/Notifications.h"
#include "world/GameWorld.h"

#include <optional>

namespace bramble {
namespace {

// The work that an upgrade orders.
struct UpgradePlan {
    std::string targetRefId;
    Cost price;
    int seconds;
};

// Gives no plan when the entity has no other mode. Unlike the two planners below, it tracks no
// event.
std::optional<UpgradePlan> PlanModeSwitch(const TileEntity& entity) {
    const BuildingTemplate* target = entity.FindModeSwitchTemplate();
    if (!target) return std::nullopt;
    return UpgradePlan{target->id, target->modeSwitchCost(), target->timeToModeSwitchTo()};
}

std::optional<UpgradePlan> PlanVariation(const TileEntity& entity, const std::string& variationId,
                                         const UserProfile& profile) {
    const auto* variation = entity.Config().GetBuildingVariation(variationId);
    if (!variation) return std::nullopt;
    const Cost price = GameConfigHelper::GetCostForVariation(*variation);
    // Tracked before the caller spends anything, so the balances are those from before the
    // payment.
    EconomyEvent("BuildingVariationStarted")
        .Item(variation->id())
        .With("variation_param", entity.Template() ? entity.Template()->id : "MISSING")
        .Price(price)
        .Quantity(1)
        .Category("UpgradingBuildingVariation")
        .Balances(profile)
        .Track();
    return UpgradePlan{variationId, price, variation->upgradeTimeSec()};
}

// Sends its events while planning, so call it only for an upgrade that is about to start.
std::optional<UpgradePlan> PlanNextLevel(const TileEntity& entity) {
    const BuildingTemplate* target = entity.FindNextLevelTemplate();
    if (!target) return std::nullopt;
    const Cost price = target->purchaseCost();
    if (target->carpenterSlots() > 1) {
        EconomyEvent("carpenter_level" + std::to_string(target->level())).Quantity(1).Track();
    }
    EconomyEvent("BuildingStarted").Item(target->id).Price(price).Quantity(1).Category("UpgradeBuilding").Track();
    EconomyEvent("UpgradeBuilding").Item(target->id).Price(price).Quantity(1).Track();
    return UpgradePlan{target->id, price, target->buildSec()};
}

// Returns the entity that stands there afterwards.
TileEntity& FinishWork(TileEntity& entity) {
    // Read before the work finishes, because the XP gain is worked out from both the old and the
    // new template.
    const BuildingTemplate* previous = entity.AsBuildingTemplate();
    TileEntity& finished = *entity.StructureComponent()->FinishBuildOrUpgrade();
    const int xp = XPGainConversions::GetXPGainForBuilding(*finished.AsBuildingTemplate(), previous);
    GameManager::profile()->Level().AddXP(xp);
    return finished;
}

void TrackBuildingAchievement(const TileEntity& finished) {
    Achievements::TrackEvent("upgradeBuilding", finished.Template()->type, finished.Template()->level());
}

}  // namespace

// Both failures, an unsupported type and an empty plan, return before any resource is spent or the
// change gets a type.
void UpgradeBuildingCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    std::optional<UpgradePlan> plan;
    switch (type) {
        case UpgradeType::Level: plan = PlanNextLevel(entity); break;
        // Only a variation uses the command's targetRefId; the other two planners find their
        // target from the entity.
        case UpgradeType::Variant: plan = PlanVariation(entity, targetRefId, profile); break;
        case UpgradeType::SwitchMode: plan = PlanModeSwitch(entity); break;
        default:
            Logger::Error(ErrorCode::GAMELOGIC_ERROR, fmt::format("Unsupported upgrade type: {}", EnumText(type)));
            return;
    }
    if (!plan) {
        Logger::Error(ErrorCode::GAMELOGIC_ERROR, "Found nothing to upgrade ", entity, " to, for type ", type);
        return;
    }

    StructureTileEntityComponent& structure = *entity.StructureComponent();
    // The world owner's profile pays; the command's own profile only feeds the variation event.
    entity.World()->ownersProfile->SpendResource(plan->price);
    structure.SetUpgradeFields(type, plan->targetRefId, plan->seconds, type);
    Sound::Get().PostEvent("upgrade_start");
    entity.parentTileMap->SendVillagerToEntityUnderConstruction(&entity);
    entity.parentTileMap->InvalidateCachedValues();

    change.type = AuditChangeType::UpgradeBuilding;
    auto& record = change.upgradeBuilding.Ensure();
    record.buildingId = entity.GetId();
    // Reads the structure and not the plan, so SetUpgradeFields must have run by now and the
    // record holds what was really set.
    record.finishTime = structure.buildFinishTime.ToUnixMs();
    record.targetRefId = structure.UpgradeTargetRefId;
    record.upgradeType = structure.UpgradeTargetType;
}

// Work that takes no time ends here, with a record of its own after this one.
void UpgradeBuildingCommand::afterExecute() { entity.StructureComponent()->FinishUpgradeIfPossible(); }

void FinishBuildingCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::FinishUpgradeBuildingType;
    auto& record = change.finishUpgradeBuilding.Ensure();
    // Must be taken before FinishWork, which changes the building and may replace it.
    record.buildingBefore = entity.ToTransferObject();
    TileEntity& finished = FinishWork(entity);
    record.buildingAfter = finished.ToTransferObject();
    TrackBuildingAchievement(finished);
}

// A building that its upgrade has replaced still reads as under construction.
void PayToSkipBuildingCommand::execute() {
    // The check sits here so that a stale command never reaches the base execute, and so neither
    // spends nor records.
    if (entity.State() == TileEntityState_Underconstruction && !entity.destroyed) AuditChangeCommand::execute();
}

void PayToSkipBuildingCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    if (!entity.StructureComponent()) {
        Logger::Error(ErrorCode::GAMELOGIC_ERROR, "Trying to pay to skip a non-building.");
        return;
    }
    change.type = AuditChangeType::PayToSkipBuilding;
    auto& record = change.payToSkipBuilding.Ensure();
    record.buildingBeforePay = entity.ToTransferObject();
    // Read while the work is still running, since finishing it ends the upgrade that the cost is
    // for. The one value is then recorded, spent and reported.
    record.premiumSpend = entity.StructureComponent()->GetCostToSkipUpgrade();
    GameManager::profile()->SpendPremiumResourceAmount(record.premiumSpend);

    TileEntity& finished = FinishWork(entity);
    // Names the finished template, so after an upgrade from level 2 to 3 the item is the level 3
    // building.
    EconomyEvent("PayToSkipBuilding")
        .Item(finished.Template()->id)
        .Price({record.premiumSpend, ResourceTypes::Premium})
        .Quantity(1)
        .Category("PayToSkipBuilding")
        .Track();
    record.buildingAfterPay = finished.ToTransferObject();
    TrackBuildingAchievement(finished);
}

void BuildingBoostCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    const std::string& templateId = entity.Template()->id;
    // Sent before the payment and the boost, so the price is the one that applied beforehand. A
    // missing price is reported as an empty cost, and a missing variation as the template's id.
    EconomyEvent("BuildingBoosted")
        .Item(templateId)
        .Price(entity.GetCostToBoostBuilding().value_or(Cost()))
        .Quantity(1)
        .With("variation_param", entity.Variation() ? entity.Variation()->id() : templateId)
        .Category("BoostBuilding")
        .Track();
    profile.PayToBoostBuilding(entity);
    entity.BoostBuilding();

    change.type = AuditChangeType::BoostBuildingType;
    change.boostBuilding.Ensure().buildingId = entity.GetId();
}

void RefillTrapCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    // Shares its event name with a level upgrade; the category tells them apart. Without a
    // variation the parameter is an empty string, not the template's id as for a boost.
    EconomyEvent("BuildingStarted")
        .Item(entity.Template()->id)
        .Price(entity.GetCostToRefillTrap().value_or(Cost()))
        .Quantity(1)
        .With("variation_param", entity.Variation() ? entity.Variation()->id() : std::string())
        .Category("RefillTrap")
        .Track();

    change.type = AuditChangeType::RefillTrapType;
    auto& record = change.refillTrap.Ensure();
    record.trapId = entity.GetId();
    record.trapRefId = entity.Template()->id;
    // Read on either side of RefillTrap: a trap that goes from 0 charges to 3 records 0 and 3.
    record.trapChargesRemainingBefore = entity.trapChargesAvailable;
    profile.PayToRefillTrap(entity);
    entity.RefillTrap();
    record.trapChargesRemainingAfter = entity.trapChargesAvailable;
}

void SellBuildingCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    const BuildingTemplate* building = entity.StructureComponent() ? entity.AsBuildingTemplate() : nullptr;
    // A destroyed entity is refused, or its price could be paid out twice. A refused sale changes
    // neither the profile nor the record.
    if (!building || !building->CanBeSold() || entity.destroyed) {
        Logger::ErrorCh(LogChannels::Comms, ErrorCode::GAMELOGIC_ERROR,
                        fmt::format("Trying to sell an invalid building: {}{} @ {}", entity.ToString(),
                                    entity.Template()->id, entity.GetId()));
        return;
    }
    const Cost proceeds = building->sellCost();
    profile.AddResource(proceeds);
    entity.Destroy();
    Sound::Get().PostEvent("building_sell");
    EconomyEvent("BuildingSold").Item(building->id).Price(proceeds).Balances(profile).Track();

    change.type = AuditChangeType::SellBuildingType;
    auto& record = change.sellBuilding.Ensure();
    record.buildingID = entity.GetId();
    record.resourceEarned = proceeds.ToResourceTransferObject();
}

void DestroyBuildingCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::DestroyBuildingType;
    // The snapshot has to come before Destroy, as it is the record's only description of the
    // building.
    change.destroyBuilding.Ensure().buildingToDestroy = entity.ToTransferObject();
    entity.Destroy();
}

void StartRemovingObstacleCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    Logger::LogCh(LogChannels::World, "Executing start removing obstacle audit change for " + entity.ToString());
    entity.StartRemovingObstacle();

    change.type = AuditChangeType::StartRemovingObstacle;
    auto& record = change.startRemovingObstacle.Ensure();
    record.buildingId = entity.GetId();
    // Read after StartRemovingObstacle, so the record carries the time as that call left it.
    record.buildingDestroyTime = entity.StructureComponent()->buildingDestroyTime.ToUnixMs();
}

void RemoveObstacleCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    entity.FinishRemovingObstacle();
    // The reward is optional, and without one nothing is added. The record below holds only the
    // building's id, not the reward.
    if (const auto& reward = entity.StructureComponent()->obstacleReward) GameManager::profile()->AddResource(*reward);

    change.type = AuditChangeType::RemoveObstacle;
    change.removeObstacle.Ensure().buildingId = entity.GetId();
}

void SwitchBuildingVariantCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::SwitchBuildingVariantType;
    auto& record = change.switchBuildingVariant.Ensure();
    record.buildingId = entity.GetId();
    // A null template leaves variantId at its default, and the event below then sends that same
    // value.
    if (variantTemplate) record.variantId = variantTemplate->id();

    EconomyEvent("SwitchTroopVariation")
        .With("item_id", entity.GetId())
        .With("variation_param", record.variantId)
        .Track();
    Notifications::Invalidate();
}

}  // namespace bramble
