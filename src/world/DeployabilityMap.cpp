/*
 * Works out on which tiles troops may be dropped. Resize lays out the grids,
 * GenerateDeployabilityMap fills them from the walk cost map, and SetDeployableAreas then narrows
 * the trigger grid to zones. Generating opens that whole grid again, so zones must be set after
 * it. A tile is open only if both the distance check and the trigger grid allow it.
 */
#include "world/DeployabilityMap.h"

#include "foundation/Rounding.h"
#include "world/EntityLists.h"
#include "world/pathing/WalkCostMap.h"

namespace bramble {
namespace {

constexpr int unmeasured = -1;

// Traps and hidden buildings must not give themselves away by closing the ground around them.
bool IsVisiblyOccupied(const WalkCostNode& node) {
    const TileEntity* entity = node.containedEntity;
    return entity && entity->entityType != EntityType_Trap && !entity->IsInvisibleInBattle();
}

int TilesToNearest(WalkCostNode* node, EntityType kind, int boundary) {
    if (!node) return unmeasured;
    // Holds for either kind: a visible wall on the tile also gives 0 as the distance to a
    // building.
    if (IsVisiblyOccupied(*node)) return 0;

    // Far from the boundary the straight line is answer enough, and saves building a route.
    const float direct = node->GetDirectDistanceToTarget(kind);
    // With a boundary of 4 the limit is 6: a direct distance of 6.2 returns 7, while 5.5 goes on
    // to the route and returns its length.
    if (direct > static_cast<float>(boundary) * 1.5f) return CeilToInt(direct);
    const NodeRoute route = node->GetNodeRoute(kind, kind, kind);
    return route.empty() ? unmeasured : static_cast<int>(route.size());
}

// The boundary itself is too close: with 3, a distance of 3 closes the tile and 4 does not.
// Unmeasured is -1 and would pass as close, so it is ruled out first.
bool IsTooClose(int distance, int boundary) { return distance != unmeasured && distance <= boundary; }

}  // namespace

void DeployabilityMap::Resize(int newSizeX, int newSizeY) {
    // Negative sizes become 0 before IndexOf casts them to an unsigned type.
    sizeX = std::max(newSizeX, 0);
    sizeY = std::max(newSizeY, 0);
    // The index just past the last tile equals the tile count: 4 by 3 gives 4 * 3 + 0 = 12.
    const std::size_t tileCount = IndexOf(sizeX, 0);
    map.assign(tileCount, false);
    triggerMap.assign(tileCount, false);
    buildingDistanceMap.assign(tileCount, 0);
}

void DeployabilityMap::GenerateDeployabilityMap(WalkCostMap& walkmap, int wallBoundary, int buildingBoundary) {
    ForEachTile({}, {sizeX, sizeY}, [&](TilePosition tile) {
        // The border is measured too, although it is always open: its routes draw from the battle generator.
        WalkCostNode* node = walkmap.GetNodeAtPos(tile);
        // Walls are measured before buildings; since routes draw from the battle generator,
        // swapping the two calls could change later draws.
        const int toWall = TilesToNearest(node, EntityType_Wall, wallBoundary);
        const int toBuilding = TilesToNearest(node, EntityType_AnyBuilding, buildingBoundary);
        const bool onBorder = tile.x == 0 || tile.y == 0 || tile.x == sizeX - 1 || tile.y == sizeY - 1;

        const std::size_t index = IndexOf(tile.x, tile.y);
        buildingDistanceMap[index] = toBuilding;
        map[index] = onBorder || !(IsTooClose(toBuilding, buildingBoundary) || IsTooClose(toWall, wallBoundary));
        triggerMap[index] = true;
    });
}

void DeployabilityMap::SetDeployableAreas(const std::vector<TileArea>& areas) {
    canDeployInOuterArea = false;
    ForEachTile({}, {sizeX, sizeY}, [&](TilePosition tile) {
        const Vector2 point = tile.ToVector2();
        // With an empty list no tile matches, so the whole grid is closed.
        triggerMap[IndexOf(tile.x, tile.y)] = std::any_of(areas.begin(), areas.end(), [point](const TileArea& area) {
            return point.x >= area.x && point.x < area.x + area.width && point.y >= area.y &&
                   point.y < area.y + area.height;
        });
    });
}

bool DeployabilityMap::CanDeployAtPoint(int x, int y) const {
    // The bounds check must come first: with sizeY 10, the outside point (0, 12) would otherwise
    // read index 12, which is tile (1, 2).
    return Contains(x, y) && map[IndexOf(x, y)] && triggerMap[IndexOf(x, y)];
}

int DeployabilityMap::DistanceFromBuildingAtPoint(TilePosition tile) const {
    return Contains(tile.x, tile.y) ? buildingDistanceMap[IndexOf(tile.x, tile.y)] : unmeasured;
}

}  // namespace bramble
