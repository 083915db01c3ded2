/*
 * Extends a wall selection from its first wall in four directions. HasNext and Next each copy the
 * caller's selection into a member that the helpers read, and Next returns only the new walls,
 * leaving the caller to merge them. WallAt needs a non-empty selection.
 */
#include "village/placement/MultiSelector.h"

#include "foundation/Containers.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr TilePosition kDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

bool MultiSelector::HasNext(const EntityList& currentSelection) {
    selection = currentSelection;
    if (selection.empty()) return false;
    for (const TilePosition direction : kDirections) {
        if (CanSelectWallInDirection(direction.x, direction.y)) return true;
    }
    return false;
}

EntityList MultiSelector::Next(const EntityList& currentSelection) {
    selection = currentSelection;
    addedSelection.clear();
    if (!selection.empty() && selection.front()->GetEntityType() == EntityType_Wall) {
        for (const TilePosition direction : kDirections) SelectWallInDirection(direction.x, direction.y);
    }
    return addedSelection;
}

bool MultiSelector::CanSelectWallInDirection(int x, int y) const {
    // The walk ends at the first gap, so walls beyond it are not reached.
    for (int k = 1; TileEntity* wall = WallAt(k * x, k * y); ++k) {
        if (!Contains(selection, wall)) return true;
    }
    return false;
}

// Selected walls count as crossings, which is what lets the next tap pass the crossing where this one stopped.
void MultiSelector::SelectWallInDirection(int x, int y) {
    bool afterCrossing = true;
    for (int k = 1; TileEntity* wall = WallAt(k * x, k * y); ++k) {
        if (Contains(selection, wall) || Contains(addedSelection, wall)) {
            afterCrossing = true;
            continue;
        }
        const bool crossing = WallAt(k * x + y, k * y + x) || WallAt(k * x - y, k * y - x);
        // Take walls at 1 to 5 with a side branch at 3. The first call adds 1 and 2 and stops
        // here; on the next, the selected 2 sets afterCrossing, so 3, 4 and 5 are added.
        if (crossing && !afterCrossing) return;
        addedSelection.push_back(wall);
        afterCrossing = crossing;
    }
}

// Relative to the first selected wall.
TileEntity* MultiSelector::WallAt(int x, int y) const {
    const TilePosition tile = selection.front()->GetTilePos() + TilePosition(x, y);
    return world.tilemap->GetEntityTypeAtPosition(Owner_Defence, tile, EntityType_Wall);
}

}  // namespace bramble
