/*
 * Carries out the paid and recorded steps of training: ordering a unit, finishing it, switching a
 * troop's variant and skipping queue time. Each command changes the profile, reports to analytics
 * or achievements, and fills the one part of the audit change that matches the type it sets.
 * Prices for skips arrive ready-made through the constructors, while a training order reads its
 * price from the troop template.
 */
#include "army/training/TrainingCommands.h"

#include "app/GameManager.h"
#include "config/TroopTemplate.h"
#include "economy/EconomyEvent.h"
#include "economy/progress/Achievements.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "village/production/ProductionComponent.h"
#include "world/TileEntity.h"

#include <fmt/format.h>

namespace bramble {

// Charges for one unit, so an order of five units needs five of these commands.
void StartTrainingTroopCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    UserProfile& profile = *GameManager::profile();
    const Cost price = troop.purchaseCost();
    // Paying comes before the event, which is handed the profile for its balances.
    profile.SpendResource(price);
    EconomyEvent("TrainTroops")
        .Item(troop.id)
        .Price(price)
        .Quantity(1)
        .Category("TroopTraining")
        .Balances(profile)
        .Track();

    change.type = AuditChangeType::StartTrainingTroopType;
    auto& record = change.startTrainingTroop.Ensure();
    // The hall and the troop type identify the order, and the time is taken from the queue item
    // itself.
    record.productionBuildingId = buildingId;
    record.troopType = item.id;
    record.startTime = item.queuedTime;
}

void FinishTrainingTroopCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    // Calling an empty std::function would throw, so a command without a callback goes straight to
    // its record.
    if (outerExec) outerExec();

    change.type = AuditChangeType::FinishTrainingTroopType;
    auto& record = change.finishTrainingTroop.Ensure();
    record.troopType = troopType;
    record.productionBuildingId = buildingId;

    Achievements::TrackEvent("buildTroop", troopType);
}

// Works from ids alone and leaves the change itself to the profile. No resource is spent here.
void SwitchTroopVariantCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::SwitchTroopVariantType;
    auto& record = change.switchTroopVariant.Ensure();
    record.troopType = troopTypeToChange;
    record.variantId = variantIdToChangeTo;

    EconomyEvent("SwitchTroopVariation").Item(variantIdToChangeTo).Track();
    GameManager::profile()->FinishTroopVariationSwitch(troopTypeToChange, variantIdToChangeTo);
}

// Only the building's id is kept, so the production component is not needed again once the command
// has been built.
PayToSkipProductionQueueCommand::PayToSkipProductionQueueCommand(const ProductionComponent& production, int timeToSkip,
                                                                 int premiumCost, std::string trackingItemId)
    : buildingId(production.GetParent()->GetId()),
      timeToSkip(timeToSkip),
      premiumCost(premiumCost),
      trackingItemId(std::move(trackingItemId)) {}

void PayToSkipProductionQueueCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    GameManager::profile()->SpendPremiumResourceAmount(premiumCost);
    Logger::Debug(fmt::format("Pay to skip troop: buildingId = {} timeToSkip = {} itemId = {}", buildingId, timeToSkip,
                              trackingItemId));
    // The price is written as a premium cost because the command carries the bare amount. The same
    // number is spent, tracked and recorded.
    EconomyEvent("PayToSkipProductionQueue")
        .Item(trackingItemId)
        .Price({premiumCost, ResourceTypes::Premium})
        .Quantity(1)
        .Category("PayToSkipProductionQueue")
        .Track();

    change.type = AuditChangeType::PayToSkipProductionQueueType;
    auto& record = change.payToSkipProductionQueue.Ensure();
    record.productionBuildingId = buildingId;
    record.timeToSkip = timeToSkip;
    record.premiumSpend = premiumCost;
}

// Makes one payment for several halls: the list says how much time each hall skips, and
// premiumCost covers them all together.
void PayToSkipSharedProductionQueueCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    GameManager::profile()->SpendPremiumResourceAmount(premiumCost);
    std::string halls;
    for (const PayToSkipProduction& skip : skipList) {
        // Each hall adds its own piece to a single log line, such as " timeToSkip: 30
        // productionBuildingId: 7" for 30 off hall 7.
        halls += fmt::format(" timeToSkip: {}  productionBuildingId: {}", skip.timeToSkip, skip.productionBuildingId);
    }
    Logger::InfoCh(LogChannels::Audit,
                   fmt::format("Shared troop skiping: {}Shared troop skip premiumCost: {}", halls, premiumCost));
    EconomyEvent("PayToSkipSharedProductionQueue")
        .Price({premiumCost, ResourceTypes::Premium})
        .Quantity(1)
        .Category("PayToSkipSharedProductionQueue")
        .Track();

    change.type = AuditChangeType::PayToSkipSharedProductionQueueType;
    auto& record = change.payToSkipSharedProductionQueue.Ensure();
    record.productionBuildings = skipList;
    record.premiumSpend = premiumCost;
}

}  // namespace bramble
