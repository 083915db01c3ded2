/*
 * Exercises the tile map: the order of updates, queued additions and removals, which tiles can be
 * entered or built on, and the searches for targets and allies. Entities are added through the
 * fixture, and the tests then tick the world or query the map directly. Changes to the entity
 * lists wait for a tick, while the walk map reacts at once. Many searches depend on the order in
 * which entities were added, so the order of the setup lines is part of each test.
 */
#include <gmock/gmock.h>

#include "tests/support/WorldFixture.h"
#include "world/IsoUtils.h"
#include "world/pathing/WalkCostNode.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Runs a piece of the test inside the entity's update.
struct OnUpdate : TileEntityComponent {
    // The action runs on each update of its entity, so whatever it captures by reference must
    // outlive the ticks of the test.
    explicit OnUpdate(std::function<void()> action) : action(std::move(action)) {}
    void Update(float) override { action(); }
    std::function<void()> action;
};

class Grid : public WorldFixture {
protected:
    Grid() {
        content.AddBuilding("tower", 1, "Defence", 1, 100);
        content.AddBuilding("fence", 1, "Wall", 1, 100);
        content.AddBuilding("statue", 1, "Decoration", 1, 100);
        content.AddTroop("pawn", 1, 100);
        content.AddTroop("golem", 1, 100).buffImunity = "mend";
        content.AddTroop("bird", 1, 100).isFlying = 1;
        // The giant covers 2 by 2 tiles, which lets a test block it by a tile other than its own
        // position.
        EntityTemplateTo& giant = *content.AddTroop("giant", 1, 100).entityTo;
        giant.tileWidth = giant.tileHeight = 2;
    }

    TileEntity& Attacker(int x, int y) { return Dummy("TRP_pawn_1", {x, y}, Owner_Offence); }
    TileEntity& Defender(int x, int y) { return Dummy("TRP_pawn_1", {x, y}, Owner_Defence); }
    // A defending pawn whose type is changed once it is on the map; it has no template of its own.
    TileEntity& Villager(int x, int y) {
        TileEntity& villager = Defender(x, y);
        villager.entityType = EntityType_Villager;
        return villager;
    }
    // Gives the tile's live list, not a copy, so its contents change with the next tick.
    const EntityList& On(OwnerType owner, int x, int y) {
        return Map().GetTileContainerAtPosition(owner, {x, y})->entities;
    }
};

TEST(TilePositions, WrapAndClassify) {
    // Adding past INT_MAX must wrap around to INT_MIN.
    EXPECT_EQ(TilePosition(INT_MAX, 0) + TilePosition(1, 0), TilePosition(INT_MIN, 0));
    EXPECT_EQ(TilePosition(1, 0).GetHashCode(), 397);
    // For a diagonal change the horizontal part decides. Negative y is up, and the length of the
    // step does not matter.
    EXPECT_EQ(IsoUtils::DirectionFromPositionChange({1, -1}), TileDirection::Right);
    EXPECT_EQ(IsoUtils::DirectionFromPositionChange({0, -3}), TileDirection::Up);
    // Matching is not plain equality: a unit passes even when walls are asked for, and a
    // decoration does not count as a building.
    EXPECT_TRUE(IsoUtils::EntityTypeMatchesCriteria(EntityType_Unit, EntityType_Wall));
    EXPECT_TRUE(IsoUtils::EntityTypeMatchesCriteria(EntityType_Wall, EntityType_AnyBuilding));
    EXPECT_FALSE(IsoUtils::EntityTypeMatchesCriteria(EntityType_Wall, EntityType_AnyNonWallBuilding));
    EXPECT_FALSE(IsoUtils::EntityTypeMatchesCriteria(EntityType_Decoration, EntityType_AnyBuilding));
    // Halves round away from zero: -0.5 becomes -1 and 2.5 becomes 3. Rounding to even would give
    // 0 and 2.
    EXPECT_EQ(PositionTarget({-0.5f, 2.5f}, 0).GetTilePos(), TilePosition(-1, 3));
}

