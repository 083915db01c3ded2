/*
 * Helpers for walkers that decide each step afresh instead of following a route. WalkOverWalls
 * filters the neighbouring tiles through Classify, takes the one nearest to the target and turns
 * it into a velocity through Heading. The target search draws a random limit and scans the
 * opposing side within it. Nothing is stored here: the caller keeps the previous tile and passes
 * it in.
 */
#include "behaviours/movement/Steering.h"

#include "behaviours/BehaviourSupport.h"
#include "world/pathing/WalkCostNode.h"

namespace bramble {

namespace Steering {
namespace {

// The limit shrinks to the distance of the best find. From 100, an opponent at 9 lowers it to 9
// and one at 3 to 3, which is below kCloseEnough and ends the scan. A limit that starts below 4
// finds nothing.
template <typename Wanted>
TileEntity* FindNearOpponent(const TileEntity& seeker, float limit, Wanted wanted) {
    TileEntity* found = nullptr;
    for (TileEntity* opponent : seeker.parentTileMap->getAllEntitiesByOwnerType(seeker.GetOppositeOwner())) {
        if (limit < kCloseEnough) break;
        if (!opponent->IsTargetableEntityType() || !wanted(opponent->entityType)) continue;
        const float distance = TileMap::GetRoughDistance(&seeker, opponent);
        if (distance < limit) {
            found = opponent;
            limit = distance;
        }
    }
    return found;
}

}  // namespace

Vector2 Heading(const TileEntity& walker, std::optional<TilePosition> tile, Vector2 aim) {
    if (tile) {
        const TileMap& map = *walker.parentTileMap;
        // Clamping comes first because the node is used without a null check.
        const WalkCostNode* node = map.GetNodeAtPosition(ClampToGrid(map, *tile));
        aim = node->tilePos.ToVector2() + node->tileOffset;
    }
    return (aim - walker.GetFullTilePositionForCentre()).Normalized();
}

BlockType Classify(const TileMap& map, TilePosition tile) {
    if (!map.IsPositionBlocked(tile)) return BlockType::not_blocked;
    return map.IsDefensiveEntityOfTypeAtPosition(EntityType_Wall, tile) ? BlockType::wall : BlockType::blocked;
}

void WalkOverWalls(TileEntity& walker, const TileEntity* target, TilePosition& prevTile) {
    if (!target) {
        walker.SetVelocity({});
        walker.SetState(TileEntityState_Idle);
        return;
    }
    const TileMap& map = *walker.parentTileMap;
    const TilePosition here = walker.tilePos;
    const Vector2 aim = target->GetPositionForTargetting();
    const auto next = NearestNeighbour(here, aim, [&](TilePosition tile) {
        if (tile == prevTile) return false;
        const BlockType block = Classify(map, tile);
        // Looks one tile further in the same direction: from (4, 4), a wall at (5, 4) may be
        // crossed if (6, 4) is free.
        if (block == BlockType::wall) return Classify(map, tile + (tile - here)) == BlockType::not_blocked;
        return block == BlockType::not_blocked;
    });
    // Barring the tile just left stops the walker from stepping to and fro between two tiles. With
    // no allowed neighbour it heads straight for the target and the old bar stays.
    if (next) prevTile = here;
    walker.SetVelocity(Heading(walker, next, aim) * walker.Parameters->moveTilePerSec());
    walker.SetState(TileEntityState_Walking);
}

bool IsWithinReach(const TileEntity& walker, Vector2 from, Vector2 to) {
    return DistanceUtils::IsInRange(from, walker.Parameters->attackRangeTiles() + 1.0f, to);
}

// The limit is the square of the drawn radius: 5 gives 25, while 0 and 1 stay below kCloseEnough
// and make the search come up empty.
float DrawSearchLimit() {
    const int radius = BattleRandom().Range(0, 20);
    return static_cast<float>(radius * radius);
}

TileEntity* FindTargetWithinRandomRadius(const TileEntity& seeker, EntityType preferred) {
    // Both passes share one draw, so the fallback looks no further than the first pass did.
    const float limit = DrawSearchLimit();
    TileEntity* found = FindNearOpponent(seeker, limit, [preferred](EntityType type) { return type == preferred; });
    return found ? found : FindNearOpponent(seeker, limit, [](EntityType type) { return type != EntityType_Wall; });
}

}  // namespace Steering

}  // namespace bramble
