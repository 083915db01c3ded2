#pragma once

#include <array>
#include <deque>
#include <vector>

#include "world/pathing/WalkCostNode.h"

namespace bramble {

class TileContainer;

/// The flow field that walking troops descend. A change restarts a wave from the buildings, which spreads a few sweeps
/// a tick. Troops read the field meanwhile, so the order of nodes, links and sweeps is part of a battle's result.
class WalkCostMap {
public:
    /// A snapshot for debugging, indexed [x][y].
    template <typename T>
    using Grid = std::vector<std::vector<T>>;

    WalkCostMap(int pSizeX, int pSizeY, TileMap* parent) : parentMap(parent), sizeX(pSizeX), sizeY(pSizeY) {}

    void Generate();
    void CreateNodes();
    void Resize(int pSizeX, int pSizeY);

    void CalculateMapForAllEntitiesAtPosition(TilePosition pos);
    void CalculateForAddEntity(TileEntity* entity, TilePosition pos);
    void CalculateForRemoveEntity(TileEntity* entity, TilePosition pos);
    /// True when the tile changed.
    bool RecalculateTile(const TileContainer* tile, TilePosition pos);
    bool RecalculateTile(TilePosition pos, TileEntity* chosenEntity);
    void CalculateNodeWithEntity(WalkCostNode* node, TileEntity* chosenEntity, TilePosition pos);
    static int CalculateWalkCost(const TileEntity* entity);
    void ConnectNodeToAllNeighbours(WalkCostNode* node);
    void DisconnectNeighbours(TilePosition pos1, TilePosition pos2);
    /// Cuts the node off from the two-by-two block that starts at (startX, startY).
    void DisconnectNeighbours(WalkCostNode* node, int startX, int startY);

    void Update(float /*timeDelta*/) { ConsiderRegenerating(); }
    void ConsiderRegenerating();
    /// True when no work is left.
    bool RegenerateWalkMap(int numIterations, bool fromScratch);
    void RegenerateFromScratch();

    bool IsPosValid(TilePosition pos) const { return pos.x >= 0 && pos.y >= 0 && pos.x < sizeX && pos.y < sizeY; }
    WalkCostNode* GetNodeAtPos(TilePosition pos) const {
        return IsPosValid(pos) ? allNodes[static_cast<std::size_t>(pos.x) * static_cast<std::size_t>(sizeY) +
                                          static_cast<std::size_t>(pos.y)]
                               : nullptr;
    }
    /// -1 outside the grid.
    int GetValueAtPos(TilePosition pos, EntityType type) const;
    /// The largest int outside the grid.
    int GetTraversalCost(TilePosition pos) const;

    Grid<int> GenerateWalkDistanceMap(EntityType type) const;
    Grid<float> GenerateDirectDistanceMap(EntityType type) const;
    Grid<int> GenerateWalkShortRangeAnyBuildingCostMap() const;
    Grid<int> GenerateWalkLongRangeAnyBuildingCostMap() const;
    Grid<int> GenerateWalkCostMap() const;
    NodeRoute GetAllNodesDebug() const { return allNodes; }

    int regenerationIterations = 2;  ///< Sweeps a tick.
    TileMap* const parentMap;
    int sizeX;
    int sizeY;
    bool shouldRegenerate = false;
    bool shouldFullyRegenerate = false;

private:
    WalkCostNode* MakeNode(TilePosition pos);
    void NoteChange(bool changed);
    void ClassifyEdge(WalkCostNode* node, const TileEntity* building);
    void CutCorner(TilePosition pos, TilePosition first, TilePosition last);

    std::deque<WalkCostNode> nodeStore;  ///< Never moved, because walkers hold routes.
    NodeRoute allNodes;                  ///< Column by column.
    std::array<NodeRoute, 2> nodesToUpdate;
    std::size_t currentNodesToUpdate = 0;
};

}  // namespace bramble
