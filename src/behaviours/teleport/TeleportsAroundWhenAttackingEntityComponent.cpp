/*
 * Picks what an attacking teleporter goes for and where it lands: a unit if FindClosestUnit has
 * one, else the closest valid opponent, then the side facing the teleporter, then a point drawn
 * along that side of the footprint.
 */
#include "behaviours/teleport/TeleportsAroundWhenAttackingEntityComponent.h"

#include <algorithm>
#include <cmath>

#include "behaviours/BehaviourSupport.h"

namespace bramble {

TileEntity* TeleportsAroundWhenAttackingEntityComponent::FindTarget() {
    TileEntity* unit = FindClosestUnit();
    // A unit wins here even when a building stands nearer, because the second search runs on null
    // alone.
    return unit ? unit : FindClosestTarget();
}

TileEntity* TeleportsAroundWhenAttackingEntityComponent::FindClosestTarget() const {
    const EntityList targets = FilterToValidTargets(parent->parentTileMap->GetAllOpponentsToEntity(parent));
    const Vector2 centre = parent->GetFullTilePositionForCentre();
    const auto closest = std::ranges::min_element(targets, {}, [centre](const TileEntity* target) {
        return SqrDistance(target->GetFullTilePositionForCentre(), centre);
    });
    // Squared distances sort like real ones, so no root is needed. An empty list yields end(),
    // which becomes null here.
    return closest == targets.end() ? nullptr : *closest;
}

TeleportToSide TeleportsAroundWhenAttackingEntityComponent::GetSideOfTargetToTeleportTo(const TileEntity* target) {
    // Without a target there is no direction to measure, so the base class decides.
    if (!target) return TeleportsAroundBaseEntityComponent::GetSideOfTargetToTeleportTo(target);
    const Vector2 toTarget = target->GetFullTilePositionForCentre() - parent->GetFullTilePositionForCentre();
    // The longer axis decides and a tie goes to x. An offset of (3, -2) means the target lies
    // towards greater x, so its Left side faces the teleporter.
    if (std::abs(toTarget.x) >= std::abs(toTarget.y))
        return toTarget.x >= 0 ? TeleportToSide::Left : TeleportToSide::Right;
    // Bellow is the edge at the corner's own y, so it faces a teleporter standing at smaller y.
    return toTarget.y >= 0 ? TeleportToSide::Bellow : TeleportToSide::Above;
}

Vector2 TeleportsAroundWhenAttackingEntityComponent::GetTargetTeleportPosition(const TileEntity& target,
                                                                               TeleportToSide sideToTeleport) {
    const Vector2 corner = target.GetFullTilePosition();
    const Vector2 size = target.tileSize.ToVector2();
    // A side one tile long uses its corner and makes no DrawAlong call.
    const float alongX = target.tileSize.x > 1 ? DrawAlong(target.tileSize.x) : 0.0f;
    const float alongY = target.tileSize.y > 1 ? DrawAlong(target.tileSize.y) : 0.0f;
    switch (sideToTeleport) {
        // A 3x3 target with its corner at (10, 10) gives y = 13 here, with x starting from 10.
        case TeleportToSide::Above: return corner + Vector2{alongX, size.y};
        case TeleportToSide::Right: return corner + Vector2{size.x, alongY};
        case TeleportToSide::Bellow: return corner + Vector2{alongX, 0};
        case TeleportToSide::Left: return corner + Vector2{0, alongY};
    }
    return corner;
}

}  // namespace bramble
