/*
 * Picks a target for a turret, fires at it on a timer and drops it when it becomes invalid or is
 * out of the range band. The invalidated flag links the parts: movement on a watched tile or a
 * dropped target sets it, and FindTarget clears it. Update fires before it searches, so a target
 * it finds is first shot at in a later update, while FindAndAttackTarget searches first and can
 * fire in the same call. Distances are compared as squares throughout.
 */
#include "behaviours/defence/ProjectileTurretTileEntityComponent.h"

#include "behaviours/BehaviourSupport.h"
#include "behaviours/defence/TileWatch.h"
#include "config/GameConfig.h"
#include "config/ProjectileTemplate.h"
#include "world/parameters/BuildingEntityParameters.h"

namespace bramble {

namespace {

// Below this the building is frozen.
constexpr float kShortestStep = 1e-6f;

// The footprint is laid out from the target's centre, not its corner. Ranges are balanced around that.
float SqrDistanceTo(const TileEntity& turret, const TileEntity& target) {
    return SqrDistanceToFootprint(turret.GetFullTilePositionForCentre(), target.GetFullTilePositionForCentre(),
                                  target.tileSize);
}

}  // namespace

const ITileEntityTarget* ProjectileTurretTileEntityComponent::CurrentTarget() const { return currentTarget; }

void ProjectileTurretTileEntityComponent::Init() {
    attackRadius = secondaryRange ? parent->Parameters->secondarySplashTiles() : parent->Parameters->attackRangeTiles();
    sqrRange = attackRadius * attackRadius;
    const float minRange = parent->Parameters->minAttackRangeTiles();
    // Both limits count as inside: with ranges 2 and 7, squared distances from 4 to 49 are
    // accepted.
    sqrMinRange = minRange * minRange;
    // In friendly mode the turret makes no search until something moves onto a watched tile.
    invalidated = !parent->World()->IsFriendlyMode();
    timeToAttack = 0;
    WatchTilesAround(*this, attackRadius, [this] { OnMovementWithinRadius(); });
}

void ProjectileTurretTileEntityComponent::Update(float timeDelta) {
    if (!autonomous || timeDelta < kShortestStep || parent->state == TileEntityState_Underconstruction) return;
    // Runs down without a target too, so a turret that has been idle long enough can fire as soon
    // as it has one.
    if (timeToAttack > 0) timeToAttack -= timeDelta;
    AttackCurrentTarget();
    if (!currentTarget && invalidated) FindTarget();
}

void ProjectileTurretTileEntityComponent::FindAndAttackTarget() {
    FindTarget();
    AttackCurrentTarget();
}

// The range is tested only when the turret is ready to fire, but an invalid target is dropped at
// once. A turret that is not autonomous never counts timeToAttack down, so after a shot with a
// delay above zero only Init makes it ready again.
void ProjectileTurretTileEntityComponent::AttackCurrentTarget() {
    if (!currentTarget) return;
    if (currentTarget->IsValidTarget()) {
        if (timeToAttack > 0) return;
        if (IsTargetInRange()) {
            timeToAttack = parent->Parameters->secondsPerAttack();
            SpawnProjectile();
            if (!parent->Template()->HasTag(EntityTemplateTags::alwaysRetargetAfterAttack)) return;
        }
    }
    CancelCurrentTarget();
}

void ProjectileTurretTileEntityComponent::CancelCurrentTarget() {
    parent->SetState(TileEntityState_Idle);
    // Lets Update search again in the same tick.
    invalidated = true;
    currentTarget = nullptr;
}

void ProjectileTurretTileEntityComponent::FindTarget() {
    EntityList candidates = parent->parentTileMap->GetPotentialTargetsForEntityWithRange(parent, attackRadius);
    std::erase_if(candidates, [](const TileEntity* candidate) { return !candidate->IsValidTarget(); });
    currentTarget = nullptr;
    invalidated = false;

    if (!candidates.empty() && parent->Template()->HasTag(EntityTemplateTags::targetRandomTargetOnRange)) {
        // No range test: a choice outside the band is dropped at the next shot, and the turret draws again.
        currentTarget = candidates[DrawIndex(candidates.size(), BattleRandomGenerator::ForRandomTargets())];
        return;
    }
    // Starting at the range limit makes best serve as the outer bound too. Among equal distances
    // the later candidate wins.
    float best = sqrRange;
    for (TileEntity* candidate : candidates) {
        const float distance = SqrDistanceTo(*parent, *candidate);
        if (distance >= sqrMinRange && distance <= best) {
            currentTarget = candidate;
            best = distance;
        }
    }
}

bool ProjectileTurretTileEntityComponent::IsTargetInRange() const {
    const float distance = SqrDistanceTo(*parent, *currentTarget);
    return distance >= sqrMinRange && distance <= sqrRange;
}

void ProjectileTurretTileEntityComponent::SpawnProjectile() {
    const BuildingEntityParameters& building = *parent->BuildingParameters();
    // A radial range other than zero damages the opponents around the turret itself, whatever the
    // minimum range, and launches no projectile.
    if (const float radius = building.radialRange(); radius != 0) {
        DoRadialDamage(radius);
        parent->HandleMessage(TileEntityMessageType::Attack, currentTarget);
    } else if (const ProjectileTemplate* kind = parent->Config().getProjectileTemplate(building.projectileId(), true)) {
        Launch(*parent, kind->createEntity(parent->owner, parent, parent->Parameters.get()), currentTarget);
    }
}

void ProjectileTurretTileEntityComponent::DoRadialDamage(float radius) {
    for (TileEntity* opponent : OpponentsAround(*parent, radius)) parent->DoDamageToEntity(opponent);
}

}  // namespace bramble
