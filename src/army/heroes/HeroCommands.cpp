/*
 * Turns hero decisions into audit records for the server: choosing a hero, switching defence,
 * starting, finishing or skipping an upgrade, and skipping a recharge. Executing a command sets
 * the type of the change and fills the matching record through Ensure. Commands with a price spend
 * it on the local profile first, and the two skips then change the hero in afterExecute. The
 * others leave hero and building untouched, so their callers have to make the local change.
 */
#include "army/heroes/HeroCommands.h"

#include "app/GameManager.h"
#include "army/heroes/HeroBuildingComponent.h"
#include "army/heroes/OwnedHero.h"
#include "economy/EconomyEvent.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "world/TileEntity.h"

namespace bramble {

void SelectHeroCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::SelectHeroType;
    auto& record = change.selectHero.Ensure();
    record.buildingId = building.GetId();
    record.heroId = heroId;
}

void SetHeroDefenceEnabledCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::SetHeroDefenceEnabledType;
    auto& record = change.setHeroDefenceEnabled.Ensure();
    // The component is not the building itself, so the id comes from the tile entity that it
    // belongs to.
    record.buildingId = building.GetParent()->GetId();
    record.enabled = enabled;
}

void FinishUpgradingHeroCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::FinishUpgradingHeroType;
    change.finishUpgradingHero.Ensure().heroType = hero.GetHeroType();
}

void PaidHeroCommand::Pay() const { GameManager::profile()->SpendResource(cost); }

void PaidHeroCommand::Track(const char* eventName, const char* category) const {
    EconomyEvent(eventName).Category(category).CapitalisedPrice(cost).Item(hero.GetHeroId()).Track();
}

void StartUpgradingHeroCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    Pay();
    change.type = AuditChangeType::StartUpgradingHeroType;
    auto& record = change.startUpgradingHero.Ensure();
    record.heroType = hero.GetHeroType();
    // The same cost that Pay has just spent, so the record and the local balance agree.
    record.costToUpgrade = cost.ToResourceTransferObject();
    Track("Hero.Upgrade", "UpgradeHero");
}

void SkipUpgradingHeroCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    Pay();
    change.type = AuditChangeType::SkipUpgradingHeroType;
    auto& record = change.skipUpgradingHero.Ensure();
    record.heroType = hero.GetHeroType();
    record.costToSkip = cost.ToResourceTransferObject();
    Track("Hero.SkipUpgrade", "PayToSkipProductionQueue");
}

// Only moves the end of the upgrade to now; the level rises when ConsiderFinishingUpgrade next
// finds that time in the past.
void SkipUpgradingHeroCommand::afterExecute() { hero.DoPayToSkipUpgrade(); }

void SkipHeroRechargeCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    Pay();
    change.type = AuditChangeType::SkipHeroRechargeType;
    auto& record = change.skipHeroRecharge.Ensure();
    // A recharge is recorded under the id of the current level's template, while the upgrade
    // records carry the hero type, which stays the same from level to level.
    record.heroId = hero.GetHeroId();
    record.costToSkip = cost.ToResourceTransferObject();
}

void SkipHeroRechargeCommand::afterExecute() { hero.DoPayToSkipHeal(); }

}  // namespace bramble
