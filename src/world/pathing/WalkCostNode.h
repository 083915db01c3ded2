#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "foundation/Vector.h"
#include "world/TilePosition.h"
#include "world/WorldFwd.h"
#include "world/WorldTypes.h"

namespace bramble {

struct GlobalSettings;

/// The straight, or the diagonal, neighbours of a node. Their order is the history of linking, and decides routes.
class NodeLinks {
public:
    WalkCostNode* const* begin() const { return nodes.data(); }
    WalkCostNode* const* end() const { return nodes.data() + count; }
    std::size_t size() const { return count; }
    WalkCostNode* operator[](std::size_t index) const { return nodes[index]; }

    bool Contains(const WalkCostNode* node) const { return std::find(begin(), end(), node) != end(); }
    void Append(WalkCostNode* node) { nodes.at(count++) = node; }
    bool Remove(const WalkCostNode* node);

private:
    std::array<WalkCostNode*, 4> nodes{};
    std::size_t count = 0;
};

/// One tile of the flow field: what it costs to step on, and how far it is from each kind of building.
class WalkCostNode {
public:
    /// One field for each `EntityType` up to `EntityType_AnyBuilding`.
    static constexpr std::size_t numDistances = 6;
    static constexpr double diagonalDist = 1.415f;
    static constexpr float defaultRadius = 0.4f;

    WalkCostNode(TilePosition pos, Vector2 offset, float radius, const GlobalSettings& settings);

    // ---- Keeping the field (WalkCostNode.cpp) ----

    void ConnectNode(WalkCostNode* node, bool reciprocate);
    void DisconnectNeighbour(WalkCostNode* node);
    NodeLinks& GetNodeListForThisNode(const WalkCostNode* node) {
        return IsDiagonal(node) ? diagonalNodes : straightNodes;
    }
    bool IsDiagonal(const WalkCostNode* node) const {
        return node->tilePos.x != tilePos.x && node->tilePos.y != tilePos.y;
    }
    void SetEntity(TileEntity* entity);
    void ResetPosition();
    /// Lifts every value instead of forgetting it, so the old field stays usable until the new wave arrives.
    void ResetDistances();
    /// Relaxes the neighbours, and appends those that improved to the frontier row with the index `baseIndex`.
    void CalculateNeighbours(std::size_t baseIndex, NodeRoute& row);
    std::string ToString() const;

    // ---- Walking down it (WalkCostNodeRoutes.cpp). Ties are settled by the battle generator. ----

    /// The next tile, or null when no neighbour is low enough. A direction of (0, 0) means no previous step.
    WalkCostNode* GetBestNode(EntityType priority, TilePosition direction);
    WalkCostNode* GetBestLongRangeNode(TilePosition direction);
    WalkCostNode* GetBestShortRangeDefensiveNode(TilePosition direction);
    WalkCostNode* GetBestShortRangeAnyBuildingNode(TilePosition direction);
    WalkCostNode* GetBesNodeFromValidSelections(TilePosition direction, int validCount, int validStraightCount,
                                                bool checkDirection) const;
    /// Starts with the first step; just this node when there is none.
    NodeRoute GetNodeRoute(EntityType p1, EntityType p2, EntityType p3);
    NodeRoute GetRangedNodeRoute(EntityType priority, bool longRange);
    NodeRoute GetAllNeighbours() const;
    /// 999, with a warning, for a type that has no field.
    int GetDistanceToTarget(EntityType targetType) const;
    float GetDirectDistanceToTarget(EntityType targetType) const;

    std::array<double, numDistances> directDistances{};
    std::array<int, numDistances> distances{};
    int longRangeDistanceNonWall = 0;
    int shortRangeDistanceNonWall = 0;
    int shortRangeDistanceDefence = 0;
    int traversalCost;
    std::array<bool, 2> hasBeenAddedToUpdateArray{};
    NodeLinks straightNodes;
    NodeLinks diagonalNodes;

    TilePosition tilePos;
    Vector2 tileOffset;  ///< Where in the tile walkers aim,
    float radius;        ///< and how far they spread around that point.
    TileEntity* containedEntity = nullptr;

    int straightBias;
    int continueBias;
    int emptyTileWalkCost;
    int emptyTileDiagonalWalkCost;
    int shortRangeMapThreshold;
    int longRangeMapThreshold;

private:
    bool CalculateNeighbour(WalkCostNode& neighbour, int walkCostToAdd, double directDistanceToAdd) const;
    template <typename Value>
    WalkCostNode* Descend(TilePosition direction, Value value);

    std::array<WalkCostNode*, 8> potentialNextNodes{};
};

}  // namespace bramble
