/*
 * Saves and loads the content as a plain number, with no separate path for snapshots.
 */
#include "village/resources/StorageResourceComponent.h"

#include "economy/Cost.h"
#include "proto/state/Village.pb.h"

namespace bramble {

// The first ratio is for mines and is ignored here.
void StorageResourceComponent::CalculateStealableAmount(float, float resourceRatioStorage) {
    OfferAsLoot(resourceRatioStorage);
}

void StorageResourceComponent::PopulateFromTransferObject(const BuildingResourceTO& to, bool) {
    resourceAmount = to.resource.OrDefault().amount;
}

void StorageResourceComponent::PopulateToTransferObject(BuildingResourceTO& to) const {
    to.resource = Cost(resourceAmount, type).ToResourceTransferObject();
}

}  // namespace bramble
