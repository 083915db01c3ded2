/*
 * Keeps a grid of linked nodes, one for each tile, and spreads distances to buildings over it in
 * small steps. Generate and the entity calls set a tile's building, cost and links, and a changed
 * tile raises two flags. ConsiderRegenerating acts on them: it resets the distances, seeds a list
 * with the nodes that hold a building, and runs a few sweeps per call until the list is empty.
 * Nodes must exist before tiles are classified, because classifying cuts and restores links
 * between neighbours.
 */
#include "world/pathing/WalkCostMap.h"

#include <limits>

#include "config/BuildingTemplate.h"
#include "foundation/Rounding.h"
#include "proto/content/GlobalSettings.pb.h"
#include "world/EntityLists.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

/// How far from the centre of a tile its border is, less a margin.
constexpr float tileReach = 0.45f;

TilePosition LastTileOf(const TileEntity* entity) { return entity->tilePos + entity->tileSize - TilePosition(1, 1); }

template <typename Value>
auto Snapshot(const WalkCostMap& map, Value value) {
    WalkCostMap::Grid<std::invoke_result_t<Value, const WalkCostNode&>> grid(static_cast<std::size_t>(map.sizeX));
    for (const WalkCostNode* node : map.GetAllNodesDebug()) {
        // Nodes come column by column with y rising, so appending puts each value at [x][y].
        grid[static_cast<std::size_t>(node->tilePos.x)].push_back(std::invoke(value, *node));
    }
    return grid;
}

}  // namespace

void WalkCostMap::Generate() {
    CreateNodes();
    ForEachTile({}, {sizeX, sizeY}, [this](TilePosition pos) { CalculateMapForAllEntitiesAtPosition(pos); });
}

WalkCostNode* WalkCostMap::MakeNode(TilePosition pos) {
    // Growing a deque at its end leaves its elements in place, so node pointers held elsewhere
    // stay valid.
    return &nodeStore.emplace_back(pos, Vector2{}, WalkCostNode::defaultRadius, parentMap->Settings());
}

void WalkCostMap::CreateNodes() {
    allNodes.clear();
    // Pending work points at nodes that have just left the grid, so it is dropped with them.
    nodesToUpdate = {};
    ForEachTile({}, {sizeX, sizeY}, [this](TilePosition pos) {
        WalkCostNode* node = MakeNode(pos);
        allNodes.push_back(node);
        // These four exist already. This order leaves every list of links sorted by x, then y.
        for (const TilePosition step : {TilePosition(-1, 0), {0, -1}, {-1, -1}, {-1, 1}}) {
            // On a map 10 high, tile (2, 3) has index 23 and these steps reach 13, 22, 12 and 14,
            // all filled by now; a step off the grid gives null.
            if (WalkCostNode* earlier = GetNodeAtPos(pos + step)) node->ConnectNode(earlier, true);
        }
    });
}

void WalkCostMap::Resize(int pSizeX, int pSizeY) {
    NodeRoute resized;
    NodeRoute fresh;
    ForEachTile({}, {pSizeX, pSizeY}, [&](TilePosition pos) {
        // This lookup needs the old sizes and list, so both change only after the loop. The list
        // is rebuilt because an index depends on the height: going from 10 to 12 high moves tile
        // (1, 0) from index 10 to 12.
        WalkCostNode* old = GetNodeAtPos(pos);
        resized.push_back(old ? old : fresh.emplace_back(MakeNode(pos)));
    });
    sizeX = pSizeX;
    sizeY = pSizeY;
    allNodes = std::move(resized);
    // Linking looks up neighbours in the new grid, so it has to follow the change of sizes and
    // list.
    for (WalkCostNode* node : fresh) ConnectNodeToAllNeighbours(node);
    RegenerateFromScratch();
}

void WalkCostMap::NoteChange(bool changed) {
    if (changed) shouldRegenerate = shouldFullyRegenerate = true;
}

void WalkCostMap::CalculateMapForAllEntitiesAtPosition(TilePosition pos) {
    NoteChange(RecalculateTile(parentMap->GetTileContainerAtPosition(Owner_Defence, pos), pos));
}

void WalkCostMap::CalculateForAddEntity(TileEntity* entity, TilePosition pos) {
    NoteChange(RecalculateTile(pos, entity));
}

void WalkCostMap::CalculateForRemoveEntity(TileEntity* /*entity*/, TilePosition pos) {
    NoteChange(RecalculateTile(pos, nullptr));
}

bool WalkCostMap::RecalculateTile(const TileContainer* tile, TilePosition pos) {
    return RecalculateTile(pos, tile ? tile->GetBuildingEntity() : nullptr);
}

