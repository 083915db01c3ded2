/*
 * Steps a small scene tick by tick and checks when blows fall, whom they hurt and what they leave
 * behind. Striker() isolates the rhythm of attacks by giving an order to a troop that stands
 * still, Fire() sends off a projectile with no shooter, and the remaining cases drop whole troops
 * and let them act. A step is 0.05 s, so the expected frame numbers come from dividing durations
 * by that and rounding up.
 */
#include "behaviours/attack/Bezier.h"
#include "tests/behaviours/Scene.h"
#include "world/parameters/TroopPowerScalingParameters.h"

namespace bramble {
namespace {

using testing::ElementsAre;

class Attack : public Scene {
protected:
    /// A troop that stands still and has been told to attack.
    TileEntity& Striker(const std::string& type, TileEntity& victim) {
        TileEntity& striker =
            Put(std::make_shared<TileEntity>(&Troop(type), Owner_Offence), victim.tilePos - TilePosition(1, 0));
        // The component goes on before the order is given, so that it is there to receive the
        // message.
        striker.AddComponent<AttackTileEntityComponent>();
        striker.HandleMessage(TileEntityMessageType::Attack, &victim);
        return striker;
    }

    TileEntity& Fire(const std::string& id, TilePosition from, TileEntity* target, float splash = 0) {
        // 40 is the damage of the shot, which the losses expected in the tests are built on.
        const TileEntityPtr shot =
            Config().getProjectileTemplate(id)->createEntity(Owner_Offence, 40, splash, "", 0, 1, nullptr, 1);
        // The target may be null. It is handed over before the shot is queued, so the shot knows
        // its aim from its first step on the map.
        shot->HandleMessage(TileEntityMessageType::Attack, target);
        shot->SetTilePosition(from);
        Map().QueueForAdd(shot);
        return *shot;
    }
};

TEST_F(Attack, ASalvoIsFollowedByItsCooldown) {
    TileEntity& victim = Dummy({10, 10}, Owner_Defence);
    const auto& hits = HitFrames(victim);
    Striker("mongol", victim);
    Tick(225);
    // 3 s of float time is not over until the 61st step.
    EXPECT_THAT(hits, ElementsAre(20, 40, 60, 121, 141, 161, 222));
}

TEST_F(Attack, HasteHalvesThePeriodAndOnlyANewTargetRestartsIt) {
    TileEntity& first = Dummy({10, 10}, Owner_Defence);
    TileEntity& second = Dummy({10, 11}, Owner_Defence);
    const auto& firstHits = HitFrames(first);
    const auto& secondHits = HitFrames(second);
    TileEntity& striker = Striker("swordsman", first);
    // A swing of 20 steps becomes 10. Repeating the order for the same target at step 5 changes
    // nothing, as the hit still falls at 10. The new target at step 15 starts a fresh swing, which
    // lands at 25; without the restart a blow would be due at 20.
    striker.ApplyBuff("haste", -1);
    Tick(5);
    striker.HandleMessage(TileEntityMessageType::Attack, &first);
    Tick(10);
    striker.HandleMessage(TileEntityMessageType::Attack, &second);
    Tick(10);
    EXPECT_THAT(firstHits, ElementsAre(10));
    EXPECT_THAT(secondHits, ElementsAre(25));
}

TEST_F(Attack, ATroopFinishesItsSwingOverARuinAndCoolsDownWithOneDraw) {
    content.Troop("TRP_swordsman_1").minimumAttackDuration = 0.78f;
    TileEntity& hut = Place("BLD_carpenter_1", {10, 10});
    TileEntity& striker = Striker("swordsman", hut);
    Tick(6);
    hut.Destroy();
    // The hut goes at step 6 and the swing lasts 10 more. Sixteen steps are 0.8 s, the first
    // multiple of 0.05 to pass the minimum of 0.78.
    EXPECT_EQ(TickUntil([&] { return striker.state == TileEntityState_AttackCooldown; }), 10);
    EXPECT_EQ(Draws(), 1);
}

TEST_F(Attack, AStunnedTroopStandsAndSwaysThenWalksOn) {
    content.Settings().stunSwayAmountInDeg = 10;
    Place("BLD_carpenter_1", {30, 10});
    TileEntity& troop = Drop("swordsman", {5, 10});
    Tick(5);
    // One second of stun is 20 steps: halfway through, the troop stands and leans, and at the end
    // it is upright and walking again.
    troop.ApplyBuff("stun", 1);
    Tick(10);
    EXPECT_EQ(troop.velocity(), Vector2{});
    EXPECT_NE(troop.renderRot.z, 0);
    Tick(10);
    EXPECT_EQ(troop.renderRot.z, 0);
    EXPECT_EQ(troop.state, TileEntityState_Walking);
}

TEST_F(Attack, AGuidedShotFollowsItsTargetAndAShellLandsWhereItStood) {
    TileEntity& runner = Dummy({20, 10}, Owner_Defence);
    TileEntity& bystander = Dummy({21, 10}, Owner_Defence);
    // The runner leaves at 4 tiles a second and is clear of the shell's 2.5 tile splash by the
    // time it lands. Its loss of 40 comes from the arrow alone, while the bystander, one tile from
    // the runner's old place, takes the shell.
    runner.SetVelocity({0, 4});
    TileEntity& arrow = Fire("PRJ_arrow", {10, 10}, &runner);
    TileEntity& shell = Fire("PRJ_shell", {10, 10}, &runner, 2.5f);
    Tick();
    EXPECT_EQ(Draws(), 4);
    Tick(10);
    EXPECT_NEAR(shell.verticalHeight, 3, 0.1);
    TickUntil([&] { return arrow.destroyed && shell.destroyed; });
    EXPECT_EQ(Lost(runner), 40);
    EXPECT_EQ(Lost(bystander), 40);
}

TEST_F(Attack, AGuidedShotVanishesWithItsTarget) {
    TileEntity& target = Dummy({20, 10}, Owner_Defence);
    TileEntity& bystander = Dummy({20, 11}, Owner_Defence);
    // A splash of 20 would easily reach the bystander one tile away, so a loss of 0 proves that
    // the arrow went without bursting.
    TileEntity& arrow = Fire("PRJ_arrow", {10, 10}, &target, 20);
    Tick(3);
    target.Destroy();
    Tick();
    EXPECT_TRUE(arrow.destroyed);
    EXPECT_EQ(Lost(bystander), 0);
}

TEST_F(Attack, AChainLeapsFarBeforeNearSkipsWallsAndWeakens) {
    // From the first target, the close dummy is 1 tile away, under the minimum of 1.5, and the
    // distant one is 2. The wall is also 2 away, so the tag is what rules it out. A length of 2
    // means the first hit and one leap, at half the damage.
    content.Projectile("PRJ_bolt").minChainRadius = 1.5f;
    content.Projectile("PRJ_bolt").chainLength = 2;
    content.Projectile("PRJ_bolt").entityTo->tags = "nowalls";
    TileEntity& first = Dummy({20, 10}, Owner_Defence);
    TileEntity& close = Dummy({20, 11}, Owner_Defence);
    TileEntity& distant = Dummy({22, 10}, Owner_Defence);
    TileEntity& wall = Place("BLD_wall_1", {18, 10});
    Fire("PRJ_bolt", {10, 10}, &first);
    Tick(10);
    EXPECT_THAT((std::vector{Lost(first), Lost(distant), Lost(close), Lost(wall)}), ElementsAre(40, 20, 0, 0));
}

TEST_F(Attack, AClusterBurstsIntoWeakerShardsAndShakesTheScreenOnce) {
    content.Enable(FeatureFlags::AllowProjectilesScreenShake);
    content.Projectile("PRJ_cluster").shakeOnImpact = 1;
    TileEntity& target = Dummy({20, 10}, Owner_Defence);
    int shakes = 0;
    // The handler is attached before the first step, so no shake can be missed.
    Fire("PRJ_cluster", {10, 10}, &target, 5)
        .FindComponentType<ProjectileEntityComponent>()
        ->onShakeScreen.AddUnowned([&] { ++shakes; });
    Tick(60);
    // The burst does 40 and three shards do 20 each, 100 in all. The shards' impacts add no shake
    // of their own.
    EXPECT_EQ(Lost(target), 40 + 3 * 20);
    EXPECT_EQ(shakes, 1);
}

TEST_F(Attack, AnInstantShotWithoutATargetHitsWhereItIs) {
    TileEntity& bolt = Fire("PRJ_bolt", {10, 12}, nullptr);
    Tick(2);
    EXPECT_TRUE(bolt.destroyed);
    EXPECT_EQ(bolt.FindComponentType<ProjectileEntityComponent>()->TargetPositionOnDamage, (Vector2{10, 12}));
}

TEST_F(Attack, AThrowerLeavesAfterItsLastThrow) {
    Place("BLD_castle_1", {20, 20});
    TileEntity& thrower = Drop("thrower", {12, 21});
    TickUntil([&] { return thrower.destroyed; });
    // One more step gives the last throw time to appear on the map before the skeletons are
    // counted.
    Tick();
    EXPECT_EQ(All("TRP_skeleton_1").size(), 2u);
}

TEST_F(Attack, AThrowerOffTheMapThrowsNothingButStillSpendsItsThrows) {
    TileEntity& castle = Place("BLD_castle_1", {20, 20});
    StartBattle();
    const auto thrower = std::make_shared<TileEntity>(&Troop("thrower"), Owner_Offence);
    thrower->AddComponent<ProjectileUnitAttackTileEntityComponent>("TRP_skeleton_1");
    thrower->InitComponents();
    thrower->HandleMessage(TileEntityMessageType::Attack, &castle);
    // This thrower was never put on a map, so nothing else steps it and the test calls Update()
    // itself. The limit of 400 steps makes a thrower that never leaves fail the test instead of
    // hanging it.
    for (int step = 0; step < 400 && !thrower->destroyed; ++step) thrower->Update(Step());
    EXPECT_TRUE(thrower->destroyed);
    EXPECT_TRUE(log->Has("was trying to throw a troop 'TRP_skeleton_1' but it stood on no tile map"));
    Tick();
    EXPECT_TRUE(All("TRP_skeleton_1").empty());
}

TEST_F(Attack, AnUnknownProjectileIsLoggedAndTheBattleGoesOn) {
    content.Troop("TRP_archer_1").projectileUsed = "PRJ_missing";
    TileEntity& hut = Place("BLD_carpenter_1", {20, 20});
    Drop("archer", {16, 20});
    Tick(100);
    EXPECT_TRUE(log->Has("No projectile template for id 'PRJ_missing'. Skipping projectile."));
    EXPECT_EQ(Lost(hut), 0);
}

TEST_F(Attack, SecondaryShotsOpenOnTheNextTargetAndNeverGoToWalls) {
    // Standing still keeps the mongol's distance to both huts the same throughout.
    Stats("TRP_mongol_1").moveTilePerSec = 0;
    TileEntity& hut = Place("BLD_carpenter_1", {20, 20});
    TileEntity& neighbour = Place("BLD_carpenter_1", {23, 20});
    TileEntity& wall = Place("BLD_wall_1", {21, 22});
    Drop("mongol", {14, 20});
    TickUntil([&] { return Lost(hut) + Lost(neighbour) > 0; });
    EXPECT_EQ(Lost(hut), 7);
    Tick(200);
    // Four hits of 7 are shared between the two huts; how they divide is left open.
    EXPECT_EQ(Lost(hut) + Lost(neighbour), 4 * 7);
    EXPECT_EQ(Lost(wall), 0);
}

TEST_F(Attack, VarrowArchersShellWhereverTheFlareFalls) {
    TileEntity& middle = Place("BLD_castle_1", {19, 19});
    TileEntity& corner = Place("BLD_castle_1", {30, 5});
    Put(Troop("archer").createEntity(Owner_Offence, TileWorldMode::Battle, true), {2, 20});
    TickUntil([&] { return Lost(middle) > 0; });
    // The far castle stays whole until a flare falls beside it, so its later loss shows that the
    // archers have changed their aim.
    EXPECT_EQ(Lost(corner), 0);
    Drop("flare", {31, 6});
    TickUntil([&] { return Lost(corner) > 0; });
}

TEST_F(Attack, ASpellRepeatsStrictlyInsideItsRadiusAndMayBuffOnlyOnce) {
    TroopTemplateTo& frost = content.Troop("TRP_frost_1");
    frost.spellEffect = "spell_damage_effect, slow";
    // A delay of 0.98 s is over at step 20, as 19 steps make 0.95. Two repetitions, 10 steps
    // apart, follow at 30 and 40, and the spell ends with the last.
    frost.spellEffectDelay = 0.98f;
    frost.spellEffectRepetitions = 2;
    frost.spellEffectRepeatTime = 0.5f;
    frost.entityTo->tags = "spellEffectsBuffOnlyOnce";
    TileEntity& inside = Dummy({12, 10}, Owner_Defence);
    TileEntity& onTheRim = Dummy({13, 10}, Owner_Defence);
    TileEntity& ally = Dummy({11, 10});
    const auto& hits = HitFrames(inside);
    TileEntity& spell = Drop("frost", {10, 10});
    EXPECT_EQ(TickUntil([&] { return spell.destroyed; }), 40);
    EXPECT_THAT(hits, ElementsAre(20, 30, 40));
    // Three pulses strike the dummy, but the tag allows the slow to be applied just once.
    EXPECT_EQ(inside.activeBuffs.size(), 1u);
    // The dummy exactly 3 tiles away is outside, as the radius itself does not count. The ally is
    // well within it and is spared for its side.
    EXPECT_EQ(Lost(onTheRim) + Lost(ally), 0);
}

TEST_F(Attack, PowerDrainsWithEachBlow) {
    TileEntity& castle = Place("BLD_castle_1", {20, 20});
    // A reference into the live parameters, so the loop reads the new value after each blow.
    const auto& power = dynamic_cast<TroopPowerScalingParameters&>(*Drop("oni", {18, 21}).Parameters).PowerPercent;
    // Power falls by a quarter with each blow; the fifth round checks that it stops at 0.
    for (const float expected : {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}) {
        const float before = castle.health;
        TickUntil([&] { return castle.health < before; });
        EXPECT_EQ(power, expected);
    }
}

TEST(PowerScaling, UnreadableEntriesAreSkippedAndALengthOfZeroIsOverAtOnce) {
    ChangePowerScaleEntityComponent drain;
    // The first entry sets the attacks to 0. The second has no readable number and leaves that 0
    // alone, the third has no value and leaves the seconds unset, and the last name is not a
    // scaling length. With 0 attacks to scale over, progress is 1 at once.
    drain.ScalingParams = ChangePowerScaleEntityComponent::PowerScalingParams::CreateFromCommaColonSeperatedString(
        "ScaleOverAttacks : 0, scaleoverattacks:x, scaleoverseconds, damagePerHit:3");
    EXPECT_EQ(drain.ScalingParams.AttacksToScaleOver, 0);
    EXPECT_FALSE(drain.ScalingParams.SecondsToScaleOver);
    EXPECT_EQ(drain.GetProgress(), 1);
}

TEST(Bezier, TheControlPointLiftsTheMiddleOfTheCurveToTheGivenPoint) {
    const Vector3 from{0, 0, 0}, to{8, 0, 0}, apex{4, 3, 0};
    // At t = 0.5 the curve is (from + 2 * control + to) / 4. For the apex (4, 3) the control point
    // has to be (4, 6), twice as high as the curve rises.
    EXPECT_EQ(Bezier::Curve(from, Bezier::Control(from, to, apex), to, 0.5f), apex);
}

}  // namespace
}  // namespace bramble
