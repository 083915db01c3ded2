#pragma once

#include "world/WorldFwd.h"

namespace bramble {

// Grows a selection of walls along the straight runs that leave its first wall, up to the next crossing each time.
class MultiSelector {
public:
    explicit MultiSelector(GameWorld& world) : world(world) {}

    bool HasNext(const EntityList& currentSelection);
    // The walls to add.
    EntityList Next(const EntityList& currentSelection);

private:
    bool CanSelectWallInDirection(int x, int y) const;
    void SelectWallInDirection(int x, int y);
    TileEntity* WallAt(int x, int y) const;

    GameWorld& world;
    EntityList selection;
    EntityList addedSelection;
};

}  // namespace bramble
