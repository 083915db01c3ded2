#pragma once

#include <limits>
#include <string>
#include <utility>

#include "behaviours/attack/AttackTileEntityComponent.h"

namespace bramble {

class TroopTemplate;

/// The attack of a ranged troop: each hit launches a projectile, or throws a small troop.
class ProjectileUnitAttackTileEntityComponent : public AttackTileEntityComponent {
public:
    explicit ProjectileUnitAttackTileEntityComponent(std::string projectileId = {})
        : projectile(std::move(projectileId)) {}

    void Init() override;

    /// A projectile id, or a troop id when the shooter is tagged `projectileIsTroop`.
    std::string projectile;

protected:
    void DoAttack() override;

private:
    void SpawnProjectile();
    void ThrowTroop();

    const TroopTemplate* temp = nullptr;
    bool hasLimitedProjectiles = false;
    int projectilesLeft = std::numeric_limits<int>::max();
};

}  // namespace bramble
