/*
 * Takes a trap from watching to firing: a trigger check on each update, then a delay, then one
 * effect. hasTriggered is set as the delay starts and is never cleared here, so a component fires
 * at most once.
 */
#include "behaviours/defence/TrapEntityComponent.h"

#include <algorithm>

#include "behaviours/BehaviourSupport.h"
#include "behaviours/defence/ProjectileTurretTileEntityComponent.h"
#include "config/EntityTemplate.h"

namespace bramble {

// In friendly mode the trap neither checks nor fires.
void TrapEntityComponent::Init() { shouldUpdate = !parent->World()->IsFriendlyMode(); }

void TrapEntityComponent::Update(float timeDelta) {
    if (!shouldUpdate) return;
    if (preparingToFire) {
        fireTimer -= timeDelta;
        if (fireTimer > 0) return;
        // Cleared before the effect, so that later updates don't repeat it.
        preparingToFire = false;
        DoTrapEffect();
    } else if (parent->trapChargesAvailable > 0 && !hasTriggered &&
               parent->state != TileEntityState_Underconstruction) {
        DoTriggerCheck();
    }
}

void TrapEntityComponent::DoTriggerCheck() {
    const float range = parent->Template()->attackRangeTiles();
    const Vector2 centre = parent->GetFullTilePositionForCentre();
    // With no range the search covers the trap's own tile only, and whoever stands there sets it off.
    const auto setsItOff = [&](const TileEntity* opponent) {
        return range == 0 ||
               SqrDistanceToFootprint(centre, opponent->tilePos.ToVector2(), opponent->tileSize) <= range * range;
    };
    if (std::ranges::any_of(parent->parentTileMap->GetPotentialTargetsForEntityWithRange(parent, range), setsItOff))
        StartTrapTimer();
}

void TrapEntityComponent::StartTrapTimer() {
    hasTriggered = true;
    preparingToFire = true;
    // The attack interval serves as the delay between priming and firing.
    fireTimer = parent->Parameters->secondsPerAttack();
    parent->OnTrapPrimed();
}

void TrapEntityComponent::DoTrapEffect() {
    if (turretComponent) {
        // The turret searches only now, so the shot goes to a target found at firing time, not
        // necessarily to the one who set the trap off.
        turretComponent->FindAndAttackTarget();
    } else {
        parent->DoDamageToArea();
    }
    parent->OnTrapFired();
}

}  // namespace bramble
