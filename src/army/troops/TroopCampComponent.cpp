/*
 * Runs a camp that lends bonus troops and then rests. Spending the troops sets an end time, and
 * availability, remaining seconds and skip price are all derived from it. Troop id and count are
 * read from the building each time, so they follow its boost, and Update refreshes the placed
 * troops when the boost changes their type.
 */
#include "army/troops/TroopCampComponent.h"

#include "app/GameManager.h"
#include "army/troops/SkipCampCooldownCommand.h"
#include "config/GameConfig.h"
#include "economy/costs/PriceAlgorithms.h"
#include "foundation/Rounding.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "proto/state/Village.pb.h"
#include "world/GameWorld.h"

namespace bramble {

void TroopCampComponent::Init() { boosted = parent->HasActiveCanvasBoost(); }

void TroopCampComponent::Update(float) {
    GameWorld* world = parent->World();
    // Outside canvas mode the stored flag stays as it is, so a boost that changed meanwhile is
    // noticed on the first update back in canvas mode.
    if (!world || world->mode() != TileWorldMode::Canvas || boosted == parent->HasActiveCanvasBoost()) return;
    boosted = !boosted;
    if (BoostChangesTroopType()) world->PopulateBonusTroops(parent);
}

bool TroopCampComponent::BoostChangesTroopType() const {
    const BuildingTemplate* camp = parent->AsBuildingTemplate();
    return camp && camp->GetBonusTroopId(true) != camp->GetBonusTroopId(false);
}

void TroopCampComponent::PopulateFromTransferObject(const BuildingTO& to) {
    // Zero in the record means no cool-down, matching the writer below, which leaves the field
    // alone when there is no end time.
    if (to.cooldownFinishTime != 0) cooldownEndTime = DateTime::FromUnixMs(to.cooldownFinishTime);
}

void TroopCampComponent::PopulateToTransferObject(BuildingTO& to) {
    if (cooldownEndTime) to.cooldownFinishTime = cooldownEndTime->ToUnixMs();
}

std::string TroopCampComponent::GetTroopId() const { return parent->GetBonusTroopId(); }

int TroopCampComponent::GetTroopCount() const { return parent->GetBonusTroopQuantity(); }

const CampTroops& TroopCampComponent::GetCampTroops() {
    // Camp id, rarity and building are filled in once; troop id and count are refreshed on every
    // call. The returned reference is to this shared record, so a later call can change what a
    // caller still holds.
    if (!details) {
        details.emplace();
        details->campId = parent->GetId();
        details->rarity = GetRarity();
        details->campBuilding = parent->AsBuildingTemplate();
    }
    details->troopId = GetTroopId();
    details->troopCount = GetTroopCount();
    return *details;
}

RarityType TroopCampComponent::GetRarity() const {
    const BuildingTemplate* camp = parent->AsBuildingTemplate();
    return camp ? camp->rarity() : RarityType::Common;
}

bool TroopCampComponent::IsCampAvailable() const {
    // The end moment itself still counts as cooling down.
    if (cooldownEndTime && *cooldownEndTime >= ServerTime::Now()) return false;
    return GetTroopCount() >= 1 && !GetTroopId().empty();
}

int TroopCampComponent::GetSecondsRemaining() const {
    // Rounds down: 1.9 seconds left gives 1, and 0.4 seconds past the end gives -1.
    return cooldownEndTime ? FloorToInt((*cooldownEndTime - ServerTime::Now()).TotalSeconds()) : 0;
}

void TroopCampComponent::SpendTroops() {
    if (const BuildingTemplate* camp = parent->AsBuildingTemplate()) {
        cooldownEndTime = ServerTime::Now().AddSeconds(camp->cooldownDurationSeconds());
    }
}

Cost TroopCampComponent::GetCostForTimeSkipCooldown() const {
    const int seconds = GetSecondsRemaining();
    // Less than a full second left costs nothing, and negative times never reach the price
    // formula.
    if (seconds < 1) return {0, ResourceTypes::Premium};
    const float factor = GameManager::gameConfig()->globalSettings().campCooldownSkipCostFactor;
    // A factor of zero is treated as 1, so it leaves the price unscaled instead of making the skip
    // free.
    return ScaledPremiumCost(TimeCostAlgorithm::GetCostForTime(seconds), factor == 0.0f ? 1.0f : factor);
}

// Goes through the command so that the skip is audited; the command then calls DoSkipCooldown with
// this same price.
void TroopCampComponent::SkipCooldown() { SkipCampCooldownCommand(*parent, GetCostForTimeSkipCooldown()).execute(); }

void TroopCampComponent::DoSkipCooldown(Cost cost) {
    cooldownEndTime = ServerTime::Now();
    GameManager::profile()->SpendResource(cost);
}

}  // namespace bramble
