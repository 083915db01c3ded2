/*
 * Places a defending teleporter beside its target and, after the base class attack, tells the
 * target which entity struck it.
 */
#include "behaviours/teleport/TeleportsAroundWhenDefendingEntityComponent.h"

#include "world/TileEntity.h"

namespace bramble {

Vector2 TeleportsAroundWhenDefendingEntityComponent::GetTargetTeleportPosition(const TileEntity& target,
                                                                               TeleportToSide sideToTeleport) {
    const TilePosition size = target.tileSize;
    // Above lands on the far y edge; the other sides all share the edge at the corner's x. A 2x2
    // target at (5, 5) gives y = 7 or x = 5.
    if (sideToTeleport == TeleportToSide::Above)
        return target.GetFullTilePosition() + Vector2{DrawAlong(size.x), static_cast<float>(size.y)};
    return target.GetFullTilePosition() + Vector2{0, DrawAlong(size.y)};
}

void TeleportsAroundWhenDefendingEntityComponent::AttackTarget() {
    TeleportsAroundBaseEntityComponent::AttackTarget();
    // The target is read after the base attack, so with none left no message is sent.
    if (TileEntity* target = GetTargetEntity())
        target->HandleMessage(TileEntityMessageType::AttackedByDefensiveUnit, parent);
}

}  // namespace bramble
