#pragma once

#include "behaviours/ITargetingEntity.h"
#include "world/TileEntityComponent.h"

namespace bramble {

/// A ranged troop in varrow mode: stands still and shells the ground around its world's `sharedTargetPos`.
class RangedVarrowTileEntityComponent : public TileEntityComponent, public ITargetingEntity {
public:
    void Init() override;
    void Update(float timeDelta) override;
    const ITileEntityTarget* CurrentTarget() const override { return targetPos.Get(); }

    float TimeToAttack() const { return attackTime - timeSinceLastHit; }

private:
    void CalcTargetPos();
    void DoAttack();

    float attackTime = 0;
    float timeSinceLastHit = 0;
    Target targetPos;
};

}  // namespace bramble
