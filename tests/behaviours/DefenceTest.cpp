/*
 * Checks how the defending side fights: how turrets and troops choose targets, how traps and
 * decoys go off, and how guards are scripted, spawned and let out of buildings. Attackers are
 * mostly dummies placed at chosen distances, so that the tile numbers decide the result. Tests
 * then tick until a target, a state or lost health shows what the defender did. Patrol scripts are
 * stepped separately before and after the battle starts, because part of their timing depends on
 * that moment.
 */
#include "tests/behaviours/Scene.h"

namespace bramble {
namespace {

using testing::ElementsAre;

class Defence : public Scene {
protected:
    // Looks the component up by its targeting interface, so it serves different kinds of turret.
    // The result is null while there is no entity to aim at, which the tests use as a condition.
    static TileEntity* Aim(TileEntity& turret) {
        return Target(turret.FindComponentType<ITargetingEntity>()->CurrentTarget()).Entity();
    }
    TileEntity& Patroller(const std::string& script, TilePosition tile) {
        return Put(PatrollerEntityComponent::CreatePatroller(Troop("swordsman"), script, 3), tile);
    }
};

TEST_F(Defence, ATurretTakesTheNearestOutsideItsMinimumRangeAndTheLaterOfEquals) {
    TileEntity& mortar = Place("DEF_mortar_1", {20, 20});
    Dummy({19, 20});
    Dummy({15, 20});
    Dummy({17, 20});
    TileEntity& later = Dummy({24, 20});
    Tick();
    // For a turret two tiles wide, the middle is at x = 21, and the dummies on tiles 17 and 24 are
    // both 3.5 away from it. The one on 19 is too close, the one on 15 too far to win, and of the
    // equal pair the later is taken.
    EXPECT_EQ(Aim(mortar), &later);
}

TEST_F(Defence, AnIdleTurretWakesForAPasserByAndLetsItGo) {
    TileEntity& cannon = Place("DEF_cannon_1", {20, 20});
    TileEntity& passer = Dummy({5, 18});
    passer.SetVelocity({3, 0});
    TickUntil([&] { return Aim(cannon); });
    EXPECT_NEAR(Apart(cannon, passer), 5.5, 0.5);
    TickUntil([&] { return !Aim(cannon); });
    // Another second gives a shot still in flight time to land, and would also expose one fired
    // after the target was let go.
    Tick(20);
    EXPECT_EQ(Lost(passer), 40);
}

TEST_F(Defence, ARadialTurretHitsEveryoneAroundItUnlessFrozenOrUnderConstruction) {
    TileEntity& gong = Place("DEF_gong_1", {20, 20});
    TileEntity& left = Dummy({18, 20});
    TileEntity& right = Dummy({23, 21});
    gong.SetState(TileEntityState_Underconstruction);
    Tick(30);
    gong.SetState(TileEntityState_Idle);
    gong.ApplyBuff("freeze", 1);
    // One tick short of the 20 that the one-second freeze lasts. With the 30 ticks under
    // construction, that makes 49 without a hit.
    Tick(19);
    EXPECT_EQ(Lost(left), 0);
    Tick(5);
    EXPECT_THAT((std::vector{Lost(left), Lost(right)}), ElementsAre(10, 10));
}

TEST_F(Defence, ARandomTurretLeavesTheBattleGeneratorAlone) {
    TileEntity& scatter = Place("DEF_scatter_1", {20, 20});
    Dummy({18, 20});
    Dummy({24, 20});
    Tick();
    EXPECT_TRUE(Aim(scatter));
    EXPECT_EQ(Draws(), 0);
    // Choosing a random target draws from a generator of its own, so the battle's sequence stays
    // where it was.
    EXPECT_EQ(BattleRandomGenerator::ForRandomTargets().count, 1);
}

TEST_F(Defence, AShootingTrapIsSpentOnItsOneShot) {
    content.Building("BLD_spikes_1").trapRecharges = 2;
    Stats("BLD_spikes_1").secondsPerAttack = 1;
    EntityVariationTemplate& dart = content.AddBuildingVariation("dart", 1, "spikes");
    dart.projectileId = "PRJ_arrow";
    dart.secondarySplashTiles = 5;
    TileEntity& trap = Place("BLD_spikes_1", {10, 10}, "dart_1");
    TileEntity& walker = Dummy({11, 11});
    Tick(5);
    EXPECT_EQ(trap.state, TileEntityState_Idle);
    // The dummy at {11, 11} left the trap idle; moving to {11, 10} sets it off within one tick.
    walker.SetTilePosition({11, 10});
    Tick();
    EXPECT_EQ(trap.state, TileEntityState_Active);
    walker.SetTilePosition({14, 10});
    // The shot comes one attack time after the trigger, 20 ticks for one second, even though the
    // walker has moved on.
    EXPECT_EQ(TickUntil([&] { return trap.trapChargesAvailable == 1; }), 20);
    Tick(20);
    walker.SetTilePosition({10, 10});
    Tick(60);
    // One charge is left and the walker has stood on the trap again for 60 ticks, but the damage
    // is still that of a single shot.
    EXPECT_EQ(Lost(walker), 60);
}

TEST_F(Defence, ADecoyBlowsUpEvenIfItsVisitorHasLeft) {
    TileEntity& decoy = Place("BLD_decoy_1", {10, 10});
    TileEntity& visitor = Dummy({13, 10});
    Tick(5);
    visitor.SetTilePosition({12, 10});
    Tick();
    visitor.Destroy();
    // Once set off, the decoy needs its visitor no more and blows up about 0.7 seconds later.
    EXPECT_NEAR(TickUntil([&] { return decoy.WasKilled(); }), 14, 1);
}

TEST_F(Defence, ADefenderSettlesForTheFirstCloseAttackerUnlessItHuntsOne) {
    Stats("TRP_skeleton_1").huntTargetsWithHuntTags = Stats("TRP_tank_1").huntTags = "armour";
    auto& guard = *Drop("swordsman", {10, 10}, Owner_Defence).FindComponentType<DefensiveUnitEntityComponent>();
    auto& hunter = *Drop("skeleton", {10, 10}, Owner_Defence).FindComponentType<DefensiveUnitEntityComponent>();
    Drop("flyer", {10, 11});
    Dummy({20, 10});
    TileEntity& closeEnough = Dummy({13, 10});
    Dummy({12, 10});
    TileEntity& tank = Drop("tank", {40, 40});
    // The first draw of this seed makes the limit 11 squared.
    BattleRandomGenerator::GetInstance().SetSeed(1);
    // The limit is a squared distance. {20, 10} has 100 and fails; {13, 10} has 9 and is accepted
    // at once, so {12, 10} with 4 is never weighed against it. The flyer next to the guard is
    // passed over. This call must come right after seeding, since it uses the first draw.
    EXPECT_EQ(guard.GetNewTarget(), &closeEnough);
    // The matching hunt tag outweighs distance: the tank is far beyond the limit and still chosen.
    EXPECT_EQ(hunter.GetNewTarget(), &tank);
}

TEST_F(Defence, DefendersOnFootAndByTeleportCrossTheirOwnWall) {
    PlaceWallRing({15, 15}, {25, 25});
    for (const char* type : {"swordsman", "assassin"}) {
        SCOPED_TRACE(type);
        TileEntity& attacker = Dummy({8, 20});
        Drop(type, {20, 20}, Owner_Defence);
        TickUntil([&] { return Lost(attacker) > 0; });
        Map().DebugIsolateTroop(nullptr);
    }
}

TEST_F(Defence, APatrollerFollowsItsScriptFromTheStartOfTheBattleUntilItSeesAnAttacker) {
    TileEntity& guard = Patroller("waitForBattle:1 | walk:10,12 | wait:2 | WALK:12,12 | win:2", {5, 12});
    // A whole second passes before the battle, yet the one-second wait does not begin to run down
    // until StartBattle.
    for (int i = 0; i < 20; ++i) World().PreBattleUpdate(0.05f);
    EXPECT_EQ(guard.GetFullTilePosition(), (Vector2{5, 12}));

    StartBattle();
    TickUntil([&] { return guard.tilePos == TilePosition(10, 12); });
    // Waiting 2 seconds takes 40 ticks. The upper-case WALK that follows is understood too.
    EXPECT_NEAR(TickUntil([&] { return guard.state == TileEntityState_Walking; }), 40, 1);
    TickUntil([&] { return guard.state == TileEntityState_Celebrate; });
    EXPECT_EQ(guard.tilePos, TilePosition(12, 12));
    // After its last step the script begins again with the first walk.
    TickUntil([&] { return guard.tilePos == TilePosition(10, 12); });

    TileEntity& attacker = Dummy({10, 14});
    TickUntil([&] { return Lost(attacker) > 0; });
}

TEST_F(Defence, ABrokenOrPointlessScriptStillLeavesAGuard) {
    for (const char* script :
         {"waitforbattle", "walk:1", "walk:a,b", "wait:soon", "dance:1", "walk:5,5|walk:5,5", ""}) {
        SCOPED_TRACE(script);
        // Errors of the previous script would otherwise count against this one.
        log->Clear();
        TileEntity& guard = Patroller(script, {5, 5});
        Tick(20);
        EXPECT_EQ(guard.GetFullTilePosition(), (Vector2{5, 5}));
        // An empty script and one that walks on the spot are pointless but valid; the other five
        // must be reported.
        EXPECT_EQ(log->Has(ErrorCode::GAMELOGIC_ERROR), *script && !std::string(script).starts_with("walk:5"));
        TileEntity& attacker = Dummy({7, 5});
        TickUntil([&] { return Lost(attacker) > 0; });
        Map().DebugIsolateTroop(nullptr);
    }
}

TEST_F(Defence, APostSendsOutAGuardAtOnceAndAnotherWhenItFalls) {
    TileEntity& post = Place("BLD_post_1", {10, 20});
    // The route is a square with sides of two tiles that starts at the post's own tile, with
    // waiting and celebrating by turns at the corners.
    EXPECT_EQ(post.FindComponentType<SpawnTransportedTroopsImmediatelyComponent>()->GeneratePatrolScript(),
              "waitForBattle:1|walk:10,20|wait:2|walk:12,20|win:2|walk:12,22|wait:2|walk:10,22|win:2");
    World().PreBattleUpdate(0.05f);
    StartBattle();
    ASSERT_EQ(All("TRP_skeleton_1").size(), 1u);
    // Reaching the far corner shows that the guard really walks the generated route.
    TickUntil([&] { return All("TRP_skeleton_1")[0]->tilePos == TilePosition(12, 22); });
    post.Destroy();
    Tick();
    EXPECT_EQ(All("TRP_skeleton_1").size(), 2u);
}

TEST_F(Defence, AGeneratorFillsUpToItsCapAndReplacesALossAtOnce) {
    TileEntity& den = Place("BLD_den_1", {10, 10});
    den.SetMacros("troopgen: TRP_skeleton_1, d, 1, 2");
    den.SetInstanceName("den");
    Tick(40);
    EXPECT_TRUE(All("TRP_skeleton_1").empty());

    Map().SetActiveOnEntitiesWithName("den", true);
    // Nothing was made while the den was inactive. Once it is switched on by name, the first troop
    // needs 2 ticks and the next one a full second.
    EXPECT_EQ(TickUntil([&] { return All("TRP_skeleton_1").size() == 1; }), 2);
    EXPECT_EQ(TickUntil([&] { return All("TRP_skeleton_1").size() == 2; }), 20);
    All("TRP_skeleton_1")[0]->Destroy();
    // A loss is made good within one tick, without the 20-tick interval.
    Tick();
    EXPECT_EQ(All("TRP_skeleton_1").size(), 2u);
    Tick(100);
    EXPECT_EQ(All("TRP_skeleton_1").size(), 2u);
}

TEST_F(Defence, AGeneratorWithAPatrolFlagStartsWithOnePatroller) {
    // Made by hand, so that flag and component are in place before the den enters the world.
    const TileEntityPtr den = Config().getBuildingTemplate("BLD_den_1")->createEntity(Owner_Defence);
    den->SetDestroyFlag("Patrol; 4; walk:15,10|wait:100");
    den->AddComponent<TroopSpawningEntityComponent>();
    Put(den, {10, 10});
    Tick(100);
    // The script waits for 100 seconds at {15, 10} while the test runs for 5, so the patroller is
    // still there.
    ASSERT_EQ(All("TRP_swordsman_1").size(), 1u);
    EXPECT_EQ(All("TRP_swordsman_1")[0]->owner, Owner_Defence);
    EXPECT_EQ(All("TRP_swordsman_1")[0]->tilePos, TilePosition(15, 10));
}

TEST_F(Defence, TheClanHallLetsItsTroopsOutOneByOneAndTheyDrawTheRaiders) {
    for (const char* id : {"TRP_swordsman_1", "TRP_swordsman_2", "TRP_swordsman_3", "TRP_archer_1"}) {
        Owner().ReceiveTroopDonation({"mate", "1", id, {}, false, {}});
    }
    TileEntity& hall = Place("BLD_guildhall_1", {20, 20});
    TileEntity& raider = Drop("champion", {5, 21});
    TickUntil([&] { return hall.state == TileEntityState_Active; });
    EXPECT_EQ(raider.tilePos.x, 12);

    std::vector<int> delays;
    const int alarm = frame;
    Map().onEntityAdded.AddUnowned([&](TileEntity* entity) {
        // Counts units alone, so that other entities entering the map leave the list untouched.
        if (entity->entityType == EntityType_Unit) delays.push_back(frame - 1 - alarm);
    });
    Tick(32);
    // Troops leave ten ticks apart in the order of donation. After 32 ticks three are out, and the
    // archer is due at 40.
    EXPECT_TRUE(All("TRP_archer_1").empty());
    Tick(30);
    EXPECT_THAT(delays, ElementsAre(10, 20, 30, 40));
    EXPECT_TRUE(World().defenceTroopsWereUsed);

    TickUntil([&] { return raider.state == TileEntityState_AttackDefensiveUnit; }, 40);
    // Fewer than four means that a defender has fallen, so both sides have fought by the time the
    // raider's loss is checked.
    TickUntil([&] { return Map().FindDefendingTroops(true).size() < 4; });
    EXPECT_GT(Lost(raider), 0);
}

}  // namespace
}  // namespace bramble