bool WalkCostMap::RecalculateTile(TilePosition pos, TileEntity* chosenEntity) {
    WalkCostNode* node = GetNodeAtPos(pos);
    // Only the pointer is compared, so a tile given the same building again keeps its cost and
    // links and starts no new wave.
    if ((node ? node->containedEntity : nullptr) == chosenEntity) return false;
    CalculateNodeWithEntity(node, chosenEntity, pos);
    return true;
}

void WalkCostMap::CalculateNodeWithEntity(WalkCostNode* node, TileEntity* chosenEntity, TilePosition pos) {
    if (!node) return;
    if (!chosenEntity || !chosenEntity->AsBuildingTemplate()) {
        node->SetEntity(nullptr);
        // Brings back the links this tile lost to an earlier building; a cut between two of its
        // neighbours is mended when one of those is emptied.
        ConnectNodeToAllNeighbours(node);
        node->traversalCost = parentMap->Settings().emptyTileWalkCost;
        return;
    }

    node->SetEntity(chosenEntity);
    const TilePosition first = chosenEntity->tilePos;
    const TilePosition last = LastTileOf(chosenEntity);
    const bool singleTile = first == last;
    // For a 5 by 5 building at (4, 4) this is every tile but the centre, (6, 6). A camp that size
    // has the corners of its second ring cut, which runs from (5, 5) to (7, 7).
    const bool inOuterTwoRings =
        pos.x <= first.x + 1 || pos.y <= first.y + 1 || pos.x >= last.x - 1 || pos.y >= last.y - 1;
    const bool onEdge = pos.x == first.x || pos.y == first.y || pos.x == last.x || pos.y == last.y;

    if (!singleTile && inOuterTwoRings && chosenEntity->Template()->type == "troopcamp") {
        // A camp is mostly open ground.
        CutCorner(pos, first + TilePosition(1, 1), last - TilePosition(1, 1));
    } else if (!singleTile && onEdge) {
        ClassifyEdge(node, chosenEntity);
    } else {
        node->traversalCost = CalculateWalkCost(chosenEntity);
        ConnectNodeToAllNeighbours(node);
    }
}

// Troops may walk on the rim of a building, keeping to its outer side.
void WalkCostMap::ClassifyEdge(WalkCostNode* node, const TileEntity* building) {
    const TilePosition pos = node->tilePos;
    const TilePosition first = building->tilePos;
    const TilePosition last = LastTileOf(building);

    node->traversalCost = parentMap->Settings().emptyTileWalkCost;
    if (building->tileSize == TilePosition(2, 2)) {
        // The block is always the building's own four tiles: with the building at (4, 4), tile (5,
        // 4) starts it at (4, 4) and loses its links to the other three.
        DisconnectNeighbours(node, pos.x - (pos.x != first.x ? 1 : 0), pos.y - (pos.y != first.y ? 1 : 0));
    } else {
        CutCorner(pos, first, last);
    }

    node->radius = building->AsBuildingTemplate()->walkableEdgeSize() * tileReach;
    // Radius and shift add up to tileReach, so the walkable part stays against the outer border.
    // An edge size of 0.4 gives radius 0.18 and shift 0.27, and the middle tile of the low x side
    // is offset by (-0.27, 0).
    const float shift = tileReach - node->radius;
    const auto outwards = [shift](int at, int low, int high) { return at == low ? -shift : at == high ? shift : 0.0f; };
    node->tileOffset = {outwards(pos.x, first.x, last.x), outwards(pos.y, first.y, last.y)};
}

// At a corner of the ring from `first` to `last`, makes walkers go through the corner instead of across its inside.
void WalkCostMap::CutCorner(TilePosition pos, TilePosition first, TilePosition last) {
    const auto cut = [&](int inwardsX, int inwardsY) {
        // For a ring from (4, 4) to (6, 6), the corner (4, 4) unlinks (5, 4) from (4, 5).
        DisconnectNeighbours(pos + TilePosition(inwardsX, 0), pos + TilePosition(0, inwardsY));
    };
    if (pos == first) {
        cut(1, 1);
    } else if (pos == TilePosition(first.x, last.y)) {
        cut(1, -1);
    } else if (pos == last) {
        cut(-1, -1);
    } else if (pos == TilePosition(last.x, first.y)) {
        cut(-1, 1);
    }
}

int WalkCostMap::CalculateWalkCost(const TileEntity* entity) {
    const GlobalSettings& settings = entity->Settings();
    // Health raises the cost and its fraction is dropped: base 10, 0.5 per point and 25 health
    // give 10 + 12 = 22.
    return WrappingAdd(settings.wallCrossBaseCost, TruncateToInt(settings.wallCrossCostPerHP * entity->GetHealth()));
}

