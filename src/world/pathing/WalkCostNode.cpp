/*
 * Spreads distances outwards from buildings over a graph of tiles, so that walkers can later go
 * downhill to a target. Tiles are linked both ways into a straight and a diagonal list. When the
 * entity on a tile changes, its values are zeroed where the tile is a target and raised elsewhere.
 * CalculateNeighbours then offers this tile's values plus a step cost to its neighbours and hands
 * those that improved to the caller's row. The caller drives the sweep by processing such rows in
 * turn, and the flags in hasBeenAddedToUpdateArray keep a row free of repeats.
 */
#include "world/pathing/WalkCostNode.h"

#include <cstring>

#include "foundation/Rounding.h"
#include "proto/content/GlobalSettings.pb.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// Large enough for a fresh wave to undercut an old value: 35 becomes 10035, so a new path of 60
// wins. Nodes lifted together keep their differences, so the old slope still leads downhill.
constexpr int lift = 10000;
constexpr auto defenceField = static_cast<std::size_t>(EntityType_DefensiveBuilding);
constexpr auto nonWallField = static_cast<std::size_t>(EntityType_AnyNonWallBuilding);

using FourInts = int __attribute__((vector_size(16)));
using FourWrappingInts = unsigned __attribute__((vector_size(16)));
using TwoDoubles = double __attribute__((vector_size(16)));
using TwoLongs = std::int64_t __attribute__((vector_size(16)));

// The two group fields take in the kinds numbered up to their own, so the order of EntityType
// matters here. Other fields match their own kind alone.
bool IsSourceOf(EntityType field, EntityType kind) {
    if (field == EntityType_AnyNonWallBuilding || field == EntityType_AnyBuilding) return kind <= field;
    return kind == field;
}

// Free of branches: these are the innermost step of every sweep, and their outcome is hard to predict.
bool LowerTo(int& value, int candidate) {
    const bool lower = candidate < value;
    value = lower ? candidate : value;
    return lower;
}

/// The same for a run of fields at once, each against its own value in `from` plus `step`. `Lanes` is a vector type of
/// the compiler, whose arithmetic is the plain one, lane by lane. It halves the time of a sweep.
template <typename Lanes, typename SumLanes, typename T>
TwoLongs LowerEach(T* values, const T* from, T step) {
    // With step 10, values {50, 10, 7, 90} and from {30, 30, 0, 80} give candidates {40, 40, 10,
    // 90}, so values become {40, 10, 7, 90} and just the first lane of the mask is set. The memcpy
    // calls let both arrays be read at any alignment.
    Lanes current;
    SumLanes base;
    std::memcpy(&current, values, sizeof current);
    std::memcpy(&base, from, sizeof base);
    // Integers are added in unsigned lanes, where overflow wraps instead of being undefined, and
    // then viewed as signed again for the comparison.
    const auto candidate = reinterpret_cast<Lanes>(base + static_cast<std::remove_cvref_t<decltype(base[0])>>(step));
    const auto lower = reinterpret_cast<TwoLongs>(candidate < current);
    current = candidate < current ? candidate : current;
    std::memcpy(values, &current, sizeof current);
    return lower;
}

}  // namespace

bool NodeLinks::Remove(const WalkCostNode* node) {
    const auto last = nodes.begin() + static_cast<std::ptrdiff_t>(count);
    // The later nodes move down and keep their order, which matters because ties are resolved by
    // position in the list. Taking one off the count relies on a node being listed once, as
    // ConnectNode ensures.
    if (std::remove(nodes.begin(), last, node) == last) return false;
    --count;
    return true;
}

// The distances start at 0, which reads as standing on a target, so a node needs ResetDistances
// before a sweep spreads from it.
WalkCostNode::WalkCostNode(TilePosition pos, Vector2 offset, float radius, const GlobalSettings& settings)
    : traversalCost(settings.emptyTileWalkCost),
      tilePos(pos),
      tileOffset(offset),
      radius(radius),
      straightBias(settings.aiStraightBias),
      continueBias(settings.aiContinueBias),
      emptyTileWalkCost(settings.emptyTileWalkCost),
      emptyTileDiagonalWalkCost(settings.emptyTileDiagonalWalkCost),
      shortRangeMapThreshold(settings.shortRangeMapThreshold),
      longRangeMapThreshold(settings.longRangeMapThreshold) {}

void WalkCostNode::ConnectNode(WalkCostNode* node, bool reciprocate) {
    NodeLinks& links = GetNodeListForThisNode(node);
    if (links.Contains(node)) return;
    links.Append(node);
    // Passing false stops the two nodes from calling each other for ever.
    if (reciprocate) node->ConnectNode(this, false);
}

void WalkCostNode::DisconnectNeighbour(WalkCostNode* node) {
    if (GetNodeListForThisNode(node).Remove(node)) node->GetNodeListForThisNode(this).Remove(this);
}