TEST_F(Grid, DefendersUpdateFirstAndNewcomersWaitForTheNextTick) {
    std::string order;
    const auto note = [&](TileEntity& entity, char name) {
        entity.AddComponent<OnUpdate>([&, name] { order += name; });
    };
    note(Attacker(1, 1), 'a');
    note(Defender(2, 2), 'd');
    Defender(3, 3).AddComponent<OnUpdate>([&] {
        // This runs while order is still "d", thus only in the first tick. That tick gives "da"
        // and the second gives "dna", with the newcomer behind the older defenders and ahead of
        // the attacker.
        if (order == "d") note(Defender(4, 4), 'n');
    });
    Tick(2);
    EXPECT_EQ(order, "dadna");

    World().Pause(true);
    // The map is updated directly here, so the pause has to be respected by the map itself.
    Map().Update(0.05f);
    EXPECT_EQ(order, "dadna");
}

TEST_F(Grid, TheWalkMapHearsOfAQueuedChangeAtOnceAndTheGridATickLater) {
    const TileEntityPtr fence = Config().getBuildingTemplate("BLD_fence_1")->createEntity(Owner_Defence);
    fence->SetTilePosition({5, 5});
    World().QueueForAdd(fence);
    // Pathing already treats the tile as blocked, although the fence is in no tile list before the
    // tick.
    EXPECT_TRUE(Map().IsPositionBlocked({5, 5}));
    EXPECT_THAT(On(Owner_Defence, 5, 5), IsEmpty());
    Tick();

    std::size_t stillOnTile = 0;
    // Listeners to onDestroy run while the entity is still listed on its tile.
    fence->onDestroy.AddUnowned([&] { stillOnTile = On(Owner_Defence, 5, 5).size(); });
    fence->Destroy();
    EXPECT_FALSE(Map().IsPositionBlocked({5, 5}));
    EXPECT_TRUE(Map().IsEntityQueuedForRemoval(fence.get()));
    Tick();
    EXPECT_EQ(stillOnTile, 1u);
    EXPECT_THAT(On(Owner_Defence, 5, 5), IsEmpty());
}

TEST_F(Grid, RemovalsThatCauseRemovalsAreDoneInTheSameTick) {
    EntityList chain;
    for (int i = 0; i < 20; ++i) chain.push_back(&Defender(i, 1));
    // Each death destroys the next defender, so removals are queued while others are being carried
    // out. One tick must work through all 20.
    for (std::size_t i = 1; i < chain.size(); ++i) chain[i - 1]->onDestroy.AddUnowned([&, i] { chain[i]->Destroy(); });
    chain[0]->Destroy();
    Tick();
    EXPECT_THAT(Map().getAllEntitiesByOwnerType(Owner_Defence), IsEmpty());
}

// Each call to Destroy is announced, so listeners must cope with hearing it twice. The removal
// itself may not take anything else, such as the tower, off the list.
TEST_F(Grid, ASecondDestroyIsAnnouncedAgainAndHarmsNothing) {
    TileEntity& castle = Place("BLD_castle_1", {5, 5});
    TileEntity& tower = Place("BLD_tower_1", {9, 9});
    int announced = 0;
    castle.onDestroy.AddUnowned([&] { ++announced; });
    castle.Destroy();
    castle.Destroy();
    Tick();
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(Map().commandCenter, nullptr);
    EXPECT_THAT(Map().getAllEntitiesByOwnerType(Owner_Defence), ElementsAre(&tower));
}

