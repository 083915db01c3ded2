/*
 * Holds the two commands that frame an upgrade at the smith: one pays and records the start, the
 * other records the end. Both serve troop levels and variations. The start command learns which it
 * is from its constructor, and the finish command works it out from the product string. For a
 * variation, the finish command also changes the profile and then starts a switch to the new
 * variation.
 */
#include "army/training/ResearchCommands.h"

#include "app/GameManager.h"
#include "army/training/TroopProductionUtils.h"
#include "config/GameConfigHelper.h"
#include "economy/EconomyEvent.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "proto/state/Profile.pb.h"

namespace bramble {

using ProductKind = TroopProductionUtils::ProductKind;

// The type and the tracked id come from the present level, but the cost from the next one. The
// profile is held by reference and must outlive the command.
StartUpgradingTroopCommand::StartUpgradingTroopCommand(int buildingId, UserProfile& profile,
                                                       const TroopTemplate& troopTemplate,
                                                       const TroopTemplate& troopTemplateNext)
    : buildingId(buildingId),
      profile(profile),
      upgradeType(UpgradeType::Level),
      targetId(troopTemplate.type),
      trackedItemId(troopTemplate.id),
      cost(troopTemplateNext.upgradeCost()) {}

// Here type, id and cost all come from the variation to be reached.
StartUpgradingTroopCommand::StartUpgradingTroopCommand(int buildingId, UserProfile& profile,
                                                       const EntityVariationTemplateWrapper& variationNext)
    : buildingId(buildingId),
      profile(profile),
      upgradeType(UpgradeType::Variant),
      targetId(variationNext.type()),
      trackedItemId(variationNext.id()),
      cost(GameConfigHelper::GetCostForVariation(variationNext)) {}

void StartUpgradingTroopCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    // The dashboards have the stored balances from before the payment, and the others from after it.
    const char* name = upgradeType == UpgradeType::Variant ? "UpgradeTroopVariation" : "UpgradeTroop";
    EconomyEvent event(name);
    event.Item(trackedItemId).Price(cost).Quantity(1).Category(name).StoredBalances(profile);
    profile.SpendResource(cost);
    event.HeldBalances(profile).Track();

    change.type = AuditChangeType::StartUpgradingTroopType;
    auto& record = change.startUpgradingTroop.Ensure();
    record.productionBuildingId = buildingId;
    // Read after the payment, so the record carries the balances that remain.
    record.resourceAfterUpgrade = profile.toProfileTO().resources;
    record.targetRefType = targetId;
    record.upgradeType = upgradeType;
}

void FinishUpgradingTroopCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::FinishUpgradeTroopType;
    const ProductKind kind = TroopProductionUtils::DecideProductKind(product);
    // A product of unknown kind gets no record and changes nothing in the profile. afterExecute
    // passes over it too, as it acts on variations alone.
    if (kind == ProductKind::Unknown) {
        Logger::Debug(fmt::format("Cannot decide product type of '{}'.", product));
        return;
    }
    auto& record = change.finishUpgradeTroop.Ensure();
    record.targetRefType = product;
    record.productionBuildingId = buildingId;
    if (kind == ProductKind::Variation) {
        // The record has no newLevel in this branch, because the variation constructor fills level
        // with a mere 0.
        GameManager::profile()->UpgradeTroopVariation(product);
        record.upgradeType = UpgradeType::Variant;
    } else {
        record.newLevel = level;
        record.upgradeType = UpgradeType::Level;
    }
}

void FinishUpgradingTroopCommand::afterExecute() {
    // The kind is worked out again from product, since the command does not store it. Levels need
    // no further step.
    if (TroopProductionUtils::DecideProductKind(product) != ProductKind::Variation) return;
    UserProfile& profile = *GameManager::profile();
    const auto* variation = profile.GetCurrentTroopVariationByType(product);
    // A variation may be missing or have no owner types, and front() on an empty list would be
    // undefined. With several owner types, the first one is switched.
    if (variation && !variation->ownerTypes().empty()) {
        profile.StartTroopVariationSwitch(variation->ownerTypes().front(), variation->id());
    }
}

}  // namespace bramble
