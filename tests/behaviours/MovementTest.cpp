/*
 * Runs troops through staged battles to check how they choose targets, deal with walls, pursue,
 * teleport, heal and get knocked back. A test places buildings, drops troops and steps the
 * simulation with Tick or TickUntil, then reads state, position or lost health. The first Drop
 * starts the battle, so what a troop should find is placed before it. Expected distances lean on
 * values in Roster, or on overrides made at the top of a test.
 */
#include "behaviours/spawning/DirectionalSpawnUtils.h"
#include "tests/behaviours/Scene.h"

namespace bramble {
namespace {

using Movement = Scene;

TEST_F(Movement, ATroopPassesOtherBuildingsForItsPreferredKindAndThenSettlesForAny) {
    TileEntity& hut = Place("BLD_carpenter_1", {8, 14});
    TileEntity& cannon = Place("DEF_cannon_1", {25, 10});
    // The hut is about six tiles away and the cannon 22, so distance alone would pick the hut; the
    // roster's Defense preference sends the tank past it.
    Drop("tank", {3, 10});
    TickUntil([&] { return cannon.destroyed; });
    EXPECT_EQ(Lost(hut), 0);
    TickUntil([&] { return hut.destroyed; });
}

TEST_F(Movement, AnArcherShootsOverTheWallThatASwordsmanMustBreak) {
    Stats("TRP_swordsman_1").attackRangeTiles = 0.8f;
    TileEntity& hut = Place("BLD_carpenter_1", {20, 20});
    PlaceWallRing({19, 19}, {22, 22});
    TileEntity& archer = Drop("archer", {10, 20});
    TickUntil([&] { return Lost(hut) > 0; });
    // The ring is the rim of a 4 by 4 square, 16 tiles less the 4 inside, so 12 walls; the 11 left
    // after the swordsman mean that it broke one.
    EXPECT_EQ(All("BLD_wall_1").size(), 12u);

    archer.Destroy();
    Drop("swordsman", {10, 20});
    TickUntil([&] { return hut.destroyed; });
    EXPECT_EQ(All("BLD_wall_1").size(), 11u);
}

TEST_F(Movement, ANewPreferenceMakesATroopStandAndThinkBeforeItTurns) {
    Place("BLD_carpenter_1", {15, 10});
    TileEntity& mine = Place("BLD_solidMine_1", {5, 30});
    TileEntity& troop = Drop("swordsman", {5, 10});
    Tick(10);
    // The troop must still stand 36 ticks after this call and have chosen the mine by tick 46,
    // though the hut is nearer.
    troop.SetNewPreferredTarget("Resource", 2, true);
    Tick();
    const Vector2 stopped = troop.GetFullTilePosition();
    Tick(35);
    EXPECT_EQ(troop.GetFullTilePosition(), stopped);
    Tick(10);
    EXPECT_EQ(troop.FindComponentType<PathSelectorTileEntityComponent>()->NextTarget(), &mine);
}

TEST_F(Movement, AnAttackedTroopCallsItsAlliesButNotThoseThatIgnoreTroops) {
    Place("DEF_cannon_1", {35, 5});
    TileEntity& victim = Drop("swordsman", {10, 10});
    TileEntity& ally = Drop("swordsman", {10, 25});
    // At one tile from the victim the tank is far closer than the ally at 15, so its walking on
    // comes from ignoreOpposingTroops and not from distance.
    TileEntity& tank = Drop("tank", {11, 10});
    Tick(2);
    TileEntity& defender = Dummy({3, 18}, Owner_Defence);
    victim.HandleMessage(TileEntityMessageType::AttackedByDefensiveUnit, &defender);
    EXPECT_EQ(victim.state, TileEntityState_PursuingUnit);
    EXPECT_EQ(ally.state, TileEntityState_PursuingUnit);
    EXPECT_EQ(tank.state, TileEntityState_Walking);

    TickUntil([&] { return defender.destroyed; });
    Tick(5);
    EXPECT_EQ(ally.state, TileEntityState_Walking);
}

TEST_F(Movement, PursuitThroughAWallIsWorthItOnlyWhenTheTroopsOwnTargetIsFurther) {
    Place("BLD_carpenter_1", {5, 5});
    PlaceWallRing({5, 12}, {9, 16});
    PlaceWallRing({33, 33}, {37, 37});
    // Each troop stands five tiles from a dummy in the middle of a 5 by 5 ring. What differs is
    // the hut: about 4.5 tiles from the first troop, about 39 from the second.
    TileEntity& nearHut = Drop("swordsman", {7, 9});
    TileEntity& farFromHut = Drop("swordsman", {35, 30});
    Tick();
    const auto pursues = [](TileEntity& troop, TileEntity& unit) {
        return troop.FindComponentType<UnitPursuerEntityComponent>()->StartPursuingTarget(&unit);
    };
    EXPECT_FALSE(pursues(nearHut, Dummy({7, 14}, Owner_Defence)));
    EXPECT_TRUE(pursues(farFromHut, Dummy({35, 35}, Owner_Defence)));
    TickUntil([&] { return farFromHut.state == TileEntityState_AttackDefensiveBlocker; }, 60);
}

TEST_F(Movement, ARamBreaksTheWallOnItsRowAndDiesOfTheBlow) {
    // This wall is 4.2 tiles from the ram and the one on its row 10, so the ram's
    // prefersStraightLines has to outweigh distance.
    TileEntity& nearer = Place("BLD_wall_1", {8, 13});
    TileEntity& inLine = Place("BLD_wall_1", {15, 10});
    TileEntity& ram = Drop("ramcrew", {5, 10});
    TickUntil([&] { return ram.destroyed; });
    EXPECT_TRUE(inLine.destroyed);
    EXPECT_EQ(Lost(nearer), 0);
}

TEST_F(Movement, ARamWithNoWallToRunAtLeaves) {
    Place("BLD_carpenter_1", {20, 20});
    EXPECT_TRUE(Drop("ramcrew", {5, 10}).destroyed);
}

TEST_F(Movement, JumpersFlyersAndTeleportersGetInWithoutTouchingTheWall) {
    PlaceWallRing({16, 16}, {25, 25});
    for (const char* type : {"ninja", "flyer", "assassin"}) {
        SCOPED_TRACE(type);
        // The last round's mine is destroyed, so each round places a new one; the walls stay, so
        // the check at the end covers all three troops.
        TileEntity& mine = Place("BLD_solidMine_1", {20, 20});
        TileEntity& troop = Drop(type, {8, 20});
        TickUntil([&] { return mine.destroyed; });
        troop.Destroy();
        Tick();
    }
    for (const TileEntity* wall : All("BLD_wall_1")) EXPECT_EQ(Lost(*wall), 0);
}

TEST_F(Movement, ATeleporterIsOutOfReachWhileItGlidesAndJumpsNoFurtherThanItsRange) {
    Place("BLD_carpenter_1", {30, 20});
    TileEntity& assassin = Drop("assassin", {5, 20});
    TickUntil([&] { return !assassin.CanBeAttacked(); });
    TickUntil([&] { return assassin.CanBeAttacked(); });
    // The hut is 25 tiles away, so the roster's teleportRange of 8 cuts the jump short.
    EXPECT_NEAR(Vector2::Distance(assassin.GetFullTilePosition(), {5, 20}), 8, 0.02);
}

TEST_F(Movement, ATeleporterWithNoRangeStaysSound) {
    content.Troop("TRP_assassin_1").teleportRange = 0;
    Place("BLD_carpenter_1", {30, 20});
    TileEntity& assassin = Drop("assassin", {5, 20});
    Tick(100);
    // A position that became NaN would fail here too, since no comparison with NaN holds.
    EXPECT_NEAR(Vector2::Distance(assassin.GetFullTilePosition(), {5, 20}), 0, 0.1);
}

TEST_F(Movement, AKnockbackSlidesThenStandsAndAFrozenTroopIgnoresIt) {
    Stats("TRP_champion_1").knockbackForce = 4;
    Stats("TRP_champion_1").knockbackTime = 0.25f;
    content.Troop("TRP_tank_1").knockbackMultiplier = 2;
    Place("BLD_carpenter_1", {5, 30});
    TileEntity& tank = Drop("tank", {10, 10});
    Tick();
    // The tick may have moved the tank off (10, 10); the slide to about 12.2 is measured from x
    // 10.
    tank.SetTileOffset({});
    TileEntity& hitter = Dummy({9, 10}, Owner_Defence);
    tank.TakeDamage(10, &hitter);

    // Four times the time, give or take a tenth, of which the last 40 % is spent standing.
    Tick(14);
    // One second in all is 20 ticks, or 18 to 22 with the tenth. The slide takes 60 % of that, at
    // most 13.2 ticks, so at tick 14 the tank stands but is still in the knocked-back state.
    EXPECT_EQ(tank.velocity(), Vector2{});
    EXPECT_NEAR(tank.GetFullTilePosition().x, 12.2, 0.6);
    EXPECT_NEAR(14 + TickUntil([&] { return tank.state != TileEntityState_BeingKnockedBack; }), 20, 2);

    tank.ApplyBuff("freeze", 5);
    const int draws = Draws();
    // No tick runs between the two counts, so equal draws mean that the hit on the frozen tank did
    // not even draw the random tenth.
    tank.TakeDamage(10, &hitter);
    EXPECT_NE(tank.state, TileEntityState_BeingKnockedBack);
    EXPECT_EQ(Draws(), draws);
}

TEST_F(Movement, AHealerWalksToAnInjuredAllyStopsShortAndHealsIt) {
    TileEntity& healer = Drop("healer", {5, 5});
    Dummy({5, 12});
    TileEntity& injured = Dummy({20, 5});
    injured.health = 950;
    TickUntil([&] { return injured.health >= 980; });
    EXPECT_NEAR(Apart(healer, injured), 2.8, 0.2);
}

TEST_F(Movement, ABoulderCrushesAndHopsRollsOverAHiddenTrapAndEndsAtTheEdge) {
    Stats("BLD_spikes_1").attackRangeTiles = 0;
    Place("BLD_spikes_1", {10, 21});
    TileEntity& castle = Place("BLD_castle_1", {25, 19});
    TileEntity& boulder = Drop("boulder", {3, 20});
    auto& rolling = *boulder.FindComponentType<GiantBoulderTroopComponent>();
    std::vector<int> jumpsAt;
    int edges = 0;
    rolling.onJump.AddUnowned([&] { jumpsAt.push_back(boulder.tilePos.x); });
    rolling.onHitEdgeOfOmap.AddUnowned([&] { ++edges; });
    EXPECT_FALSE(boulder.IsValidTarget());

    TickUntil([&] { return edges > 0; });
    EXPECT_GT(Lost(castle), 0);
    // One jump, close to the castle at x 25; a hop over the spikes would add an entry near 10.
    EXPECT_THAT(jumpsAt, testing::ElementsAre(testing::Ge(22)));
    EXPECT_NEAR(TickUntil([&] { return boulder.destroyed; }), 40, 1);
    EXPECT_EQ(edges, 1);
}

TEST_F(Movement, AnUndirectedBoulderRollsIntoTheVillage) {
    const std::pair<Vector2, Vector2> cases[] = {
        {{3, 20}, {1, 0}}, {{40, 20}, {-1, 0}}, {{20, 1}, {0, 1}}, {{20, 41}, {0, -1}}};
    for (const auto& [position, direction] : cases) {
        EXPECT_EQ(DirectionalSpawnUtils::ChooseRollDirectionAwayFromClosestMapSide(position, {2, 2}, Map()), direction);
    }
}

}  // namespace
}  // namespace bramble