TEST_F(Grid, OnlyAttackersOnFootAreStoppedByAWall) {
    Place("BLD_fence_1", {5, 5});
    TileEntity& walker = Attacker(4, 5);
    EXPECT_FALSE(walker.SetTilePosition({5, 5}));
    // A refused move leaves the walker listed on the tile it came from.
    EXPECT_THAT(On(Owner_Offence, 4, 5), ElementsAre(&walker));

    TileEntity& giant = Dummy("TRP_giant_1", {1, 1}, Owner_Offence);
    // At [4, 4] the giant would also cover the fence on [5, 5], and at [41, 0] its second column
    // would be 42, off the map.
    EXPECT_FALSE(giant.SetTilePosition({4, 4}));
    EXPECT_FALSE(giant.SetTilePosition({41, 0}));

    walker.canJump = true;
    EXPECT_TRUE(walker.SetTilePosition({5, 5}));
    EXPECT_TRUE(Defender(4, 5).SetTilePosition({5, 5}));
    EXPECT_TRUE(Dummy("TRP_bird_1", {4, 5}, Owner_Offence).SetTilePosition({5, 5}));
}

TEST_F(Grid, BuildingsKeepOffTheBorderAndOffEachOther) {
    TileEntity& castle = Place("BLD_castle_1", {5, 5});
    TileEntity& statue = Place("BLD_statue_1", {9, 5});
    Defender(20, 20);
    // A list of ignored entities replaces the usual exemption of the building itself. With it the
    // castle fits at [8, 5] over the statue, but not at [6, 6], where its own old place is in the
    // way.
    const EntityList ignoreStatue = {&statue};
    const struct {
        TilePosition tile;
        const EntityList* ignored;
        bool fits;
    } cases[] = {
        {{6, 6}, nullptr, true},       {{7, 5}, nullptr, false},       {{0, 20}, nullptr, false},
        {{39, 20}, nullptr, false},    {{38, 38}, nullptr, true},      {{20, 20}, nullptr, true},
        {{8, 5}, &ignoreStatue, true}, {{6, 6}, &ignoreStatue, false}, {{INT_MAX, INT_MAX}, nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Map().CanPlaceBuildingAtPosition(&castle, c.tile, c.ignored), c.fits) << c.tile.ToString();
    }
}

TEST_F(Grid, SquareScansGoColumnByColumnFromTheFirstTile) {
    TileEntity& asker = Attacker(10, 10);
    TileEntity& east = Defender(13, 7);
    TileEntity& castle = Place("BLD_castle_1", {6, 11});
    TileEntity& dead = Defender(10, 11);
    dead.health = 0;
    Place("BLD_statue_1", {11, 11});
    Defender(14, 10);

    // A range of 2.1 is rounded up to 3 tiles, so columns 7 to 13 are scanned. The castle, met in
    // column 7, comes before the defender in column 13, and the one in column 14 is out of reach.
    // The dead and the statue are passed over.
    EXPECT_THAT(Map().GetPotentialTargetsForEntityWithRange(&asker, 2.1f), ElementsAre(&castle, &east));
    EXPECT_THAT(Map().GetPotentialUnitTargetsForEntityWithRange(&asker, 2.1f), ElementsAre(&east));
    // The scan starts from the castle's first tile, [6, 11], so it ends at column 9, one short of
    // the asker.
    EXPECT_THAT(Map().GetPotentialTargetsForEntityWithRange(&castle, 3), IsEmpty());
    // Allies are not reduced to one entry each: the castle covers four tiles of the scanned square
    // and is listed four times.
    EXPECT_EQ(Map().GetPotentialAlliesForEntityWithRange(&castle, 1).size(), 4u);
    EXPECT_EQ(Map().GetTileContainersWithinRange(&asker, 0).size(), 1u);
    // A huge range is cut to the map. A negative one gives no tiles at all, whereas 0 still gives
    // the asker's own.
    EXPECT_EQ(Map().GetTileContainersWithinRange(&asker, 1e30f).size(), 42u * 42u);
    EXPECT_THAT(Map().GetTileContainersWithinRange(&asker, -0.5f), IsEmpty());

    // The exact queries include their boundary, and the dead.
    EXPECT_THAT(Map().GetAllOpponentsForEntityWithinExactRange(&asker, 1, {10, 10}, {10, 10}), ElementsAre(&dead));
    EXPECT_THAT(Map().GetAllEntitiesWithinExactRange(&asker, 1, {10, 10}, {10, 10}), ElementsAre(&asker, &dead));
    // The distance was exactly 1, which counts as inside; this small shift puts it just out of
    // range.
    dead.tileOffset.y = 0.01f;
    EXPECT_THAT(Map().GetAllOpponentsForEntityWithinExactRange(&asker, 1, {10, 10}, {10, 10}), IsEmpty());
}

