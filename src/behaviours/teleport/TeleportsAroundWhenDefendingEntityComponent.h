#pragma once

#include "behaviours/teleport/TeleportsAroundBaseEntityComponent.h"

namespace bramble {

/// Goes for the nearest attacking unit and lets it know who is hitting it.
class TeleportsAroundWhenDefendingEntityComponent : public TeleportsAroundBaseEntityComponent {
protected:
    TileEntity* FindTarget() override { return FindClosestUnit(); }
    Vector2 GetTargetTeleportPosition(const TileEntity& target, TeleportToSide sideToTeleport) override;
    void DoSomethingAtTarget(float) override { AttackTarget(); }
    void AttackTarget() override;
};

}  // namespace bramble
