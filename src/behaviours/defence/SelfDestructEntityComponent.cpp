/*
 * Waits for an opponent in range, then counts down and destroys its building. Movement on a
 * watched tile sets invalidated, the next update searches once, and a find starts a countdown that
 * goes on even if the opponent leaves.
 */
#include "behaviours/defence/SelfDestructEntityComponent.h"

#include <algorithm>

#include "behaviours/BehaviourSupport.h"
#include "behaviours/defence/TileWatch.h"

namespace bramble {

void SelfDestructEntityComponent::Init() {
    // Lets the first update search without waiting for movement.
    invalidated = true;
    WatchTilesAround(*this, attackRadius, [this] { OnMovementWithinRadius(); });
}

void SelfDestructEntityComponent::Update(float timeDelta) {
    if (parent->state == TileEntityState_Underconstruction) return;
    if (timeToSelfDestruct >= 0) {
        // Steps of 0.25 take 0.7 to 0.45, 0.2 and -0.05, so the third one destroys the building.
        timeToSelfDestruct -= timeDelta;
        if (timeToSelfDestruct <= 0) parent->SelfDestruct(true);
    } else if (invalidated) {
        FindTarget();
    }
}

void SelfDestructEntityComponent::FindTarget() {
    const auto inRange = [this](const TileEntity* opponent) {
        return SqrDistanceToFootprint(parent->GetFullTilePositionForCentre(), opponent->GetFullTilePositionForCentre(),
                                      opponent->tileSize) <= sqrRange;
    };
    if (std::ranges::any_of(parent->parentTileMap->GetPotentialTargetsForEntityWithRange(parent, attackRadius),
                            inRange)) {
        timeToSelfDestruct = SelfDestructDelay;
        parent->SetState(TileEntityState_Active);
    }
    // Cleared after a miss too, so the search is not repeated until something moves.
    invalidated = false;
}

}  // namespace bramble
