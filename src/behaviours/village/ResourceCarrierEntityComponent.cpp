/*
 * Walks a figure to a spot by its end point and removes it there, or at once when it has no
 * target.
 */
#include "behaviours/village/ResourceCarrierEntityComponent.h"

#include "behaviours/village/VillageSupport.h"

namespace bramble {

void ResourceCarrierEntityComponent::SetEndPoint(TileEntity* endPoint) { currentTarget = endPoint; }

void ResourceCarrierEntityComponent::Init() {
    // The base must run first: it sets `speed`, which `CalcTargetPos` uses through `SetVelocity`.
    CanvasUnitEntityComponent::Init();
    parent->SetState(TileEntityState_Walking);
    if (currentTarget) CalcTargetPos(*currentTarget);
}

void ResourceCarrierEntityComponent::CalcTargetPos(const ITileEntityTarget& target) {
    const Vector2 door = (target.GetTilePos() + TilePosition(2, 1)).ToVector2();
    // Up to half a tile from the door, on the carrier's side or beyond it, so carriers do not
    // share one exact spot.
    targetPos =
        door + (parent->GetFullTilePositionForCentre() - door).Normalized() * VillageRandom().Range(-0.5f, 0.5f);
    SetVelocity();
}

void ResourceCarrierEntityComponent::DoUpdate(float timeDelta) {
    if (parent->state != TileEntityState_Walking) {
        // A carrier that is no longer walking is removed too, after a tenth of a second in total.
        timeAtBuilding += timeDelta;
        if (timeAtBuilding > 0.1f) DoDelivery();
        return;
    }
    const float sqrDistance = (targetPos - parent->GetFullTilePosition()).SqrMagnitude();
    if (!currentTarget || sqrDistance <= 0.5f) {
        DoDelivery();
    } else if (sqrDistance <= 5) {
        WakeIfClanHall(GetTargetEntity());
    }
}

void ResourceCarrierEntityComponent::DoDelivery() { parent->SelfDestruct(false); }

}  // namespace bramble
