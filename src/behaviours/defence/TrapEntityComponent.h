#pragma once

#include "world/TileEntityComponent.h"

namespace bramble {

class ProjectileTurretTileEntityComponent;

/// Lies in wait, primes when an opponent comes close and fires once a battle, spending one charge.
class TrapEntityComponent : public TileEntityComponent {
public:
    /// Without a turret the trap damages the area around itself.
    explicit TrapEntityComponent(ProjectileTurretTileEntityComponent* turret) : turretComponent(turret) {}

    void Init() override;
    void Update(float timeDelta) override;

    bool HasTriggered() const { return hasTriggered; }

private:
    void DoTriggerCheck();
    void StartTrapTimer();
    void DoTrapEffect();

    bool hasTriggered = false;
    bool preparingToFire = false;
    float fireTimer = 0;
    ProjectileTurretTileEntityComponent* turretComponent;
    bool shouldUpdate = false;
};

}  // namespace bramble
