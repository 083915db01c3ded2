/*
 * Checks the walk cost map that leads troops to their targets: each tile stores a walking and a
 * direct distance per target kind, and a route steps to ever closer neighbours until it stands on
 * a target. The tests place buildings through the shared world fixture, let the field settle or
 * tick it forward, then read single nodes or ask for a whole route. A change to the buildings
 * leaves distances out of date until regeneration has run to its end, which Settle forces. The
 * last tests cover the deploy map, which decides where troops and spells may land, and the growing
 * of the map.
 */
#include <gmock/gmock.h>

#include "tests/support/WorldFixture.h"
#include "world/IsoUtils.h"
#include "world/pathing/WalkCostMap.h"

namespace bramble {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Turns node pointers into positions, in the same order, so that matchers can compare routes and
// neighbour lists by value.
template <typename Nodes>
std::vector<TilePosition> TilesOf(const Nodes& nodes) {
    std::vector<TilePosition> tiles;
    for (const WalkCostNode* node : nodes) tiles.push_back(node->tilePos);
    return tiles;
}

class FlowField : public WorldFixture {
protected:
    // The fourth argument is the footprint's side in tiles, which the expected tiles below depend
    // on. The two fence levels differ so that a route has a weaker wall to prefer.
    FlowField() {
        content.AddBuilding("keep", 1, "", 3, 1000);
        content.AddBuilding("hut", 1, "", 2, 100);
        content.AddBuilding("tower", 1, "Defence", 1, 100);
        content.AddBuilding("fence", 1, "Wall", 1, 1000);
        content.AddBuilding("fence", 2, "Wall", 1, 30000);
    }

    WalkCostNode& Node(int x, int y) { return *Map().GetNodeAtPosition({x, y}); }
    // Looks from a to b only. A node picks the list to search from the neighbour it is given, so b
    // is passed twice.
    bool Linked(TilePosition a, TilePosition b) {
        return Node(a.x, a.y).GetNodeListForThisNode(&Node(b.x, b.y)).Contains(&Node(b.x, b.y));
    }
    // A failed ASSERT leaves only this method, not the test that called it, so the test goes on
    // with an unfinished field.
    void Settle() { ASSERT_TRUE(Map().ReGenerateWalkCostMap(1000, true)); }
    // The three arguments are kinds to try in turn; passing the same one three times rules out a
    // fallback to another kind.
    std::vector<TilePosition> RouteFrom(int x, int y) {
        constexpr EntityType kind = EntityType_AnyNonWallBuilding;
        return TilesOf(Node(x, y).GetNodeRoute(kind, kind, kind));
    }
    // One generator is shared by the whole process, so tests that count draws set the count or the
    // seed themselves.
    static BattleRandomGenerator& Random() { return BattleRandomGenerator::GetInstance(); }

