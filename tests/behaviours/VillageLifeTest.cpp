/*
 * Checks the life of the home village: troops loitering and sparring at their camp, villagers
 * walking, burning and dancing, and rarer figures and events. A test typically opens the village,
 * adds figures and runs the clock until something happens. Several pin down random draws instead:
 * they seed the shared NonBattleRandomGenerator and a local one alike, repeat by hand the draws
 * the figure should make, and compare the results. There the order of the draws matters as much as
 * their ranges, so a draw added or moved in the figures' code fails these tests.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "army/heroes/OwnedHero.h"
#include "army/troops/OwnedTroop.h"
#include "behaviours/movement/Steering.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/Time.h"
#include "tests/behaviours/Scene.h"
#include "village/BuildingCommands.h"

namespace bramble {
namespace {

using testing::ElementsAre;

class VillageFigures : public Scene {
protected:
    // Sets camp, which stays null in tests that open a home with OpenHome alone.
    void OpenVillage() {
        OpenHome();
        Place("BLD_castle_1", {20, 20});
        camp = &Place("BLD_troopcamp_1", {8, 8});
    }
    // Figures belong to the village, so they are dropped for the defence. Open a home first:
    // outside friendly mode Drop would start a battle.
    TileEntity& Figure(const std::string& type, TilePosition tile) { return Drop(type, tile, Owner_Defence); }
    // Ends a celebration, so that the next tick draws a new spot from `seed`; `expected` is seeded alike and has
    // made the same draws before the spot's.
    static void Recompute(CanvasTroopTroopComponent& figure, NonBattleRandomGenerator& expected, int seed = 1234) {
        // The long update outlasts the celebration without choosing a spot yet. The generators are
        // seeded after it, so its own draws do not count, and the short update then makes the
        // choice.
        figure.Celebrate();
        figure.Update(3);
        NonBattleRandomGenerator::GetInstance().Seed(seed);
        expected.Seed(seed);
        expected.Range(0.0f, 2.5f);  // the next period's head start
        figure.Update(0.01f);
    }
    // A lodge at (30, 30) that keeps `count` ninjas about it, and the time for them to walk out.
    TileEntity& LodgeWithNinjas(int count) {
        BuildingTemplateTo& lodge = content.AddBuilding("lodge", 1, "", 3);
        lodge.bonusTroopId = "TRP_ninja_1";
        lodge.bonusTroopCount = count;
        OpenVillage();
        TileEntity& building = Place("BLD_lodge_1", {30, 30});
        Run(20);
        return building;
    }
    static VillagerEntityComponent& Villager(TileEntity& entity) {
        return *entity.FindComponentType<VillagerEntityComponent>();
    }
    static CanvasTroopTroopComponent& Soldier(TileEntity& entity) {
        return *entity.FindComponentType<CanvasTroopTroopComponent>();
    }

    TileEntity* camp = nullptr;
};

TEST_F(VillageFigures, TroopsGatherAtTheirCampAndTakeTurnsToSparHarmlessly) {
    OpenVillage();
    TileEntity& first = Figure("archer", {30, 30});
    TileEntity& second = Figure("archer", {30, 5});
    int arrows = 0;
    // Subscribed after both archers are in, so what it counts is new entities, the arrows they
    // spar with.
    Map().onEntityAdded.AddUnowned([&] { ++arrows; });
    for (int tick = 0; tick < 1200; ++tick) {
        Tick();
        ASSERT_FALSE(Soldier(first).Sparring() && Soldier(second).Sparring());
    }
    EXPECT_LT(Apart(first, *camp), 6);
    EXPECT_LT(Apart(second, *camp), 6);
    EXPECT_EQ(camp->visualTroopSpaceUsed, 2);
    EXPECT_GT(arrows, 0);
    EXPECT_EQ(Lost(*camp), 0);

    Map().TellUnitsPostedOnCampToCelebrate(camp);
    Tick();
    EXPECT_EQ(first.state, TileEntityState_Celebrate);
    EXPECT_NEAR(TickUntil([&] { return first.state != TileEntityState_Celebrate; }), 20, 7);
}

// A figure picks a new spot the tick after a celebration; the draws come in a fixed order.
TEST_F(VillageFigures, ASpotByTheCampIsDrawnOffsetsFirstThenSides) {
    OpenVillage();
    const Vector2 middle = camp->GetPositionForTargetting();
    const float width = 42;
    // Then the figure shuffles the free tiles around it to break ties on its way.
    const auto skipShuffle = [](TileEntity& entity, NonBattleRandomGenerator& expected) {
        int free = 0;
        // A shuffle of n tiles takes n - 1 draws. With all eight neighbours free these are
        // Range(0, 8) down to Range(0, 2), seven in all; with one or none there is no draw.
        for (const TilePosition step : Steering::kNeighbourSteps) {
            if (Soldier(entity).IsPositionValid(entity.tilePos + step)) ++free;
        }
        for (int left = free; left > 1; --left) expected.Range(0, left);
    };
    const auto clamped = [width](Vector2 spot) {
        return Vector2{std::clamp(spot.x, 0.0f, width), std::clamp(spot.y, 0.0f, width)};
    };

    // Away from the camp, beside it on its row, and on top of it (which takes a fifth draw).
    World().sparringTargets.push_back(camp);
    for (const TilePosition tile : {TilePosition(20, 30), TilePosition(11, 9), TilePosition(8, 8)}) {
        TileEntity& entity = Figure("archer", tile);
        CanvasTroopTroopComponent& figure = Soldier(entity);
        figure.SetTarget(camp);
        NonBattleRandomGenerator expected;
        Recompute(figure, expected);
        // One statement per draw fixes the order, which C++ would leave open among the arguments
        // of a single call.
        const float r1 = expected.Range(1.6f, 3.0f);
        const float r2 = expected.Range(1.6f, 3.0f);
        const float ox = expected.Range(1, 10) < 6 ? r1 : -r1;
        const float oy = expected.Range(1, 10) < 6 ? r2 : -r2;
        const Vector2 centre = entity.GetFullTilePositionForCentre();
        Vector2 d = centre - middle;
        Vector2 spot;
        // A figure more than 3.2 tiles away on either axis gets the full offset on both. One
        // beside the camp gets it on the longer axis and a tenth on the other: with d = (2.5,
        // 0.5), x lands 1.6 to 3 tiles from the middle, while y shifts by 0.16 to 0.3 from where
        // the figure stands.
        if (std::abs(d.x) > 3.2f || std::abs(d.y) > 3.2f) {
            spot = middle + Vector2{ox, oy};
        } else if (std::abs(d.x) < 1.5f && std::abs(d.y) < 1.5f) {
            // A figure right on the middle gets d = (1, 0), so there is a direction to normalise.
            // The else matters: one axis at most is nudged.
            if (d.x == 0) {
                d.x = 1;
            } else if (d.y == 0) {
                d.y = 1;
            }
            spot = middle + d.Normalized() * expected.Range(2.6f, 3.0f);
        } else if (std::abs(d.x) > std::abs(d.y)) {
            spot = {middle.x + ox, centre.y + 0.1f * oy};
        } else {
            spot = {centre.x + 0.1f * ox, middle.y + oy};
        }
        EXPECT_EQ(figure.targetPos, clamped(spot)) << tile.x << "," << tile.y;
        skipShuffle(entity, expected);
        // Equal next numbers mean that both generators have made the same draws, none left out and
        // none added.
        EXPECT_EQ(NonBattleRandomGenerator::GetInstance().NextDouble(), expected.NextDouble()) << tile.x;
        entity.SelfDestruct(false);
    }
    World().sparringTargets.clear();

    // A spar that ends still draws a spot, then the figure stays where it stands.
    TileEntity& sparrer = Figure("archer", {20, 30});
    CanvasTroopTroopComponent& figure = Soldier(sparrer);
    figure.SetTarget(camp);
    figure.Celebrate();
    figure.Update(3);
    figure.Update(0.01f);
    ASSERT_TRUE(figure.Sparring());
    NonBattleRandomGenerator expected;
    Recompute(figure, expected);
    for (int draw = 0; draw < 4; ++draw) expected.NextDouble();
    skipShuffle(sparrer, expected);
    EXPECT_FALSE(figure.Sparring());
    EXPECT_EQ(figure.targetPos, sparrer.GetFullTilePosition());
    EXPECT_TRUE(World().sparringTargets.empty());
    EXPECT_EQ(NonBattleRandomGenerator::GetInstance().NextDouble(), expected.NextDouble());
}

// At the festive tree a spar still draws the gaps of the figure's own reach, and then the tree's, which it keeps.
TEST_F(VillageFigures, ASparAtTheFestiveTreeStandsOffByTheTreesOwnGaps) {
    content.AddBuilding("fir", 1, "", 3).entityTo->tags = "xmastree";
    OpenVillage();
    TileEntity& tree = Place("BLD_fir_1", {30, 30});
    TileEntity& entity = Figure("archer", {36, 36});
    CanvasTroopTroopComponent& figure = Soldier(entity);
    figure.SetTarget(&tree);
    const Vector2 centre = entity.GetFullTilePositionForCentre();
    NonBattleRandomGenerator expected;
    Recompute(figure, expected);
    ASSERT_TRUE(figure.Sparring());

    // The two gaps drawn from this reach are not used; they have to be repeated so that the tree's
    // own come out right.
    const float reach = std::min(entity.Template()->attackRangeTiles(), 3.2f);
    expected.Range(0.9f * reach, reach);
    expected.Range(0.9f * reach, reach);
    const float across = expected.Range(0.9f * 1.5f, 1.5f);
    const float down = expected.Range(0.9f * 1.5f, 1.5f);
    const Vector2 middle = tree.GetPositionForTargetting();
    // The sides come from where the figure stands, without a draw. From (36, 36) both gaps are
    // added, which puts the spot 1.35 to 1.5 tiles past the tree's middle on each axis.
    EXPECT_EQ(figure.targetPos, (Vector2{middle.x + (centre.x < middle.x ? -across : across),
                                         middle.y + (centre.y < middle.y ? -down : down)}));
}

TEST_F(VillageFigures, ABonusTroopDrawsItsRowBeforeItsColumn) {
    TileEntity& building = LodgeWithNinjas(1);
    ASSERT_EQ(All("TRP_ninja_1").size(), 1u);
    CanvasTroopTroopComponent& ninja = Soldier(*All("TRP_ninja_1")[0]);
    NonBattleRandomGenerator expected;
    Recompute(ninja, expected, 99);
    // The y offset is drawn first. The x range is lopsided, from -0.5 to 2.5, so swapping the two
    // draws would give another spot.
    const float oy = expected.Range(-2.5f, 2.5f);
    const float ox = expected.Range(-0.5f, 2.5f);
    const Vector2 spot = building.GetPositionForTargetting() + Vector2{ox, oy};
    EXPECT_EQ(ninja.targetPos, spot);
}

TEST_F(VillageFigures, WithoutACampATroopKeepsToTheEdge) {
    OpenHome();
    CanvasTroopTroopComponent& stray = Soldier(Figure("swordsman", {20, 20}));
    for (int i = 0; i < 10; ++i) {
        Run(6);
        const Vector2 point = stray.targetPos;
        EXPECT_TRUE(point.x == 0 || point.y == 0 || point.x == 41 || point.y == 41);
    }
}

TEST_F(VillageFigures, AnOutdatedTroopChangesAtTheSmithOrOnTheSpotWithoutOne) {
    OpenVillage();
    Owner().GetOrCreateOwnedTroop("swordsman").LevelupTo(2);
    Figure("swordsman", {5, 30});
    TickUntil([&] { return !All("TRP_swordsman_2").empty(); }, 15);

    TileEntity& smith = Place("BLD_blacksmith_1", {30, 8});
    TileEntity& second = Figure("swordsman", {5, 30});
    // The old figure is destroyed at the smith and a new one of level 2 takes over, so the count
    // ends at two and the camp's used space stays at 2.
    TickUntil([&] { return second.destroyed; });
    EXPECT_LT(Apart(second, smith), 2.5);
    Run(5);
    EXPECT_EQ(All("TRP_swordsman_2").size(), 2u);
    EXPECT_EQ(camp->visualTroopSpaceUsed, 2);
}

TEST_F(VillageFigures, DonatedTroopsAndCarriersWakeTheClanHallAndVanishIntoIt) {
    OpenVillage();
    TileEntity& hall = Place("BLD_guildhall_1", {30, 8});
    TileEntity& troop = Figure("swordsman", {5, 12});
    // Waiting for a spar first shows that leaving for the hall also gives up the figure's sparring
    // target.
    TickUntil([&] { return Soldier(troop).Sparring(); });
    Soldier(troop).HeadToPortalForDonation();
    TickUntil([&] { return troop.destroyed; });
    EXPECT_EQ(hall.state, TileEntityState_Active);
    EXPECT_TRUE(World().sparringTargets.empty());
    TickUntil([&] { return hall.state == TileEntityState_Idle; }, 51);

    World().SpawnResourceCarrier(Map().commandCenter, &hall);
    TickUntil([&] { return All("TRP_resourceCarrier_1").empty(); });
    EXPECT_EQ(hall.state, TileEntityState_Active);
}

TEST_F(VillageFigures, BonusTroopsGoWithTheirCamp) {
    TileEntity& building = LodgeWithNinjas(2);
    EXPECT_EQ(All("TRP_ninja_1").size(), 2u);
    building.Destroy();
    Tick();
    EXPECT_TRUE(All("TRP_ninja_1").empty());
}

TEST_F(VillageFigures, FiguresWaitOutAnEditAtTheSameSpotOffTheGrid) {
    OpenVillage();
    TileEntity& villager = Figure("villager", {15, 15});
    std::vector<Vector2> spots;
    for (int edit = 0; edit < 2; ++edit) {
        World().SetEditMode(true);
        // Half a minute is enough to walk off the grid; spots keeps where the villager waited in
        // each edit, to compare below.
        Run(30);
        spots.push_back(villager.GetFullTilePosition());
        World().SetEditMode(false);
        Run(60);
        // It has to come back between the edits, or the two spots would match without proving
        // anything.
        EXPECT_GT(Vector2::Distance(villager.GetFullTilePosition(), spots.back()), 3);
    }
    EXPECT_TRUE(spots[0].x < 0 || spots[0].y > 41);
    EXPECT_LT(Vector2::Distance(spots[0], spots[1]), 1);
}

TEST_F(VillageFigures, ADancersPlaceFollowsTheRouteOrTheOutsideOfTheVillage) {
    OpenVillage();
    VillagerEntityComponent& dancer = Villager(Figure("villager", {15, 15}));
    ASSERT_TRUE(dancer.JoinConga(0));
    EXPECT_FALSE(dancer.JoinConga(1));
    const std::vector<TilePosition> route{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}};
    // A route of five points wraps: 7.25 becomes 2.25, a quarter of the way from {2, 0} to {2, 1};
    // a time below zero runs back in line with the first step. Without a route the line goes round
    // a square of side 41, along y first, so 41, 82, 123 and 164 are its corners and -1 lies one
    // tile short of the start.
    const struct {
        float time;
        bool routed;
        Vector2 place;
    } cases[] = {{7.25f, true, {2, 0.25f}},   {-0.5f, true, {-0.5f, 0}},   {41, false, {0.5f, 41.5f}},
                 {82, false, {41.5f, 41.5f}}, {123, false, {41.5f, 0.5f}}, {164, false, {0.5f, 0.5f}},
                 {-1, false, {1.5f, 0.5f}}};
    for (const auto& c : cases) {
        dancer.UpdateConga(c.time, false, c.routed ? route : std::vector<TilePosition>());
        EXPECT_EQ(dancer.congaPos, c.place) << c.time;
    }
    // With the second argument true the place no longer follows the time. It stays at the (1.5,
    // 0.5) of the last case; a time of 50 would otherwise give (9.5, 41.5).
    dancer.UpdateConga(50, true, {});
    TickUntil([&] { return dancer.parent->state == TileEntityState_Casting; });
    EXPECT_LT(Vector2::Distance(dancer.parent->GetFullTilePosition(), {1.5f, 0.5f}), 0.5);
}

TEST_F(VillageFigures, AVillagerBurnsFallsGetsUpAndIsFireproofForAWhile) {
    OpenVillage();
    TileEntity& entity = Figure("villager", {15, 15});
    VillagerEntityComponent& villager = Villager(entity);
    std::vector<bool> changes;
    villager.OnFireChange.AddUnowned([&](bool burning) { changes.push_back(burning); });
    villager.GoOnFire();
    EXPECT_FALSE(villager.WorkOnUnderConstructionBuilding(camp));
    TickUntil([&] { return entity.IsFallingOver(); }, 101);
    TickUntil([&] { return entity.state == TileEntityState_Walking; }, 25);
    EXPECT_EQ(entity.renderRot.z, 0);
    // Right after the fire it cannot be lit again, so changes keeps its two entries, on and off;
    // 90 seconds later it can.
    villager.GoOnFire();
    EXPECT_THAT(changes, ElementsAre(true, false));
    Run(90);
    villager.GoOnFire();
    EXPECT_TRUE(villager.IsOnFire());
}

// What it will do on arrival is decided again at every step of the way.
TEST_F(VillageFigures, AWalkingVillagerDrawsItsArrivalEveryStep) {
    OpenVillage();
    TileEntity& entity = Figure("villager", {40, 40});
    VillagerEntityComponent& villager = Villager(entity);
    ASSERT_EQ(entity.state, TileEntityState_Walking);
    // More than a tile is left to walk, so the three short steps do not reach the goal and add the
    // draws of an arrival.
    ASSERT_GT((villager.targetPos - entity.GetFullTilePosition()).SqrMagnitude(), 1);
    NonBattleRandomGenerator::GetInstance().Seed(5);
    NonBattleRandomGenerator expected;
    expected.Seed(5);
    for (int step = 0; step < 3; ++step) {
        // Calling Update directly keeps other entities from drawing in between.
        villager.Update(0.1f);
        expected.NextDouble();
    }
    EXPECT_EQ(NonBattleRandomGenerator::GetInstance().NextDouble(), expected.NextDouble());
}

// The list's last building is never drawn, so a lone building is simply taken, which costs no draw.
TEST_F(VillageFigures, AVillagerWithOneBuildingGoesThereWithoutADraw) {
    OpenHome();
    TileEntity& castle = Place("BLD_castle_1", {20, 20});
    // Seeded before the figure is made, as the villager picks its first goal when it is dropped.
    NonBattleRandomGenerator::GetInstance().Seed(77);
    NonBattleRandomGenerator expected;
    expected.Seed(77);
    expected.Range(0.0f, 2.5f);  // the head start
    // For a building 4 tiles wide the radius is 2 and the goal lies 1.7 to 2 tiles from its
    // middle; for small ones the radius is held at 1.5. The angle is not compared.
    const float radius = std::max(static_cast<float>(castle.GetTileSize().x) * 0.5f, 1.5f);
    const float distance = expected.Range(radius - 0.3f, radius);

    VillagerEntityComponent& villager = Villager(Figure("villager", {10, 10}));
    EXPECT_NEAR(Vector2::Distance(villager.targetPos, castle.GetPositionForTargetting()), distance, 1e-4);
}

TEST_F(VillageFigures, ADroppedBuildingKnocksOverOnlyThoseUnderIt) {
    OpenVillage();
    TileEntity& under = Figure("villager", {23, 21});
    TileEntity& beside = Figure("villager", {24, 21});
    // The two stand at x 23.4 and 23.6, just 0.2 apart, so the tile each belongs to decides: 23 is
    // under the castle, 24 beside it.
    under.SetTileOffset({0.4f, 0});
    beside.SetTileOffset({-0.4f, 0});
    Map().commandCenter->OnMovedByPlayer();
    EXPECT_TRUE(under.IsFallingOver());
    EXPECT_FALSE(beside.IsFallingOver());
}

TEST_F(VillageFigures, VillagersHideWhenABattleStarts) {
    TileEntity& castle = Place("BLD_castle_1", {20, 20});
    // Deployed directly, because Drop would have started the battle before the villager was there.
    TileEntity& villager = Deploy("TRP_villager_1", {10, 10}, Owner_Defence);
    StartBattle();
    TickUntil([&] { return villager.destroyed; }, 200);
    EXPECT_LE(Apart(villager, castle), 1);
}

TEST_F(VillageFigures, AHeroSquashesAVillagerWhoSpringsBack) {
    OpenVillage();
    OwnedHero hero("champion");
    CanvasTroopTroopComponent& figure = Soldier(Figure("champion", {14, 14}));
    figure.SetTarget(camp);
    figure.SetHero(&hero);
    while (Time::Now() < 11) Time::BeginFrame(0.1);

    VillagerEntityComponent& villager = Villager(Figure("villager", {10, 10}));
    // Stopped at (10, 10), the villager stays on the straight line from the hero at (14, 14) to
    // the camp at (8, 8).
    villager.SetStopped(true);
    std::vector<float> heights;
    villager.onSquash.AddUnowned(
        [&](const VillagerEntityComponent::SquashHeights& keys) { heights.push_back(keys.back()); });
    TickUntil([&] { return heights.size() == 2; }, 300);
    // The last key of each squash is the height it ends at: flattened to 0.5, then back to 1.
    EXPECT_THAT(heights, ElementsAre(0.5f, 1));
}

TEST_F(VillageFigures, ADevelopersStatueLetsOutOneLionWhichRunsAVillagerOver) {
    OpenVillage();
    GameManager::instance().SetDebugUser(true);
    Place("BLD_statue_1", {30, 30});
    TileEntity& villager = Figure("villager", {15, 15});
    // The lion must come out between 50 and 302 ticks after the villager is dropped.
    EXPECT_GE(TickUntil([&] { return !All("TRP_jadelion_1").empty(); }, 302), 50);
    TickUntil([&] { return villager.IsFallingOver(); });
    Run(60);
    EXPECT_EQ(All("TRP_jadelion_1").size(), 1u);
}

TEST_F(VillageFigures, ATeleporterLoitersAtEachHauntAndLeavesDuringAnEdit) {
    OpenVillage();
    TileEntity& assassin = Figure("assassin", {35, 35});
    TickUntil([&] { return Apart(assassin, *camp) < 3.5; });
    TickUntil([&] { return Apart(assassin, *Map().commandCenter) < 2.5; });
    World().SetEditMode(true);
    TickUntil([&] { return assassin.GetFullTilePosition().x < -5; });
}

TEST_F(VillageFigures, AKickedBallFliesAtALimitedSpeedAndReboundsOffABuilding) {
    OpenVillage();
    const auto entity = std::make_shared<TileEntity>(&Troop("football"), Owner_Defence);
    entity->entityType = EntityType_Villager;
    FootballEntityComponent& ball = *entity->AddComponent<FootballEntityComponent>();
    Put(entity, {5, 5});
    ball.StickToSpot({14, 21});
    Tick();
    const PositionTarget goal({40, 21}, 0);
    ball.GetKicked(&goal);
    EXPECT_NEAR(entity->velocity().x, 10, 1);
    Tick(2);
    EXPECT_GT(entity->verticalHeight, 0.5);
    TickUntil([&] { return entity->velocity().x < 0; }, 20);
    // The castle begins at x 20, so the ball turns back at its near side.
    EXPECT_EQ(entity->tilePos.x, 20);
}

TEST_F(VillageFigures, TenMinutesOfUpgradesEditsAndGamesLeaveNothingBehind) {
    OpenVillage();
    Place("BLD_blacksmith_1", {30, 8});
    Place("BLD_guildhall_1", {30, 30});
    Place("BLD_totem_1", {14, 30});
    Place("BLD_liquidStorage_1", {5, 30});
    Place("DEF_cannon_1", {26, 20});
    PlaceWallRing({18, 18}, {24, 24});
    for (const char* type : {"swordsman", "archer"}) Owner().AddTroop(type, 6);
    for (const char* type : {"oni", "assassin", "mongol", "master"}) Owner().AddTroop(type, 1);
    World().PopulateVisualTroops();
    World().PopulateVillagers();
    World().SpawnGhost();
    const auto population = [&] {
        // Projectiles are left out because they come and go with the sparring.
        return std::ranges::count_if(Map().getAllEntitiesByOwnerType(Owner_Defence), [](TileEntity* entity) {
            return entity->IsAlive() && entity->entityType != EntityType_Projectile;
        });
    };
    const auto startingPopulation = population();
    const auto upgrade = [&](const std::string& type) {
        TileEntity& building = *Map().FindAllBuildingsOfType(type).at(0);
        Owner().AddResource(Cost(500, ResourceTypes::Solid));
        UpgradeBuildingCommand(Owner(), building, UpgradeType::Level).execute();
    };

    // Ten events, each followed by 60 seconds. Some rely on the one before: the match runs for a
    // minute before it is ended, and the edit is left in the seventh entry, which puts the
    // buildings back where the sixth recorded them before moving them.
    const std::function<void()> minutes[] = {
        [&] { upgrade("troopcamp"); },
        [&] { Map().StartFootballMatch(); },
        [&] { Map().EndFootballMatch(); },
        [&] { Owner().GetOrCreateOwnedTroop("archer").LevelupTo(3); },
        [&] { upgrade("cannon"); },
        [&] {
            World().SetEditMode(true);
            World().RecordStartPositionOfAllBuildings();
            World().MoveAllBuildingsToHoldingArea();
        },
        [&] {
            World().ResetAllBuildingsToStartOfEdit();
            World().SetEditMode(false);
        },
        [&] { Map().TellAllUnitsToConga(30, Map().commandCenter, true); },
        [&] { Map().TellAllVillagersToFallOver(); },
        [&] { Map().SendVillagersToCongaLine(20); },
    };
    for (const auto& event : minutes) {
        event();
        Run(60);
        EXPECT_LE(World().sparringTargets.size(), 14u);
    }

    EXPECT_EQ(population(), startingPopulation);
    EXPECT_EQ(All("TRP_archer_3").size(), 6u);
    EXPECT_EQ(All("BLD_troopcamp_2").size() + All("DEF_cannon_2").size(), 2u);
    // An offset that kept growing would mean a figure whose tile no longer follows its position.
    Map().ForEachEntity([](TileEntity* entity) { EXPECT_LT(entity->tileOffset.Magnitude(), 3) << entity->ToString(); });
    EXPECT_THAT(log->Texts(LogLevel::Error), testing::IsEmpty());
}

}  // namespace
}  // namespace bramble