// Sets the aim point and radius back to their defaults as well, so other values have to be
// assigned after this call. The traversal cost is left as it was.
void WalkCostNode::SetEntity(TileEntity* entity) {
    if (entity == containedEntity) return;
    containedEntity = entity;
    ResetDistances();
    ResetPosition();
}

void WalkCostNode::ResetPosition() {
    radius = defaultRadius;
    tileOffset = {};
}

void WalkCostNode::ResetDistances() {
    for (std::size_t field = 0; field < numDistances; ++field) {
        const bool source = containedEntity && IsSourceOf(static_cast<EntityType>(field), containedEntity->entityType);
        // Lifts add up over repeated resets, 35 to 10035 to 20035, until a wave brings the value
        // down again.
        distances[field] = source ? 0 : WrappingAdd(distances[field], lift);
        directDistances[field] = source ? 0.0 : directDistances[field] + lift;
    }

    const bool nonWall = containedEntity && containedEntity->entityType != EntityType_Wall;
    const bool defence = containedEntity && containedEntity->entityType == EntityType_DefensiveBuilding;
    longRangeDistanceNonWall = nonWall ? 0 : WrappingAdd(longRangeDistanceNonWall, lift);
    shortRangeDistanceNonWall = nonWall ? 0 : WrappingAdd(shortRangeDistanceNonWall, lift);
    shortRangeDistanceDefence = defence ? 0 : WrappingAdd(shortRangeDistanceDefence, lift);
    hasBeenAddedToUpdateArray = {};
}

void WalkCostNode::CalculateNeighbours(std::size_t baseIndex, NodeRoute& row) {
    // This node is being handled now, so a later improvement must be able to queue it again.
    hasBeenAddedToUpdateArray = {};
    const auto relax = [&](const NodeLinks& links, int walkCost, double directDistance) {
        for (WalkCostNode* neighbour : links) {
            // The relaxation has to come first in this condition: a neighbour already in the row
            // must still receive the lower values.
            if (CalculateNeighbour(*neighbour, walkCost, directDistance) &&
                !neighbour->hasBeenAddedToUpdateArray[baseIndex]) {
                neighbour->hasBeenAddedToUpdateArray[baseIndex] = true;
                row.push_back(neighbour);
            }
        }
    };
    relax(straightNodes, emptyTileWalkCost, 1.0);
    relax(diagonalNodes, emptyTileDiagonalWalkCost, diagonalDist);
}

[[gnu::always_inline]] inline bool WalkCostNode::CalculateNeighbour(WalkCostNode& neighbour, int walkCostToAdd,
                                                                    double directDistanceToAdd) const {
    // The dearer of step and tile counts, not their sum. A diagonal step of 14 costs 14 onto a
    // tile of 10, but 50 onto a tile of 50.
    const int cost = std::max(walkCostToAdd, neighbour.traversalCost);
    // Covers the first four integer distances; the last two follow one by one below.
    TwoLongs lowered = LowerEach<FourInts, FourWrappingInts>(&neighbour.distances[0], &distances[0], cost);
#pragma GCC unroll 3
    // Direct distances count steps of 1 and 1.415 whatever the tiles cost. They must be lowered
    // before the ranged fields, because rangedCost reads the neighbour's new values.
    for (std::size_t field = 0; field < numDistances; field += 2) {
        lowered |= LowerEach<TwoDoubles, TwoDoubles>(&neighbour.directDistances[field], &directDistances[field],
                                                     directDistanceToAdd);
    }
    bool improved = (lowered[0] | lowered[1]) != 0;
    improved |= LowerTo(neighbour.distances[4], WrappingAdd(distances[4], cost));
    improved |= LowerTo(neighbour.distances[5], WrappingAdd(distances[5], cost));

    // Once a target is in range a wall is no obstacle, because the troop shoots over it.
    const auto rangedCost = [&](std::size_t field, int threshold) {
        // A distance equal to the threshold is still in range. With a threshold of 5, a wall at
        // 5.0 costs an empty tile's price and one at 6.0 its full cost.
        return neighbour.directDistances[field] > threshold ? cost : emptyTileWalkCost;
    };
    improved |= LowerTo(neighbour.shortRangeDistanceNonWall,
                        WrappingAdd(shortRangeDistanceNonWall, rangedCost(nonWallField, shortRangeMapThreshold)));
    improved |= LowerTo(neighbour.shortRangeDistanceDefence,
                        WrappingAdd(shortRangeDistanceDefence, rangedCost(defenceField, shortRangeMapThreshold)));
    improved |= LowerTo(neighbour.longRangeDistanceNonWall,
                        WrappingAdd(longRangeDistanceNonWall, rangedCost(nonWallField, longRangeMapThreshold)));
    // One lowered value out of the fifteen is enough to put the neighbour back into the sweep.
    return improved;
}

std::string WalkCostNode::ToString() const {
    std::string text = "Walk node position: " + tilePos.ToString() + ", Distances: ";
    for (const int distance : distances) text += std::to_string(distance) + ", ";
    return text + "Cost: " + std::to_string(traversalCost);
}

}  // namespace bramble
