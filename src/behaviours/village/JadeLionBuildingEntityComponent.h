#pragma once

#include "world/TileEntityComponent.h"

namespace bramble {

/// A statue that, on rare days, comes to life a few seconds after its owner's village is shown.
class JadeLionBuildingEntityComponent : public TileEntityComponent {
public:
    void Init() override;
    void Update(float timeDelta) override;

    bool hasSpawned = false;

private:
    bool ShouldDoSpawn() const;
    void Spawn();

    /// Negative when the lion stays in.
    float spawnTimer = -1;
};

}  // namespace bramble
