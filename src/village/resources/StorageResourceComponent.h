/*
 * Holds a resource as a running number that is added to, cleared and read directly, without
 * reference to time.
 */
#pragma once

#include "village/resources/ResourceComponent.h"

namespace bramble {

class StorageResourceComponent : public ResourceComponent {
public:
    explicit StorageResourceComponent(int cap) : resourceCap(cap) {}

    using ResourceComponent::IsStorage;
    // This override would hide the inherited overload that takes a resource type; the using
    // declaration keeps both callable.
    bool IsStorage() const override { return true; }

    int GetResourceAmount() const override { return resourceAmount; }
    int GetResourceAvailableToSpend() const override { return resourceAmount; }
    // A cap of 1000 with 900 held leaves 100. Nothing is clamped, so callers must not add more
    // than this.
    int GetAvailableStorageSpace() const override { return resourceCap - resourceAmount; }
    int GetResourceCap() const override { return resourceCap; }
    // Unbounded: the tile map decides how much each storage takes.
    void AddResource(int amount) override { resourceAmount += amount; }
    void ClearResource() override { resourceAmount = 0; }

    void CalculateStealableAmount(float resourceRatioMine, float resourceRatioStorage) override;
    void PopulateFromTransferObject(const BuildingResourceTO& to, bool snapshot) override;
    void PopulateToTransferObject(BuildingResourceTO& to) const override;

private:
    int resourceCap;
    int resourceAmount = 0;
};

}  // namespace bramble
