#pragma once

#include <string>

#include "world/TileEntityComponent.h"
#include "world/TilePosition.h"

namespace bramble {

/// Lets a building's troops out as soon as a battle world is built, to patrol the corners of its footprint.
class SpawnTransportedTroopsImmediatelyComponent : public TileEntityComponent {
public:
    void Init() override;

    std::string GeneratePatrolScript();

private:
    static std::string WalkToPos(TilePosition pos);
    std::string WaitForRandonTime();

    /// Pauses alternate between resting and cheering.
    bool win = false;
};

}  // namespace bramble