void WalkCostMap::ConnectNodeToAllNeighbours(WalkCostNode* node) {
    ForEachTile(node->tilePos - TilePosition(1, 1), {3, 3}, [&](TilePosition pos) {
        WalkCostNode* neighbour = GetNodeAtPos(pos);
        if (neighbour && neighbour != node) neighbour->ConnectNode(node, true);
    });
}

void WalkCostMap::DisconnectNeighbours(TilePosition pos1, TilePosition pos2) {
    WalkCostNode* node1 = GetNodeAtPos(pos1);
    WalkCostNode* node2 = GetNodeAtPos(pos2);
    if (node1 && node2 && node1 != node2) node1->DisconnectNeighbour(node2);
}

void WalkCostMap::DisconnectNeighbours(WalkCostNode* node, int startX, int startY) {
    ForEachTile({startX, startY}, {2, 2}, [&](TilePosition pos) { DisconnectNeighbours(pos, node->tilePos); });
}

void WalkCostMap::ConsiderRegenerating() {
    if (!shouldRegenerate) return;
    shouldRegenerate = !RegenerateWalkMap(regenerationIterations, shouldFullyRegenerate);
    // The full flag serves one call; left set, it would restart the wave each time instead of
    // letting it spread further.
    shouldFullyRegenerate = false;
}

bool WalkCostMap::RegenerateWalkMap(int numIterations, bool fromScratch) {
    if (fromScratch) RegenerateFromScratch();
    // The two lists swap roles after each sweep, one being read while the other collects the next
    // nodes. At two sweeps a call, a wave of seven ends on the fourth call.
    for (int sweep = 0; sweep < numIterations && !nodesToUpdate[currentNodesToUpdate].empty(); ++sweep) {
        const std::size_t next = 1 - currentNodesToUpdate;
        nodesToUpdate[next].clear();
        for (WalkCostNode* node : nodesToUpdate[currentNodesToUpdate]) {
            node->CalculateNeighbours(next, nodesToUpdate[next]);
        }
        currentNodesToUpdate = next;
    }
    if (!nodesToUpdate[currentNodesToUpdate].empty()) return false;
    // Needed for callers that come here directly and not through ConsiderRegenerating.
    shouldRegenerate = false;
    return true;
}

void WalkCostMap::RegenerateFromScratch() {
    if (allNodes.empty()) CreateNodes();
    NodeRoute& sources = nodesToUpdate[currentNodesToUpdate];
    // Drops what is left of an unfinished wave, whose distances are reset below.
    sources.clear();
    for (WalkCostNode* node : allNodes) {
        if (node->containedEntity) sources.push_back(node);
        node->ResetDistances();
    }
}

int WalkCostMap::GetValueAtPos(TilePosition pos, EntityType type) const {
    const WalkCostNode* node = GetNodeAtPos(pos);
    return node ? node->GetDistanceToTarget(type) : -1;
}

int WalkCostMap::GetTraversalCost(TilePosition pos) const {
    const WalkCostNode* node = GetNodeAtPos(pos);
    // In a comparison this makes a tile off the grid the dearest, but adding a cost to it would
    // overflow.
    return node ? node->traversalCost : std::numeric_limits<int>::max();
}

WalkCostMap::Grid<int> WalkCostMap::GenerateWalkDistanceMap(EntityType type) const {
    // A copy of the moment: while shouldRegenerate is set, the wave may have reached only part of
    // the grid.
    return Snapshot(*this, [type](const WalkCostNode& node) { return node.GetDistanceToTarget(type); });
}

WalkCostMap::Grid<float> WalkCostMap::GenerateDirectDistanceMap(EntityType type) const {
    return Snapshot(*this, [type](const WalkCostNode& node) { return node.GetDirectDistanceToTarget(type); });
}

WalkCostMap::Grid<int> WalkCostMap::GenerateWalkShortRangeAnyBuildingCostMap() const {
    return Snapshot(*this, [](const WalkCostNode& node) { return node.shortRangeDistanceNonWall; });
}

WalkCostMap::Grid<int> WalkCostMap::GenerateWalkLongRangeAnyBuildingCostMap() const {
    return Snapshot(*this, [](const WalkCostNode& node) { return node.longRangeDistanceNonWall; });
}

WalkCostMap::Grid<int> WalkCostMap::GenerateWalkCostMap() const {
    return Snapshot(*this, [](const WalkCostNode& node) { return node.traversalCost; });
}

}  // namespace bramble
