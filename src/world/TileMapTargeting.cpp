/*
 * Finds opponents, allies and buildings for an entity, by area, by nearness or along a straight
 * line. Area searches walk the tile containers of one owner's layer, or of both; those that must
 * list an entity once stamp it with a number drawn from the shared scanCount. Nearest searches for
 * a target or ally instead go round the owner's entity list from an entry point given by the
 * caller, which settles ties and early stops. Straight-line searches probe the grid's nodes
 * outwards from a position. The order of visiting is part of the result throughout, so changing a
 * loop can change who gets chosen.
 */
#include <cmath>

#include "foundation/Rounding.h"
#include "world/EntityLists.h"
#include "world/TileMap.h"
#include "world/pathing/WalkCostNode.h"

namespace bramble {
namespace {

/// A nearest search stops at a candidate this close.
constexpr float closeEnough = 4.0f;

// Says nothing about being alive; callers that need a living target test that themselves.
bool IsOpponent(const TileEntity* entity, const TileEntity* other) {
    return other->owner != entity->owner && other->IsTargetableEntityType();
}

// Villagers walk by the village's own generator, so a battle that noticed them could not be replayed.
bool IsVillager(const TileEntity* entity) { return entity->entityType == EntityType_Villager; }

// Relies on the order of the enum: a new entity type belongs before or after
// EntityType_AnyNonWallBuilding depending on whether it should pass here.
bool IsProperBuilding(const TileEntity* entity) { return entity->entityType <= EntityType_AnyNonWallBuilding; }

}  // namespace

// Visits the square column by column and passes on each tile's index in the layer. The range is
// rounded up, so 1.2 reaches two tiles each way, a square of 25 tiles before it is cut off at the
// map's edges. A negative range visits nothing.
template <typename Visit>
void TileMap::ForEachTileInSquare(TilePosition centre, float range, Visit visit) const {
    if (range < 0.0f) return;
    // Held in 64 bits so that adding it to a coordinate cannot overflow, however large the range
    // or far off the centre.
    const std::int64_t reach = CeilToInt(range);
    const std::int64_t lastX = std::min<std::int64_t>(centre.x + reach, size.x - 1);
    const std::int64_t firstY = std::max<std::int64_t>(centre.y - reach, 0);
    const std::int64_t lastY = std::min<std::int64_t>(centre.y + reach, size.y - 1);
    for (std::int64_t x = std::max<std::int64_t>(centre.x - reach, 0); x <= lastX; ++x) {
        // Tiles are stored by column: with a map 40 high, tile (2, 3) has index 2 * 40 + 3 = 83.
        for (std::int64_t y = firstY; y <= lastY; ++y) visit(static_cast<std::size_t>(x * size.y + y));
    }
}

// Lists each opponent in the square that passes `keep`, once, in the order in which its first tile
// is met. `keep` must not start another stamped scan: that would overwrite the stamps, and an
// entity could then be listed twice.
template <typename Keep>
EntityList TileMap::GatherOpponents(const TileEntity* entity, TilePosition centre, float range, Keep keep) const {
    const std::vector<TileContainer*>& tiles = LayerOf(entity->GetOppositeOwner()).tiles;
    // A new number makes all earlier stamps stale at once, so none has to be cleared.
    const std::uint64_t scan = ++scanCount;
    EntityList found;
    ForEachTileInSquare(centre, range, [&](std::size_t tile) {
        for (TileEntity* other : tiles[tile]->entities) {
            // Stamps the entity and reads its old stamp in one go. A building that stands on four
            // of the tiles is tested on the first and passed over on the other three.
            if (std::exchange(other->lastScan, scan) == scan) continue;
            if (IsOpponent(entity, other) && keep(other)) found.push_back(other);
        }
    });
    return found;
}

void TileMap::GetAllOpponentsForEntityAtPosition(const TileEntity* entity, TilePosition pos,
                                                 const TileMapEntityHandler& callback) const {
    const TileContainer* container = GetTileContainerAtPosition(entity->GetOppositeOwner(), pos);
    if (!container) return;
    // Goes by index and reads the size anew each round, since a callback that changes this list
    // would invalidate iterators.
    for (std::size_t i = 0; i < container->entities.size(); ++i) {
        if (IsOpponent(entity, container->entities[i])) callback(container->entities[i]);
    }
}

// Prefers a living opponent of the wanted target type, or a unit, and returns the first it meets.
// Failing that, it settles for another living opponent on the tile, or null if there is none.
TileEntity* TileMap::GetTargetForEntityAtPosition(const TileEntity* entity, TilePosition pos) const {
    const TileContainer* container = GetTileContainerAtPosition(entity->GetOppositeOwner(), pos);
    if (!container) return nullptr;
    TileEntity* fallback = nullptr;
    for (TileEntity* other : container->entities) {
        if (!other->IsAlive() || !IsOpponent(entity, other)) continue;
        if (other->entityType == entity->targetType || other->entityType == EntityType_Unit) return other;
        // Overwritten each time, so the last such opponent in the list is the one returned.
        fallback = other;
    }
    return fallback;
}

// Measures by the square of tiles and not by true distance: with a range of 3 an opponent three
// tiles off both ways is found, although it is about 4.2 away.
EntityList TileMap::GetPotentialTargetsForEntityWithRange(const TileEntity* entity, float range) const {
    return GatherOpponents(entity, entity->tilePos, range, [](const TileEntity* other) { return other->IsAlive(); });
}

EntityList TileMap::GetPotentialUnitTargetsForEntityWithRange(const TileEntity* entity, float range) const {
    return GatherOpponents(entity, entity->tilePos, range, [](const TileEntity* other) {
        return other->IsAlive() && other->entityType == EntityType_Unit;
    });
}

// Needs no stamps, because a tile is visited only once. Containers without entities are included.
std::vector<TileContainer*> TileMap::GetTileContainersWithinRange(const TileEntity* entity, float range) const {
    const std::vector<TileContainer*>& tiles = LayerOf(entity->GetOppositeOwner()).tiles;
    std::vector<TileContainer*> found;
    ForEachTileInSquare(entity->tilePos, range, [&](std::size_t tile) { found.push_back(tiles[tile]); });
    return found;
}

// The two positions have to belong together: `pos` picks the tiles to search, while `exactPos` is
// where distance is measured from. An opponent with no tile in the square around `pos` is not
// found, however close it is to `exactPos`.
EntityList TileMap::GetAllOpponentsForEntityWithinExactRange(const TileEntity* entity, float range, TilePosition pos,
                                                             Vector2 exactPos) const {
    return GatherOpponents(entity, pos, range,
                           [=](const TileEntity* other) { return IsEntityWithinExactRange(exactPos, other, range); });
}

// Takes both owners' entities, the opposite owner's first on each tile, under one scan number.
// Nothing here asks whether they are alive or targetable, and the entity itself can be in the
// result.
EntityList TileMap::GetAllEntitiesWithinExactRange(const TileEntity* entity, float range, TilePosition pos,
                                                   Vector2 exactPos) const {
    const bool skipVillagers = IsBattleOrReplay();
    const std::uint64_t scan = ++scanCount;
    EntityList found;
    ForEachTileInSquare(pos, range, [&](std::size_t tile) {
        for (const OwnerType owner : {entity->GetOppositeOwner(), entity->owner}) {
            for (TileEntity* other : LayerOf(owner).tiles[tile]->entities) {
                // The stamp comes first in the condition, so a skipped villager is marked as seen
                // as well.
                if (std::exchange(other->lastScan, scan) == scan || (skipVillagers && IsVillager(other))) continue;
                if (IsEntityWithinExactRange(exactPos, other, range)) found.push_back(other);
            }
        }
    });
    return found;
}

// True if at least one tile of the footprint is in range; it is written as "not every tile is out
// of range". With the centre at (5, 0), a range of 3.5 and a 3 by 3 building whose corner is (0,
// 0), the corner is 5 away, but cell (2, 0) is only 3 away and decides it.
bool TileMap::IsEntityWithinExactRange(Vector2 centre, const TileEntity* entity, float range) {
    const Vector2 corner = entity->GetFullTilePosition();
    return !EveryTile({}, entity->tileSize, [&](TilePosition cell) {
        return !DistanceUtils::IsInRange(centre, range, corner + cell.ToVector2());
    });
}

// Filters out nothing but villagers during a battle or replay, so dead allies and the entity
// itself can be returned.
EntityList TileMap::GetPotentialAlliesForEntityWithRange(const TileEntity* entity, float range) const {
    const std::vector<TileContainer*>& tiles = LayerOf(entity->owner).tiles;
    const bool skipVillagers = IsBattleOrReplay();
    EntityList found;
    ForEachTileInSquare(entity->tilePos, range, [&](std::size_t tile) {
        for (TileEntity* ally : tiles[tile]->entities) {
            if (!skipVillagers || !IsVillager(ally)) found.push_back(ally);
        }
    });
    return found;
}

const EntityList& TileMap::GetAlliesForEntityAtPosition(const TileEntity* entity, TilePosition pos) const {
    // Gives the returned reference something lasting to point at when the position has no
    // container. Otherwise the caller holds the container's own list, which changes as entities
    // move.
    static const EntityList nobody;
    const TileContainer* container = GetTileContainerAtPosition(entity->owner, pos);
    return container ? container->entities : nobody;
}

EntityList TileMap::GetAllOpponentsToEntity(const TileEntity* entity) const {
    return getAllEntitiesByOwnerType(entity->GetOppositeOwner());
}

// Goes once round the targetable entities of an owner, until `visit` answers true.
template <typename Visit>
void TileMap::VisitFromEntryPoint(OwnerType owner, int entryPoint, Visit visit) const {
    const EntityList& all = getAllEntitiesByOwnerType(owner);
    const bool skipVillagers = IsBattleOrReplay();
    const auto counts = [skipVillagers](const TileEntity* entity) { return !skipVillagers || !IsVillager(entity); };
    // The entry point is taken modulo the entities that count. Leaving villagers out in battle
    // keeps their number from shifting where the search begins.
    const int count = CountWhere(all, counts);
    if (count == 0) return;

    std::size_t index = 0;
    // The remainder keeps the sign of the entry point in C++, hence the second step: -1 with 5
    // entities gives -1, then 4. At most count - 1 are skipped, so the index still lies inside the
    // list afterwards.
    for (int toSkip = (entryPoint % count + count) % count; toSkip > 0; ++index) {
        if (counts(all[index])) --toSkip;
    }
    for (std::size_t visited = 0; visited < all.size(); ++visited, ++index) {
        // Wraps to the front, so that the entities before the starting point get their turn too.
        if (index == all.size()) index = 0;
        if (all[index]->IsTargetableEntityType() && visit(all[index])) return;
    }
}

// Keeps the nearest candidate so far, and at equal distance the one met first, so the entry point
// can decide between equals.
TileEntity* TileMap::GetClosestTargetable(const TileEntity* entity, OwnerType owner, int entryPoint,
                                          const TileEntity* skipped) const {
    TileEntity* best = nullptr;
    float bestDistance = 0.0f;
    VisitFromEntryPoint(owner, entryPoint, [&](TileEntity* candidate) {
        if (candidate == skipped) return false;
        const float distance = GetRoughDistance(entity, candidate);
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
        // Ends the round early, so the result need not be the nearest of all: a candidate at 3.5
        // met first wins over one at 1 further on.
        return bestDistance <= closeEnough;
    });
    return best;
}

TileEntity* TileMap::GetClosestOpponentToEntity(const TileEntity* entity, int entryPoint) const {
    return GetClosestTargetable(entity, entity->GetOppositeOwner(), entryPoint, nullptr);
}

TileEntity* TileMap::GetClosestAllyToEntity(const TileEntity* entity, int entryPoint) const {
    // Passes the entity as the one to skip; at distance 0 from itself it would otherwise be its
    // own closest ally.
    return GetClosestTargetable(entity, entity->owner, entryPoint, entity);
}

TileEntity* TileMap::GetClosestInjuredAllyToEntity(const TileEntity* entity, int entryPoint,
                                                   const std::string& buffId) const {
    TileEntity* best = nullptr;
    // A healthy ally has to be nearer than this to be picked at all, while the first injured one
    // is taken at any distance.
    float bestDistance = 1000.0f;
    bool foundInjured = false;
    VisitFromEntryPoint(entity->owner, entryPoint, [&](TileEntity* ally) {
        // Without a buff id no ally is ruled out for immunity.
        if (ally == entity || (!buffId.empty() && ally->IsImmuneToBuff(buffId))) return false;
        const float distance = GetRoughDistance(entity, ally);
        const float fullHealth = ally->Parameters->HP();
        // The dead have less than full health too, so being alive is part of being injured.
        const bool injured = ally->health < fullHealth && ally->IsAlive();
        // An injured ally beats any other, however far away it is.
        const bool better = injured == foundInjured ? distance < bestDistance : injured;
        if (better) {
            best = ally;
            bestDistance = distance;
            foundInjured = injured;
        }
        return bestDistance <= closeEnough;
    });
    return best;
}

// Adds the two axis distances between the centres and so needs no square root: 3 across and 4 down
// make 7, not 5. `closeEnough` is compared with this measure.
float TileMap::GetRoughDistance(const TileEntity* a, const TileEntity* b) {
    const Vector2 between = a->GetFullTilePositionForCentre() - b->GetFullTilePositionForCentre();
    return std::abs(between.x) + std::abs(between.y);
}

// Looks among the entity's own side, walls excluded, and goes through the whole list without
// stopping early. At equal distance the earlier one in the list stays.
TileEntity* TileMap::GetClosestBuildingToEntity(const TileEntity* entity) const {
    TileEntity* best = nullptr;
    float bestDistance = 0.0f;
    for (TileEntity* other : getAllEntitiesByOwnerType(entity->owner)) {
        if (other == entity || !IsProperBuilding(other)) continue;
        const float distance = GetRoughDistance(entity, other);
        if (!best || distance < bestDistance) {
            best = other;
            bestDistance = distance;
        }
    }
    return best;
}

EntityList TileMap::GetAllProperBuildings() const {
    return AllWhere(Defenders(),
                    [](const TileEntity* entity) { return entity->AsBuildingTemplate() && IsProperBuilding(entity); });
}

bool TileMap::TargetExists(EntityType type) const {
    return FirstWhere(Defenders(), [type](const TileEntity* entity) { return entity->entityType == type; });
}

bool TileMap::IsDefensiveEntityOfTypeAtPosition(EntityType type, TilePosition pos) const {
    // A position without a node answers false, so callers can probe beyond the map's edge.
    const WalkCostNode* node = GetNodeAtPosition(pos);
    return node && node->containedEntity && node->containedEntity->entityType == type;
}

// Lengthens all open rays by one tile per round, so the nearest match wins whatever its direction.
// At equal distance the order of `rays` decides: left, right, up, down. The starting tile itself
// is never tested.
std::optional<TilePosition> TileMap::FindInStraightLine(TilePosition pos, EntityType type, TileDirection preferredDir,
                                                        bool throughBlockers) const {
    struct Ray {
        TileDirection direction;
        bool open = false;
    };
    Ray rays[] = {{TileDirection::Left}, {TileDirection::Right}, {TileDirection::Up}, {TileDirection::Down}};
    for (Ray& ray : rays) ray.open = preferredDir == TileDirection::NotDefined || preferredDir == ray.direction;

    bool anyOpen = true;
    for (int distance = 1; distance < size.x && anyOpen; ++distance) {
        anyOpen = false;
        for (Ray& ray : rays) {
            if (!ray.open) continue;
            const TilePosition step = StepOf(ray.direction);
            const TilePosition tile = pos + TilePosition(step.x * distance, step.y * distance);
            // Has to come before the test for blocking, since the tile with the entity that is
            // sought may itself be blocked.
            if (IsDefensiveEntityOfTypeAtPosition(type, tile)) return tile;
            // A ray that closes stays closed, so nothing behind a blocker is found unless
            // `throughBlockers` is set. Leaving the map closes it in either case.
            ray.open = DoesPositionExist(tile) && (throughBlockers || !IsPositionBlocked(tile));
            anyOpen |= ray.open;
        }
    }
    return std::nullopt;
}

// The route leaves out the starting tile and ends with the target's own. It is empty if no target
// is in sight.
NodeRoute TileMap::GetStraightLineToTarget(TilePosition pos, EntityType type, TileDirection preferredDir) const {
    NodeRoute route;
    const std::optional<TilePosition> target = FindInStraightLine(pos, type, preferredDir, false);
    if (!target) return route;
    // The target shares a row or column with the start, so clamping leaves one unit step, and the
    // loop is sure to arrive. From (5, 5) to (5, 2) the step is (0, -1), and the route is (5, 4),
    // (5, 3), (5, 2).
    const TilePosition step(std::clamp(target->x - pos.x, -1, 1), std::clamp(target->y - pos.y, -1, 1));
    while (pos != *target) {
        pos = pos + step;
        route.push_back(GetNodeAtPosition(pos));
    }
    return route;
}

TileEntity* TileMap::GetStraightLineToTargetIgnoringBlockers(TilePosition pos, EntityType type,
                                                             TileDirection preferredDir) const {
    const std::optional<TilePosition> target = FindInStraightLine(pos, type, preferredDir, true);
    // The node needs no null check: a tile is returned only after its node and the entity in it
    // were found.
    return target ? GetNodeAtPosition(*target)->containedEntity : nullptr;
}

}  // namespace bramble
