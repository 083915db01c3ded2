#pragma once

#include "world/TileEntityComponent.h"

namespace bramble {

/// A building that destroys itself shortly after an opponent comes within range.
class SelfDestructEntityComponent : public TileEntityComponent {
public:
    static constexpr float SelfDestructDelay = 0.7f;

    explicit SelfDestructEntityComponent(float range) : attackRadius(range), sqrRange(range * range) {}

    void Init() override;
    void Update(float timeDelta) override;

private:
    void OnMovementWithinRadius() { invalidated = true; }
    void FindTarget();

    float attackRadius;
    float sqrRange;
    bool invalidated = false;
    /// Negative until something has been seen.
    float timeToSelfDestruct = -1;
};

}  // namespace bramble
