#pragma once

#include "behaviours/teleport/TeleportsAroundBaseEntityComponent.h"

namespace bramble {

/// Goes for the nearest defending unit, else the nearest building, and lands on the side that faces it.
class TeleportsAroundWhenAttackingEntityComponent : public TeleportsAroundBaseEntityComponent {
protected:
    TileEntity* FindTarget() override;
    TeleportToSide GetSideOfTargetToTeleportTo(const TileEntity* target) override;
    Vector2 GetTargetTeleportPosition(const TileEntity& target, TeleportToSide sideToTeleport) override;
    void DoSomethingAtTarget(float) override { AttackTarget(); }

private:
    TileEntity* FindClosestTarget() const;
};

}  // namespace bramble
