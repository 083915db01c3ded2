#pragma once

#include "foundation/DateTime.h"
#include "village/resources/ResourceComponent.h"

namespace bramble {

// A mine. Its content is never stored as a number, only as the moment from which it has been filling.
class GatherResourceComponent : public ResourceComponent {
public:
    GatherResourceComponent(DateTime gatherTime, float rate, int cap)
        : lastGatherTime(gatherTime), resourceCap(cap), resourcePerSecond(rate) {}

    bool IsMine() const override { return true; }
    int GetResourceAmount() const override;
    int GetResourceAmountForTime(DateTime time) const;
    int GetResourceCap() const override { return resourceCap; }
    float GetResourcePerSecond() const { return resourcePerSecond; }
    // The village's storages can take no more of this resource.
    bool IsResourceFull() const;

    bool CanGather() const override;
    // Empties the mine into the storages and returns what it held; what does not fit is lost.
    int Gather() override;
    void AddResource(int amount) override;
    void CalculateLastGatherTimeFromSnapshot(int snapshotAmount);

    void CalculateStealableAmount(float resourceRatioMine, float resourceRatioStorage) override;
    void PopulateFromTransferObject(const BuildingResourceTO& to, bool snapshot) override;
    void PopulateToTransferObject(BuildingResourceTO& to) const override;

    DateTime lastGatherTime;

private:
    int resourceCap;
    float resourcePerSecond;
    int snapshottedAmount = 0;
    bool useSnapshot = false;
};

}  // namespace bramble
