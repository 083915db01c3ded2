/*
 * Works out a mine's content from the time since lastGatherTime, so adding to it or emptying it
 * means moving that moment. Loading a snapshot switches reads to the saved number, while a normal
 * load restores the moment itself. Gathering goes through a command that reads the content and
 * restarts the clock.
 */
#include "village/resources/GatherResourceComponent.h"

#include "army/perks/UserPerks.h"
#include "config/BuildingTemplate.h"
#include "foundation/Rounding.h"
#include "foundation/ServerTime.h"
#include "proto/state/Village.pb.h"
#include "village/resources/GatherAlgorithm.h"
#include "village/resources/ResourceCollectCommand.h"
#include "world/TileMap.h"

namespace bramble {

int GatherResourceComponent::GetResourceAmount() const {
    return useSnapshot ? snapshottedAmount : GetResourceAmountForTime(ServerTime::Now());
}

int GatherResourceComponent::GetResourceAmountForTime(DateTime time) const {
    double boostedRate = resourcePerSecond;
    int boostedCap = resourceCap;
    // The boosted figures are prepared whenever the building has a boost template; the boost's end
    // time decides whether they count.
    if (const BuildingBoostTemplate* boost = parentEntity->Template()->BoostTemplate()) {
        boostedRate *= static_cast<double>(boost->resourceProductionPerSec);
        boostedCap = FloorToInt(static_cast<float>(resourceCap) * boost->resourceStorage);
    }
    return GatherAlgorithm::GetAmountCanBeGathered(lastGatherTime, time, resourcePerSecond, resourceCap,
                                                   parentEntity->GetOwnerPerks(), type, parentEntity->GetBoostEndTime(),
                                                   boostedRate, boostedCap);
}

bool GatherResourceComponent::IsResourceFull() const {
    const TileMap& map = *parentEntity->parentTileMap;
    return map.GetAmountAvailableToSpend(type) >= map.GetTotalResourceStorageCap(type);
}

bool GatherResourceComponent::CanGather() const { return parentEntity->State() != TileEntityState_Underconstruction; }

// The command sets amountCollected while it executes, so it is read afterwards. The announced
// change is negative because the mine loses that amount.
int GatherResourceComponent::Gather() {
    ResourceCollectCommand collect(*this);
    collect.execute();
    parentEntity->AnnounceResourceAmounceChanged(type, -collect.amountCollected);
    return collect.amountCollected;
}

// Moves the start of filling back: at 0.5 per second without perks, adding 30 shifts it by 60
// seconds. The cap is applied later, when the amount is read.
void GatherResourceComponent::AddResource(int amount) {
    lastGatherTime += GatherAlgorithm::GetChangeToLastGatherTimeForResourceChange(amount, resourcePerSecond, type,
                                                                                  parentEntity->GetOwnerPerks());
}

// Starting from now makes the mine empty first, so the added amount is its whole content.
void GatherResourceComponent::CalculateLastGatherTimeFromSnapshot(int snapshotAmount) {
    lastGatherTime = ServerTime::Now();
    AddResource(snapshotAmount);
}

void GatherResourceComponent::CalculateStealableAmount(float resourceRatioMine, float) {
    OfferAsLoot(resourceRatioMine);
}

void GatherResourceComponent::PopulateFromTransferObject(const BuildingResourceTO& to, bool snapshot) {
    if (snapshot) {
        CalculateLastGatherTimeFromSnapshot(to.snapshotAmount);
        useSnapshot = true;
    } else {
        lastGatherTime = DateTime::FromUnixMs(to.gatherTime);
    }
    snapshottedAmount = to.snapshotAmount;
}

// Only the server takes snapshots, so the one that was loaded goes back unchanged.
void GatherResourceComponent::PopulateToTransferObject(BuildingResourceTO& to) const {
    // The amount is written as 0 because the content follows from gatherTime.
    to.resource = Cost(0, type).ToResourceTransferObject();
    to.gatherTime = lastGatherTime.ToUnixMs();
    to.snapshotAmount = snapshottedAmount;
}

}  // namespace bramble
