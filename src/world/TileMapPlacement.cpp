/*
 * Decides whether a tile can be built on, walked on or used for deployment. Building checks run
 * tile by tile over an entity's whole footprint, and one bad tile is enough to refuse. They
 * combine the owner's rule for open ground with a look at what already stands there. Walking
 * checks use the walk-cost map, where a cost above that of an empty tile means blocked, and
 * deployment checks use the deployability map.
 */
#include "config/TroopTemplate.h"
#include "proto/content/GlobalSettings.pb.h"
#include "world/EntityLists.h"
#include "world/GameWorld.h"
#include "world/pathing/WalkCostMap.h"

namespace bramble {

// Testing the first and last tile is enough on a rectangular map. The last is start plus size
// minus one: x 5 with width 3 ends at 7.
bool TileMap::isTileBoundWithinBounds(int x, int y, int width, int height) const {
    return IsTileWithinBounds(x, y) &&
           DoesPositionExist(TilePosition(x, y) + TilePosition(width, height) - TilePosition(1, 1));
}

TileEntity* TileMap::GetEntityTypeAtPosition(OwnerType owner, TilePosition pos, EntityType type) const {
    const TileContainer* container = GetTileContainerAtPosition(owner, pos);
    if (!container) return nullptr;
    return FirstWhere(container->entities, [type](const TileEntity* entity) { return entity->entityType == type; });
}

TileEntity* TileMap::GetBuilding(const TileContainer* container) {
    if (!container) return nullptr;
    // Relies on the enum listing the building types before EntityType_Unit.
    return FirstWhere(container->entities,
                      [](const TileEntity* entity) { return entity->entityType < EntityType_Unit; });
}

bool TileMap::IsPositionBlocked(TilePosition pos) const {
    // Positions off the map are reported as not blocked, and the first test keeps them from the
    // cost lookup.
    return DoesPositionExist(pos) && walkMap->GetTraversalCost(pos) > Settings().emptyTileWalkCost;
}

bool TileMap::IsEntityFlying(const TileEntity* entity) {
    return entity->AsTroopTemplate() && entity->AsTroopTemplate()->isFlying();
}

int TileMap::GetPathfindingValueForEntity(const TileEntity* entity, TilePosition pos) const {
    const bool ignoresBuildings = entity->entityType == EntityType_Trap ||
                                  entity->entityType == EntityType_Projectile || entity->owner == Owner_Defence ||
                                  entity->canJump || entity->IsInvisibleInBattle();
    return ignoresBuildings ? Settings().emptyTileWalkCost : walkMap->GetTraversalCost(pos);
}

bool TileMap::IsPositionWalkableByEntity(const TileEntity* entity, TilePosition pos) const {
    // Flying troops and a running restore ignore cost, but every tile must still exist.
    const bool costMatters = !IsEntityFlying(entity) && !doingEditModeRestore;
    return EveryTile(pos, entity->tileSize, [&](TilePosition tile) {
        return DoesPositionExist(tile) &&
               (!costMatters || GetPathfindingValueForEntity(entity, tile) <= Settings().emptyTileWalkCost);
    });
}

bool TileMap::IsBattleOrReplay() const { return !ownerWorld->IsFriendlyMode(); }

// The outermost ring is kept free, so that an attacker always has somewhere to land.
bool TileMap::IsOpenForBuilding(OwnerType owner, TilePosition tile) const {
    if (owner == Owner_Offence) return IsPositionDeployable(tile);
    // On a map 40 tiles wide, x may run from 1 to 38. Attackers are held to the deployable tiles
    // instead and return above.
    return tile.x > 0 && tile.y > 0 && tile.x < size.x - 1 && tile.y < size.y - 1;
}

bool TileMap::IsTileClearForBuilding(const TileEntity* entity, TilePosition tile,
                                     const EntityList* ignoredTiles) const {
    if (!IsOpenForBuilding(entity->owner, tile)) return false;
    if (!entity->TakesUpSpace()) return true;
    const TileEntity* building = GetBuilding(GetTileContainerAtPosition(entity->owner, tile));
    if (!building) return true;
    // A list replaces the usual exemption for the entity itself: to overlap its own old tiles, the
    // entity must then be in the list.
    return ignoredTiles ? Holds(*ignoredTiles, building) : building == entity;
}

bool TileMap::CanPlaceBuildingAtPosition(const TileEntity* entity, TilePosition tile,
                                         const EntityList* ignoredTiles) const {
    return EveryTile(tile, entity->tileSize,
                     [&](TilePosition cell) { return IsTileClearForBuilding(entity, cell, ignoredTiles); });
}

bool TileMap::CanPlaceEntityTypeAtPosition(const EntityTemplate* entityTemplate, OwnerType owner,
                                           TilePosition tile) const {
    // There is only a template here and no entity yet, so any building on a tile refuses it, with
    // no exemption for itself.
    return EveryTile(tile, {entityTemplate->tileWidth(), entityTemplate->tileHeight()}, [&](TilePosition cell) {
        return IsOpenForBuilding(owner, cell) && !GetBuilding(GetTileContainerAtPosition(owner, cell));
    });
}

bool TileMap::CanDeployAtTilePosition(TilePosition tile, bool isSpell) const {
    // Spells may land on any tile of the map. Beyond its edge, spells and troops alike need the
    // outer area to be open.
    if (DoesPositionExist(tile)) return isSpell || IsPositionDeployable(tile);
    return deployabilityMap.canDeployInOuterArea && IsTileInOuterDeployableArea(tile.x, tile.y);
}

bool TileMap::IsTileInOuterDeployableArea(int x, int y) const {
    // Held as a signed 64-bit value so that -edge is truly negative and size plus edge cannot
    // overflow. With edge 2 and size 40, x may run from -2 to 41, but tiles on the map itself are
    // excluded.
    const std::int64_t edge = Settings().tileMapDeployableEdgeSize;
    return !IsTileWithinBounds(x, y) && x >= -edge && y >= -edge && x < size.x + edge && y < size.y + edge;
}

void TileMap::SetTroopDeployableAreas(const std::vector<TileArea>& areas) {
    // The areas are set before the event goes out, so listeners receive the new map.
    deployabilityMap.SetDeployableAreas(areas);
    onDeployMapGenerated.Raise(this, deployabilityMap);
}

}  // namespace bramble
