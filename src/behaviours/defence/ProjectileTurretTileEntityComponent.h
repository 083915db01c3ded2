#pragma once

#include "behaviours/ITargetingEntity.h"
#include "world/TileEntityComponent.h"

namespace bramble {

/// The weapon of a defensive building or a shooting trap. It searches only when something has moved onto a tile it
/// watches or it has just dropped a target, so an idle turret costs nothing.
class ProjectileTurretTileEntityComponent : public TileEntityComponent, public ITargetingEntity {
public:
    /// A turret that is not autonomous fires only through `FindAndAttackTarget`.
    ProjectileTurretTileEntityComponent(bool isAutonomous, bool useSecondaryRange)
        : secondaryRange(useSecondaryRange), autonomous(isAutonomous) {}

    void Init() override;
    void Update(float timeDelta) override;
    const ITileEntityTarget* CurrentTarget() const override;

    void FindAndAttackTarget();

    const bool secondaryRange;
    const bool autonomous;

private:
    void OnMovementWithinRadius() { invalidated = true; }
    void AttackCurrentTarget();
    void CancelCurrentTarget();
    void FindTarget();
    bool IsTargetInRange() const;
    void SpawnProjectile();
    void DoRadialDamage(float radius);

    TileEntity* currentTarget = nullptr;
    float attackRadius = 0;
    float timeToAttack = 0;
    float sqrRange = 0;
    float sqrMinRange = 0;
    bool invalidated = false;
};

}  // namespace bramble
