#pragma once

#include "world/TilePosition.h"

namespace bramble {

/// A component that takes the direction in which its troop was deployed.
class IDirectionalEntityComponent {
public:
    virtual void SetDirection(TilePosition direction) = 0;

protected:
    ~IDirectionalEntityComponent() = default;
};

}  // namespace bramble