TEST_F(Grid, TheNearestSearchSettlesForTheFirstWithinFourTiles) {
    TileEntity& asker = Attacker(0, 0);
    // With no opponents the search returns null, whatever the entry point.
    EXPECT_EQ(Map().GetClosestOpponentToEntity(&asker, 3), nullptr);
    Defender(7, 0);
    TileEntity& three = Defender(3, 0);
    TileEntity& two = Defender(2, 0);
    // The search begins at the given index and stops at the first opponent within four tiles. From
    // 0 it passes the one at 7 and takes the one at 3 without looking at the closer one. Index 5
    // wraps around to 2 in a list of three.
    EXPECT_EQ(Map().GetClosestOpponentToEntity(&asker, 0), &three);
    EXPECT_EQ(Map().GetClosestOpponentToEntity(&asker, 5), &two);
    EXPECT_EQ(Map().GetClosestAllyToEntity(&three, 1), &two);
}

TEST_F(Grid, AHealerPrefersTheInjuredUnlessAHealthyAllyIsCloseAndMetFirst) {
    TileEntity& healer = Attacker(0, 0);
    // The golem is injured and nearest, but it is immune to the buff being offered, so it is no
    // candidate.
    Dummy("TRP_golem_1", {1, 0}, Owner_Offence).health = 1;
    TileEntity& injured = Attacker(9, 0);
    injured.health = 50;
    TileEntity& healthy = Attacker(2, 0);
    EXPECT_EQ(Map().GetClosestInjuredAllyToEntity(&healer, 0, "mend"), &injured);
    // Starting at index 3 meets the healthy ally first, and at 2 tiles it is close enough to end
    // the search.
    EXPECT_EQ(Map().GetClosestInjuredAllyToEntity(&healer, 3, "mend"), &healthy);
}

TEST_F(Grid, ABattleNeverNoticesVillagers) {
    TileEntity& asker = Attacker(0, 0);
    TileEntity& villager = Villager(1, 0);
    TileEntity& first = Defender(2, 0);
    Villager(1, 1);
    TileEntity& second = Defender(3, 0);

    // Entry points count only the two real defenders, so even ones give the first and odd ones the
    // second. If villagers took up indexes, 1 would also lead to the first.
    for (int entryPoint = 0; entryPoint < 6; ++entryPoint) {
        EXPECT_EQ(Map().GetClosestOpponentToEntity(&asker, entryPoint), entryPoint % 2 ? &second : &first);
    }
    EXPECT_THAT(Map().GetAllEntitiesWithinExactRange(&asker, 2, {0, 0}, {0, 0}), ElementsAre(&asker, &first));
    EXPECT_THAT(Map().GetPotentialAlliesForEntityWithRange(&first, 1), ElementsAre(&first, &second));

    World().onAnyEntityDestroyed.AddUnowned([] { ADD_FAILURE(); });
    villager.Destroy();
    Tick();

    // Outside a battle the same query does list a villager.
    Open(TileWorldMode::Canvas);
    TileEntity& atHome = Villager(1, 0);
    EXPECT_THAT(Map().GetPotentialAlliesForEntityWithRange(&atHome, 1), ElementsAre(&atHome));
}

