#pragma once

#include "behaviours/ITargetingEntity.h"
#include "world/TileEntityComponent.h"
#include "world/TilePosition.h"

namespace bramble {

/// A ram: runs along a row or column at the nearest building of its kind and hits whatever it runs into.
class StraightLinePrefEntityComponent : public TileEntityComponent, public ITargetingEntity {
public:
    void Init() override;
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;
    const ITileEntityTarget* CurrentTarget() const override;

    TileEntity* GetTargetEntity() const { return currentTarget; }

private:
    void FindTarget();
    TileEntity* FindNearestOfPreferredKind() const;
    void SetVelocity();
    void TrackDeviation(TileDirection step);
    bool IsTileValid(TilePosition tilePos) const;
    void OnBlocked(TilePosition tile);
    void DoAttack(TileEntity* victim);

    TileEntity* currentTarget = nullptr;
    TilePosition prevTile;
    float speed = 0;
    float sqrRange = 0;
    bool stuck = false;
    bool deviated = false;
    TileDirection currentDir = TileDirection::NotDefined;
};

}  // namespace bramble
