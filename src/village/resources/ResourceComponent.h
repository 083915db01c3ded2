#pragma once

#include "economy/ResourceTypes.h"
#include "foundation/Tracked.h"

namespace bramble {

class TileEntity;
struct BuildingResourceTO;

// What a building holds of one resource, and how much of it a raid has taken.
class ResourceComponent : public Tracked {
public:
    virtual ~ResourceComponent() = default;

    virtual int GetResourceAmount() const { return 0; }
    virtual int GetResourceAvailableToSpend() const { return 0; }
    virtual int GetAvailableStorageSpace() const { return 0; }
    virtual int GetResourceCap() const { return 0; }
    virtual bool CanGather() const { return false; }
    virtual int Gather() { return 0; }
    virtual bool IsStorage() const { return false; }
    bool IsStorage(ResourceTypes kind) const { return kind == type && IsStorage(); }
    virtual bool IsMine() const { return false; }
    virtual void AddResource(int /*amount*/) {}
    virtual void ClearResource() {}

    // A snapshot is a village shown as it was saved: a visit, a battle or a replay.
    virtual void PopulateFromTransferObject(const BuildingResourceTO& /*to*/, bool /*snapshot*/) {}
    virtual void PopulateToTransferObject(BuildingResourceTO& /*to*/) const {}

    virtual void StartPreBattle() {}
    virtual void CalculateStealableAmount(float resourceRatioMine, float resourceRatioStorage);
    int GetStealableQuantity() const { return stealableAmount; }
    // damage is one hit as a share of the building's full health.
    int StealForDamage(float damage);
    int StealRemainder();

    // In a battle these show the loot that is left.
    int GetResourceAmountForDisplay() const;
    int GetResourceCapForDisplay() const;

    // Both set by TileEntity::AddResourceComponent.
    ResourceTypes type = ResourceTypes::Solid;
    TileEntity* parentEntity = nullptr;

protected:
    void OfferAsLoot(float ratio);

private:
    int stealableAmount = 0;
    int battleCap = 1;
    int amountStolen = 0;
    float stealRounding = 0.0f;
    bool battleMode = false;
};

}  // namespace bramble