TEST_F(Grid, AStraightLineEndsAtTheNearestTargetOrAtAWall) {
    constexpr EntityType defence = EntityType_DefensiveBuilding;
    // Up is towards smaller y, so the fence on [5, 3] stands between the start and the tower on
    // [5, 2]. The version that ignores blockers still finds that tower.
    Place("BLD_fence_1", {5, 3});
    TileEntity& hidden = Place("BLD_tower_1", {5, 2});
    Place("BLD_tower_1", {8, 5});
    Place("BLD_tower_1", {3, 5});

    EXPECT_THAT(Map().GetStraightLineToTarget({5, 5}, defence, TileDirection::Up), IsEmpty());
    EXPECT_EQ(Map().GetStraightLineToTargetIgnoringBlockers({5, 5}, defence, TileDirection::Up), &hidden);
    // Without a direction the nearest target wins: the tower 2 tiles to the left over the one 3 to
    // the right. The line leaves out the starting tile and includes the target's.
    EXPECT_THAT(Map().GetStraightLineToTarget({5, 5}, defence, TileDirection::NotDefined),
                ElementsAre(Map().GetNodeAtPosition({4, 5}), Map().GetNodeAtPosition({3, 5})));
    EXPECT_EQ(Map().GetStraightLineToTargetIgnoringBlockers({5, 5}, defence, TileDirection::Down), nullptr);
}

// The fence is added first, yet the guard is chosen over it, until walls become the preferred
// target.
TEST_F(Grid, OnATileAUnitOrThePreferredKindComesBeforeTheRest) {
    TileEntity& asker = Attacker(0, 0);
    TileEntity& fence = Place("BLD_fence_1", {5, 5});
    EXPECT_EQ(Map().GetTargetForEntityAtPosition(&asker, {5, 5}), &fence);
    TileEntity& guard = Defender(5, 5);
    EXPECT_EQ(Map().GetTargetForEntityAtPosition(&asker, {5, 5}), &guard);
    asker.SetNewPreferredTarget("Wall", 0, false);
    EXPECT_EQ(Map().GetTargetForEntityAtPosition(&asker, {5, 5}), &fence);
}

TEST_F(Grid, OnlyTheHomeWorldLetsGoOfSpentProjectiles) {
    for (const TileWorldMode mode : {TileWorldMode::Battle, TileWorldMode::Canvas}) {
        Open(mode);
        std::vector<Ref<TileEntity>> shots;
        for (int i = 0; i < 400; ++i) {
            TileEntity& shot = Defender(5, 5);
            shot.entityType = EntityType_Projectile;
            shot.SetTilePosition({6, 6}, true);
            // The reference does not keep the shot alive; it turns false once the world lets go of
            // it.
            shots.emplace_back(shot);
            shot.Destroy();
            Tick();
        }
        // A battle still holds the first of 400 shots, while at home it is gone. The newest
        // survives in both, so release lags behind destruction.
        EXPECT_EQ(bool(shots.front()), mode == TileWorldMode::Battle);
        EXPECT_TRUE(shots.back());
        // The shots moved to [6, 6], but those still alive are counted on [5, 5], where they were
        // added.
        EXPECT_EQ(std::ssize(On(Owner_Defence, 5, 5)), std::ranges::count_if(shots, [](auto& shot) { return !!shot; }));
    }
}

TEST_F(Grid, AnEntityThatOutlivesItsWorldIsOnNoMap) {
    // Holding the shared pointer keeps the tower alive after its world is replaced. It must then
    // report no world instead of a stale one, and its stats must stay readable.
    const TileEntityPtr survivor = Place("BLD_tower_1", {5, 5}).shared_from_this();
    Open(TileWorldMode::Canvas);
    EXPECT_EQ(survivor->World(), nullptr);
    EXPECT_EQ(survivor->Parameters->HP(), 100);
}

}  // namespace
}  // namespace bramble
