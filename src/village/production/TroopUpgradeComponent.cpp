/*
 * Runs research for troop levels and troop variations through the same production queue. An item
 * carries only an id, so each stage, from timing through ordering to completion, decides again
 * from that id which kind it is and takes the matching branch. Starting looks up the templates and
 * runs a command; finishing runs another and, for a level, raises it in the profile first. Both
 * then tell the building's structure component that its state changed. The parent entity must be
 * set before an order or a completion.
 */
#include "village/production/TroopUpgradeComponent.h"

#include "app/GameManager.h"
#include "army/training/ResearchCommands.h"
#include "army/training/TroopProductionUtils.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "world/TileEntity.h"

namespace bramble {

using ProductKind = TroopProductionUtils::ProductKind;

// Gives null both for a null building and for one whose production component is of another type.
TroopUpgradeComponent* TroopUpgradeComponent::Of(const TileEntity* building) {
    return building ? dynamic_cast<TroopUpgradeComponent*>(building->GetProductionComponent()) : nullptr;
}

// Prefers the next level known to the profile and falls back to level 1 from the config. Start and
// finish share this lookup.
const EntityVariationTemplateWrapper* TroopUpgradeComponent::FindVariationToResearch(const std::string& variationType) {
    const auto* next = GameManager::profile()->GetNextTroopVariationByType(variationType);
    return next ? next : GameManager::gameConfig()->FindTroopVariationByTypeAndLevel(variationType, 1);
}

// A troop's research takes the time of its current level, though it costs the price of the next.
int TroopUpgradeItem::CalculateProductionSeconds() const {
    const UserProfile& profile = *GameManager::profile();
    // Generic because troops and variations have unrelated template types. A missing template
    // gives 0 seconds, which makes the item's end equal to its start.
    const auto secondsOf = [](const auto* product) { return product ? product->upgradeTimeSec() : 0; };
    switch (TroopProductionUtils::DecideProductKind(GetId())) {
        case ProductKind::Troop: return secondsOf(profile.GetCurrentTroopTemplate(GetId()));
        case ProductKind::Variation: return secondsOf(profile.GetNextTroopVariationByType(GetId()));
        case ProductKind::Unknown: break;
    }
    Logger::Debug("Couldn't decide product type from Id '" + GetId() + "'.");
    return 0;
}

std::unique_ptr<ProductionItem> TroopUpgradeComponent::CreateProductionItem(const std::string& id) const {
    return std::make_unique<TroopUpgradeItem>(id);
}

std::string TroopUpgradeComponent::GetIdForCurrentProduction() const {
    return currentProduction ? currentProduction->GetId() : std::string();
}

const TroopTemplate* TroopUpgradeComponent::GetTemplateForCurrentProduction() const {
    // Asking for the level of a variation's name would create a troop record of that name.
    const std::string id = GetIdForCurrentProduction();
    if (!IsProducing() || TroopProductionUtils::DecideProductKind(id) != ProductKind::Troop) return nullptr;
    return GameManager::profile()->GetCurrentTroopTemplate(id);
}

bool TroopUpgradeComponent::CanAutoUnlockTroopVariation(const TroopTemplate*,
                                                        const EntityVariationTemplateWrapper& variantTemplate) const {
    // Each condition is required: the variation must be free, instant, at level 1 and not yet
    // owned, and nothing else may be in research. A free one that takes 5 seconds has to go
    // through the queue.
    return variantTemplate.upgradePrice() == 0 && variantTemplate.upgradeTimeSec() == 0 &&
           variantTemplate.level() == 1 && !IsProducing() &&
           !GameManager::profile()->GetCurrentTroopVariationByType(variantTemplate.type());
}

bool TroopUpgradeComponent::HandleItemQueued(const ProductionItemTO& item) {
    switch (TroopProductionUtils::DecideProductKind(item.id)) {
        case ProductKind::Troop:
            // A refusal returns before the state change is fired, so listeners hear nothing of an
            // order that was not started.
            if (!StartLevelResearch(item.id)) return false;
            break;
        case ProductKind::Variation:
            if (!StartVariationResearch(item.id)) return false;
            break;
        case ProductKind::Unknown:
            Logger::Debug("Couldn't decide product kind from product type '" + item.id + ".");
            break;
    }
    FireStateChange();
    return true;
}

bool TroopUpgradeComponent::StartLevelResearch(const std::string& troopType) {
    UserProfile& profile = *GameManager::profile();
    const TroopTemplate* current = profile.GetCurrentTroopTemplate(troopType);
    const TroopTemplate* next = profile.GetNextLevelTroopTemplate(troopType);
    // Both levels are needed by the command, so a troop without a next level is refused before
    // anything is run.
    if (!current || !next) return false;
    StartUpgradingTroopCommand(parent->GetId(), profile, *current, *next).execute();
    return true;
}

bool TroopUpgradeComponent::StartVariationResearch(const std::string& variationType) {
    const auto* variation = FindVariationToResearch(variationType);
    Logger::Debug("Upgrading to variation: " + (variation ? variation->id() : std::string("null")));
    if (!variation) return false;
    StartUpgradingTroopCommand(parent->GetId(), *GameManager::profile(), *variation).execute();
    return true;
}

bool TroopUpgradeComponent::HandleProductionCompletion(ProductionItem& item) {
    switch (TroopProductionUtils::DecideProductKind(item.GetId())) {
        case ProductKind::Troop: FinishLevelResearch(item.GetId()); break;
        case ProductKind::Variation: FinishVariationResearch(item.GetId()); break;
        case ProductKind::Unknown: Logger::Debug("Couldn't decide product type from id '" + item.GetId() + "."); break;
    }
    FireStateChange();
    // Research needs no room in the army, so unlike a trained troop it is never held for a later
    // tick.
    return true;
}

void TroopUpgradeComponent::FinishLevelResearch(const std::string& troopType) {
    UserProfile& profile = *GameManager::profile();
    // The new level is worked out before the profile is changed, and the same number goes to both
    // calls. At level 3 the profile and the command both get 4; reading the level again after the
    // upgrade would give 5.
    const int newLevel = profile.GetTroopTypeUpgradeLevel(troopType) + 1;
    profile.UpgradeTroopType(troopType, newLevel);
    FinishUpgradingTroopCommand(troopType, newLevel, parent->GetId()).execute();
}

void TroopUpgradeComponent::FinishVariationResearch(const std::string& variationType) {
    const auto* variation = FindVariationToResearch(variationType);
    // The command is skipped when no owner is listed, but the caller still reports the item as
    // complete, so it does not stay in the queue.
    if (!variation || variation->ownerTypes().empty()) {
        Logger::Debug("Couldn't find the owner of variation '" + variationType + "'.");
        return;
    }
    FinishUpgradingTroopCommand(variationType, parent->GetId()).execute();
}

void TroopUpgradeComponent::FireStateChange() {
    // An entity without a structure component is passed over quietly.
    if (auto* structure = parent->StructureComponent()) structure->FireStateChangeEvent();
}

}  // namespace bramble
