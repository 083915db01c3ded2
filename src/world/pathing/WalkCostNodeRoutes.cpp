/*
 * Turns the finished distance field into single steps and whole routes by going downhill from tile
 * to tile. The GetBest methods differ in the value they read and share Descend, which gathers the
 * lowest neighbours and lets GetBesNodeFromValidSelections choose among them. The route methods
 * take a first step and then repeat the same choice through FollowFrom. Ties draw from the shared
 * battle generator, so a change in the number or order of draws alters later choices in the same
 * battle.
 */
#include <fmt/format.h>

#include "battle/BattleRandomGenerator.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "world/pathing/WalkCostNode.h"

namespace bramble {
namespace {

constexpr int unknownDistance = 999;

// Longer than any village has tiles. Only content without a positive walk cost can make a route go round in circles.
constexpr std::size_t longestRoute = 65536;

// A negative type becomes a huge number in the cast and is turned down too.
bool HasField(EntityType type) { return static_cast<std::size_t>(type) < WalkCostNode::numDistances; }

std::string NoFieldText(EntityType type) {
    return fmt::format("targetType not on directDistances: {} length: {}", NameOf(type), WalkCostNode::numDistances);
}

template <typename Select>
NodeRoute FollowFrom(WalkCostNode* current, Select select) {
    NodeRoute route;
    route.reserve(16);
    // Stays (0, 0) for the first selection, so the continue bias has no say until one step has
    // been taken.
    TilePosition direction;
    while (current && route.size() < longestRoute) {
        route.push_back(current);
        WalkCostNode* next = select(*current, direction);
        // Needs the current tile, so it has to run before current moves on.
        if (next) direction = next->tilePos - current->tilePos;
        current = next;
    }
    return route;
}

}  // namespace

// Fills potentialNextNodes with the neighbours that share the lowest value and passes their counts
// on. The array is reused by the next call on this node.
template <typename Value>
WalkCostNode* WalkCostNode::Descend(TilePosition direction, Value value) {
    // A neighbour must be lower by at least one empty step. From 40 with a step of 10 the bar is
    // 30: 35 is ignored, 30 is taken, and 25 throws out the 30 and becomes the new bar.
    int best = WrappingAdd(value(*this), -emptyTileWalkCost);
    int validCount = 0;
    int validStraightCount = 0;
    const auto gather = [&](const NodeLinks& links, bool straight) {
        for (WalkCostNode* neighbour : links) {
            const int candidate = value(*neighbour);
            if (candidate > best) continue;
            if (candidate < best) {
                best = candidate;
                validCount = 0;
                validStraightCount = 0;
            }
            // Eight places suffice, as the two lists hold at most four nodes apiece.
            potentialNextNodes[static_cast<std::size_t>(validCount++)] = neighbour;
            if (straight) ++validStraightCount;
        }
    };
    // Straight neighbours go first, so the first validStraightCount entries are the straight ones.
    // The selection depends on that.
    gather(straightNodes, true);
    gather(diagonalNodes, false);
    return GetBesNodeFromValidSelections(direction, validCount, validStraightCount, direction != TilePosition());
}

WalkCostNode* WalkCostNode::GetBestNode(EntityType priority, TilePosition direction) {
    // The null makes GetNodeRoute go on to its next priority.
    if (!HasField(priority)) return nullptr;
    const auto field = static_cast<std::size_t>(priority);
    return Descend(direction, [field](const WalkCostNode& node) { return node.distances[field]; });
}

WalkCostNode* WalkCostNode::GetBestLongRangeNode(TilePosition direction) {
    return Descend(direction, [](const WalkCostNode& node) { return node.longRangeDistanceNonWall; });
}

WalkCostNode* WalkCostNode::GetBestShortRangeDefensiveNode(TilePosition direction) {
    return Descend(direction, [](const WalkCostNode& node) { return node.shortRangeDistanceDefence; });
}

WalkCostNode* WalkCostNode::GetBestShortRangeAnyBuildingNode(TilePosition direction) {
    return Descend(direction, [](const WalkCostNode& node) { return node.shortRangeDistanceNonWall; });
}

WalkCostNode* WalkCostNode::GetBesNodeFromValidSelections(TilePosition direction, int validCount,
                                                          int validStraightCount, bool checkDirection) const {
    if (validCount == 0) return nullptr;
    BattleRandomGenerator& random = BattleRandomGenerator::GetInstance();

    int choices = validCount;
    const bool straightTiesWithDiagonal = validStraightCount >= 1 && validStraightCount < validCount;
    // The draw happens only when straight and diagonal neighbours tie. Winning it cuts the choice
    // to the straight ones at the front of the array.
    if (straightTiesWithDiagonal && random.Range(0, 100) < straightBias) choices = validStraightCount;

    if (checkDirection && random.Range(0, 100) < continueBias) {
        // Searches the diagonals too, even when the straight bias has just narrowed the choice, so
        // a walker can keep to a diagonal course.
        for (std::size_t i = 0; i < static_cast<std::size_t>(validCount); ++i) {
            if (potentialNextNodes[i]->tilePos - tilePos == direction) return potentialNextNodes[i];
        }
    }
    // The generator can, very rarely, fall below its range.
    return potentialNextNodes[static_cast<std::size_t>(std::abs(random.Range(0, 10)) % choices)];
}

NodeRoute WalkCostNode::GetNodeRoute(EntityType p1, EntityType p2, EntityType p3) {
    WalkCostNode* first = nullptr;
    EntityType kind = p1;
    // The first priority that offers a step is kept for the whole route; it is not chosen anew
    // further along.
    for (const EntityType priority : {p1, p2, p3}) {
        kind = priority;
        first = GetBestNode(kind, {});
        if (first) break;
    }
    // Without a first step, kind is p3, which has just failed from here, so the route ends after
    // this node and nothing is drawn.
    return FollowFrom(first ? first : this,
                      [kind](WalkCostNode& node, TilePosition direction) { return node.GetBestNode(kind, direction); });
}

NodeRoute WalkCostNode::GetRangedNodeRoute(EntityType priority, bool longRange) {
    // A long range ignores the priority. At short range, a priority other than defensive buildings
    // follows the field for non-wall buildings.
    const auto select = [=](WalkCostNode& node, TilePosition direction) {
        if (longRange) return node.GetBestLongRangeNode(direction);
        if (priority == EntityType_DefensiveBuilding) return node.GetBestShortRangeDefensiveNode(direction);
        return node.GetBestShortRangeAnyBuildingNode(direction);
    };
    WalkCostNode* first = select(*this, {});
    return FollowFrom(first ? first : this, select);
}

NodeRoute WalkCostNode::GetAllNeighbours() const {
    // Returns a copy, straight neighbours first, so the caller may change the links while going
    // through it.
    NodeRoute neighbours(straightNodes.begin(), straightNodes.end());
    neighbours.insert(neighbours.end(), diagonalNodes.begin(), diagonalNodes.end());
    return neighbours;
}

int WalkCostNode::GetDistanceToTarget(EntityType targetType) const {
    if (HasField(targetType)) return distances[static_cast<std::size_t>(targetType)];
    Logger::Warn("battle", NoFieldText(targetType));
    return unknownDistance;
}

float WalkCostNode::GetDirectDistanceToTarget(EntityType targetType) const {
    if (HasField(targetType)) return static_cast<float>(directDistances[static_cast<std::size_t>(targetType)]);
    Logger::WarnCh("battle", NoFieldText(targetType));
    return unknownDistance;
}

}  // namespace bramble