    /// A keep at (20, 20) inside a ring of strong fences from (17, 17) to (25, 25), with one tile left open.
    void RingKeep(TilePosition gap) {
        // The keep covers 20 to 22 on both axes, which leaves a lane two tiles wide between it and
        // the fences. The ring has 32 tiles; a gap that does not lie on it would close the ring
        // completely.
        Place("BLD_keep_1", {20, 20});
        for (int x = 17; x <= 25; ++x) {
            for (int y = 17; y <= 25; ++y) {
                if ((x == 17 || x == 25 || y == 17 || y == 25) && TilePosition(x, y) != gap)
                    Place("BLD_fence_2", {x, y});
            }
        }
    }
};

TEST_F(FlowField, AnEmptyMapHasNothingToSpread) {
    EXPECT_FALSE(Map().IsRegeneratingWalkMap());
    EXPECT_TRUE(Map().ReGenerateWalkCostMap(1, true));
    // With no building of any kind, the six fields stay at 10000, which stands for "not reached".
    EXPECT_EQ(Node(3, 3).ToString(),
              "Walk node position: [3, 3], Distances: 10000, 10000, 10000, 10000, 10000, 10000, Cost: 10");
    EXPECT_EQ(Map().walkMap->GetValueAtPos({42, 0}, EntityType_Wall), -1);
    // A kind without a field of its own answers 999 and logs the request. That is less than the
    // 10000 of an unreached tile, so the two answers must not be compared.
    EXPECT_EQ(Node(3, 3).GetDistanceToTarget(EntityType_Unit), 999);
    EXPECT_TRUE(log->Has("targetType not on directDistances: EntityType_Unit length: 6"));
}

TEST_F(FlowField, EachFootprintIsClassifiedInItsOwnWay) {
    Place("BLD_fence_1", {2, 2});
    EXPECT_EQ(Node(2, 2).traversalCost, 160);

    // The keep spans (10, 10) to (12, 12). Only its centre is costly to cross; the rim stays at
    // the open-ground cost of 10, and the corner (10, 12) is shifted outwards, to lower x and
    // higher y.
    Place("BLD_keep_1", {10, 10});
    EXPECT_EQ(Node(11, 11).traversalCost, 160);
    EXPECT_EQ(Node(10, 12).traversalCost, 10);
    EXPECT_FLOAT_EQ(Node(10, 12).tileOffset.x, -0.315f);
    EXPECT_FLOAT_EQ(Node(10, 12).tileOffset.y, 0.315f);
    EXPECT_FLOAT_EQ(Node(11, 10).radius, 0.135f);
    // The middles of two adjoining sides, such as (11, 10) and (10, 11), touch diagonally. A link
    // between them would cut across the corner of the blocked centre.
    for (const int x : {10, 12}) {
        for (const int y : {10, 12}) EXPECT_FALSE(Linked({11, y}, {x, 11})) << x << ", " << y;
    }

    // A footprint of two has no centre tile, so its tiles lose the links among themselves instead,
    // while the links to the outside stay.
    Place("BLD_hut_1", {20, 20});
    EXPECT_FALSE(Linked({20, 20}, {21, 20}) || Linked({20, 20}, {21, 21}) || Linked({21, 20}, {21, 21}));
    EXPECT_TRUE(Linked({20, 20}, {19, 19}));

    // The camp spans five by five tiles and blocks just the middle one, (32, 32). Diagonals past
    // that tile are cut, those further out remain.
    Place("BLD_troopcamp_1", {30, 30});
    for (int x = 30; x < 35; ++x) {
        for (int y = 30; y < 35; ++y) EXPECT_EQ(Map().IsPositionBlocked({x, y}), x == 32 && y == 32);
    }
    EXPECT_EQ(Node(30, 30).tileOffset, Vector2());
    EXPECT_FALSE(Linked({32, 31}, {31, 32}));
    EXPECT_TRUE(Linked({31, 30}, {30, 31}));
}

TEST_F(FlowField, RestoredLinksGoToTheEndOfTheList) {
    using P = TilePosition;
    // Straight neighbours come before diagonal ones. The hut covers (20, 20) to (21, 21), so it
    // cuts three links of this node; after its destruction each returns at the end of its own
    // group, (20, 20) behind the other diagonals.
    EXPECT_THAT(TilesOf(Node(21, 21).GetAllNeighbours()),
                ElementsAre(P(20, 21), P(21, 20), P(21, 22), P(22, 21), P(20, 20), P(20, 22), P(22, 20), P(22, 22)));
    Place("BLD_hut_1", {20, 20}).Destroy();
    EXPECT_THAT(TilesOf(Node(21, 21).GetAllNeighbours()),
                ElementsAre(P(21, 22), P(22, 21), P(20, 21), P(21, 20), P(20, 22), P(22, 20), P(22, 22), P(20, 20)));
}

TEST_F(FlowField, AWaveSpreadsTwoTilesATickOverTheLiftedField) {
    TileEntity& near = Place("BLD_tower_1", {10, 10});
    Place("BLD_tower_1", {30, 10});
    Settle();
    const auto distance = [&](int x) { return Node(x, 10).GetDistanceToTarget(EntityType_DefensiveBuilding); };
    EXPECT_EQ(distance(13), 30);
    // One straight step of 1 and one diagonal step of 1.415 lead to the tower.
    EXPECT_FLOAT_EQ(Node(12, 11).GetDirectDistanceToTarget(EntityType_DefensiveBuilding), 2.415f);

    // Tiles that the new wave has not reached keep their old value plus 10000, so the old slope
    // remains readable: 13 goes from 30 to 10030. The wave from the tower at 30 gets to 32 in the
    // first tick and to 34 in the second.
    near.Destroy();
    Tick();
    EXPECT_EQ(distance(32), 20);
    EXPECT_EQ(distance(33), 10030);
    EXPECT_EQ(distance(13), 10030);
    Tick();
    EXPECT_EQ(distance(34), 40);
    EXPECT_EQ(distance(35), 10050);

    ASSERT_TRUE(RunUntil([&] { return !Map().IsRegeneratingWalkMap(); }));
    // Seventeen straight steps to the tower at 30, the only one left.
    EXPECT_EQ(distance(13), 170);
}

// Recomputes each stored distance from the neighbours. Every field needs a source for this to
// hold: in an empty one all tiles read 10000, while the best neighbour would give 10010. The extra
// buildings provide those sources.
TEST_F(FlowField, InASettledFieldEveryTileIsOneStepFromItsBestNeighbour) {
    RingKeep({25, 19});
    Place("BLD_hut_1", {3, 30});
    Place("BLD_tower_1", {23, 18});
    Place("BLD_solidMine_1", {35, 8});
    Settle();

    for (const WalkCostNode* node : Map().walkMap->GetAllNodesDebug()) {
        for (std::size_t field = 0; field < WalkCostNode::numDistances; ++field) {
            // Uses the field index as the kind, so the kinds that have a field must come first in
            // the enum, in field order.
            const auto kind = static_cast<EntityType>(field);
            const TileEntity* building = node->containedEntity;
            const bool source = building && IsoUtils::EntityTypeMatchesCriteria(building->entityType, kind);
            int walk = source ? 0 : INT_MAX;
            double direct = walk;
            for (const WalkCostNode* from : node->GetAllNeighbours()) {
                const bool diagonal = node->IsDiagonal(from);
                // The step is priced by the tile being computed, not by the neighbour. A tile of
                // cost 160 adds 160 either way, open ground 10 straight or 14 diagonally.
                walk = std::min(walk, from->distances[field] + std::max(diagonal ? 14 : 10, node->traversalCost));
                direct = std::min(direct, from->directDistances[field] + (diagonal ? WalkCostNode::diagonalDist : 1));
            }
            ASSERT_EQ(node->distances[field], walk) << NameOf(kind) << node->ToString();
            ASSERT_EQ(node->directDistances[field], direct) << NameOf(kind) << node->ToString();
        }
    }
}

TEST_F(FlowField, ARouteTakesTheGapAndOtherwiseTheWeakestWall) {
    const TilePosition gap(25, 19);
    RingKeep(gap);
    Settle();
    EXPECT_THAT(RouteFrom(10, 21), Contains(gap));

    // Closes the ring with the weaker fence. The route still goes there, crosses a single blocked
    // tile and ends on a tile of the keep.
    Place("BLD_fence_1", gap);
    Settle();
    const std::vector<TilePosition> route = RouteFrom(10, 21);
    EXPECT_THAT(route, Contains(gap));
    EXPECT_EQ(std::count_if(route.begin(), route.end(), [&](TilePosition t) { return Map().IsPositionBlocked(t); }), 1);
    EXPECT_EQ(Node(route.back().x, route.back().y).containedEntity->Template()->id, "BLD_keep_1");
}

TEST_F(FlowField, RangedTroopsIgnoreWallsThatTheyCanShootOver) {
    const TilePosition gap(25, 19);
    RingKeep(gap);
    Settle();
    // From x = 16 to the keep's edge at x = 20 is four steps, as if the fence at 17 were absent.
    // The ordinary distance has to pay for the detour or the wall.
    EXPECT_EQ(Node(16, 21).shortRangeDistanceNonWall, 40);
    EXPECT_EQ(Node(16, 21).longRangeDistanceNonWall, 40);
    EXPECT_GT(Node(16, 21).GetDistanceToTarget(EntityType_AnyNonWallBuilding), 150);
    EXPECT_THAT(TilesOf(Node(10, 21).GetRangedNodeRoute(EntityType_AnyNonWallBuilding, false)), Not(Contains(gap)));
}

TEST_F(FlowField, ARouteFallsBackToTheKindThatExists) {
    Place("BLD_tower_1", {10, 10});
    Settle();
    using P = TilePosition;
    // Neither walls nor resource buildings exist, so the third kind decides. The starting tile is
    // not part of the route, the target tile is.
    EXPECT_THAT(
        TilesOf(Node(13, 10).GetNodeRoute(EntityType_Wall, EntityType_ResourceBuilding, EntityType_AnyBuilding)),
        ElementsAre(P(12, 10), P(11, 10), P(10, 10)));

    Random().SetSeed(7);
    // Standing on the target already, the route is that one tile and uses no random number.
    EXPECT_THAT(RouteFrom(10, 10), ElementsAre(P(10, 10)));
    EXPECT_EQ(Random().count, 0);
}

// The generator yields one sequence, so a draw more or less would shift every later value. Index 0
// is the field of EntityType_ResourceBuilding.
TEST_F(FlowField, TiesAreSettledByAFixedNumberOfDraws) {
    WalkCostNode& here = Node(5, 5);
    for (WalkCostNode* node : here.GetAllNeighbours()) node->distances[0] = 110;
    here.distances[0] = 100;
    Node(4, 5).distances[0] = Node(5, 4).distances[0] = Node(4, 4).distances[0] = 90;
    const auto choose = [&](TilePosition direction, int draws) {
        Random().count = 0;
        const TilePosition tile = here.GetBestNode(EntityType_ResourceBuilding, direction)->tilePos;
        EXPECT_EQ(Random().count, draws);
        return tile;
    };

    // Three neighbours tie at 90. With the straight bias at 100 the diagonal (4, 4) never wins
    // without a heading.
    here.straightBias = here.continueBias = 100;
    for (int i = 0; i < 20; ++i) EXPECT_NE(choose({}, 2), TilePosition(4, 4));
    // The heading is found even among the diagonals that the straight bias ruled out.
    EXPECT_EQ(choose({-1, -1}, 2), TilePosition(4, 4));
    // No tied neighbour lies towards (1, 0), so the heading fails and a third draw follows. Just
    // the count is checked here.
    choose({1, 0}, 3);

    // A single best neighbour leaves nothing to settle, and one draw is still made.
    Node(6, 6).distances[0] = 89;
    EXPECT_EQ(choose({}, 1), TilePosition(6, 6));
}

// A boundary of 2 closes the square around a building, corners included: (22, 22) is shut, (23,
// 20) open. The edge column at (0, 10) stays open although a tower stands beside it. Landing is
// possible up to three tiles outside, from -3 to 44, and spells ignore buildings.
TEST_F(FlowField, TroopsMayLandOnlyBeyondTheBoundary) {
    content.Settings().buildingDeployabilityBoundary = 2;
    content.Settings().wallDeployabilityBoundary = 1;
    Place("BLD_tower_1", {1, 10});
    Place("BLD_tower_1", {20, 20});
    Map().StartPreBattle();

    const struct {
        TilePosition tile;
        bool troop, spell;
    } cases[] = {
        {{20, 20}, false, true}, {{22, 20}, false, true},  {{22, 22}, false, true},
        {{23, 20}, true, true},  {{0, 10}, true, true},    {{-3, 10}, true, true},
        {{44, 44}, true, true},  {{-4, 10}, false, false}, {{45, 0}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Map().CanDeployAtTilePosition(c.tile, false), c.troop) << c.tile.ToString();
        EXPECT_EQ(Map().CanDeployAtTilePosition(c.tile, true), c.spell) << c.tile.ToString();
    }
    EXPECT_EQ(Map().deployabilityMap.DistanceFromBuildingAtPoint({30, 20}), 10);
}

TEST_F(FlowField, ATutorialZoneClosesEverythingElse) {
    content.Settings().buildingDeployabilityBoundary = content.Settings().wallDeployabilityBoundary = 0;
    Place("BLD_tower_1", {6, 5});
    Map().StartPreBattle();
    int announced = 0;
    Map().onDeployMapGenerated.AddUnowned([&] { ++announced; });
    // The zone covers x from 5 to 7 and y from 5 to 6. Of its six tiles the tower takes (6, 5), as
    // a boundary of 0 closes only the building's own tile.
    Map().SetTroopDeployableAreas({{5, 5, 3, 2}});

    std::vector<TilePosition> open;
    for (int x = -3; x < 45; ++x) {
        for (int y = -3; y < 45; ++y) {
            if (Map().CanDeployAtTilePosition({x, y}, false)) open.emplace_back(x, y);
        }
    }
    using P = TilePosition;
    EXPECT_THAT(open, ElementsAre(P(5, 5), P(5, 6), P(6, 6), P(7, 5), P(7, 6)));
    EXPECT_TRUE(Map().CanDeployAtTilePosition({30, 30}, true));
    EXPECT_EQ(announced, 1);
}

TEST_F(FlowField, AGrownVillageKeepsItsBuildingsAndReachesTheNewGround) {
    TileEntity& tower = Place("BLD_tower_1", {40, 40});
    const TileContainer* container = Map().GetTileContainerAtPosition(Owner_Defence, {40, 40});
    Map().Resize({50, 46});

    EXPECT_EQ(World().size(), TilePosition(50, 46));
    // The container has to be the same object after the resize, so pointers taken earlier remain
    // usable.
    EXPECT_EQ(Map().GetTileContainerAtPosition(Owner_Defence, {40, 40}), container);
    EXPECT_THAT(container->entities, ElementsAre(&tower));
    // Nine steps from the tower at x = 40, right after the resize and without a call to Settle.
    EXPECT_EQ(Node(49, 40).GetDistanceToTarget(EntityType_AnyBuilding), 90);
    EXPECT_TRUE(Map().IsPositionDeployable({49, 45}));
}

}  // namespace
}  // namespace bramble
