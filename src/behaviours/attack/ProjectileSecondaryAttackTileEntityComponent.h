#pragma once

#include "world/TileEntityComponent.h"

namespace bramble {

class PathSelectorTileEntityComponent;
class ProjectileTemplate;
class TroopTemplate;

/// A second weapon with a few shots: the first goes to the troop's next target, the others scatter around it.
class ProjectileSecondaryAttackTileEntityComponent : public TileEntityComponent {
public:
    /// The weapon is the same in every world mode.
    explicit ProjectileSecondaryAttackTileEntityComponent(TileWorldMode = {}) {}

    void Init() override;
    void Update(float timeDelta) override;

private:
    void checkForTarget();
    void UpdateTarget();
    TileEntity* ChooseNearbyTarget() const;
    void checkForStartAttacking();
    void spawnProjectile();

    int _currentProjectileNumber = 0;
    float _timeUntilNextAttack = 0;
    PathSelectorTileEntityComponent* _pathSelectorComponent = nullptr;
    TileEntity* _primaryTarget = nullptr;
    TileEntity* _target = nullptr;
    const ProjectileTemplate* _projectileTemplate = nullptr;
    const TroopTemplate* _parentTroopTemplate = nullptr;
};

}  // namespace bramble
