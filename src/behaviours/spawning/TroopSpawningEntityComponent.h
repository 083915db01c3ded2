#pragma once

#include <string>

#include "world/TileEntityComponent.h"

namespace bramble {

class TroopTemplate;

/// A troop generator placed by level design: once switched on, it keeps up to `SpawnCap` troops alive.
class TroopSpawningEntityComponent : public TileEntityComponent {
public:
    void Init() override;
    void Update(float timeDelta) override;
    void SetActive(bool isActive) override;

    float SpawnDelay = 1;
    int SpawnCap = 10;
    std::string SpawnedUnitId = "TRP_swordsman_1";
    OwnerType SpawnedUnitOwner = Owner_Offence;

private:
    TileEntity* SpawnTroop();
    TileEntityPtr GetSpawnedPatrollerEntity(const TroopTemplate& troop) const;
    void TroopWasDestroyed(TileEntity& troop);

    bool active = false;
    float timeSinceSpawn = 0;
    int troopsAlive = 0;
};

}  // namespace bramble
