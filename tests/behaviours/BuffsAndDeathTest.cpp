/*
 * Plays short battles and checks what buffs do to their carriers and what follows when a troop
 * dies. Tests that change template values do so before placing the entities concerned, then step
 * the scene and read health, messages, random draws or newly spawned entities. Both suites run on
 * the same fixture under two names, and each test gets a fresh one. A battle step lasts 0.05
 * seconds, which ties the durations in seconds to the tick counts expected here.
 */
#include "tests/behaviours/Scene.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using Buffs = Scene;
using Death = Scene;

// One second is 20 steps of 0.05, but rounding in the repeated float steps leaves a small rest at
// 1.5 and 3.0 seconds, so those take 31 and 61 steps instead of 30 and 60. Poison costs one point
// in each step but the last, and armour of 5 takes nothing off it, though it is larger than the
// hit.
TEST_F(Buffs, TimeRunsOutInFloatStepsAndPoisonGetsUnderArmour) {
    Stats("TRP_champion_1").negatedDamage = 5;
    for (const auto& [seconds, steps] : {std::pair{0.05f, 1}, {1.0f, 20}, {1.5f, 31}, {3.0f, 61}}) {
        TileEntity& carrier = Dummy({10, 10});
        carrier.ApplyBuff("poison", seconds);
        EXPECT_EQ(TickUntil([&] { return carrier.activeBuffs.empty(); }), steps);
        EXPECT_EQ(Lost(carrier), static_cast<float>(steps - 1));
    }
}

TEST_F(Buffs, FlagsAreAnnouncedAtBothEnds) {
    content.AddBuff("ice").statusFlags = "stun, freeze";
    TileEntity& carrier = Dummy({10, 10});
    std::vector<TileEntityMessageType> heard;
    carrier.onMessage.AddUnowned(
        [&](TileEntity*, TileEntityMessageType type, const MessagePayload&) { heard.push_back(type); });
    carrier.ApplyBuff("ice", 0.1f);
    carrier.ApplyBuff("slow", 0.1f);
    Tick(5);
    // The order comes from the announcing code and not from the text, which names stun before
    // freeze. Slow raises neither flag, so it adds nothing to the list.
    EXPECT_THAT(heard, ElementsAre(TileEntityMessageType::Freeze, TileEntityMessageType::StunStart,
                                   TileEntityMessageType::Thaw, TileEntityMessageType::StunEnd));
}

TEST_F(Buffs, OnlyATroopsBuffHealsOnApply) {
    TileEntity& carrier = Dummy({10, 10});
    carrier.health = 500;
    carrier.ApplyBuff("heal", 1, false, &Place("BLD_carpenter_1", {20, 20}));
    EXPECT_EQ(carrier.health, 500);
    // Buff and carrier are the same as before and only the source differs: from a building it adds
    // nothing at once, from a troop it adds 10.
    carrier.ApplyBuff("heal", 1, false, &carrier);
    EXPECT_EQ(carrier.health, 510);
}

TEST_F(Buffs, AnElementalBurstHurtsOnlyThoseWithAResistanceEntry) {
    content.AddBuff("storm").extraElementalDamages = "fire:30, ice:10";
    Stats("TRP_champion_1").damageResistance = "ice:2";
    TileEntity& carrier = Dummy({10, 10});
    carrier.ApplyBuff("storm", 1);
    // The entry works as a factor: 10 points of ice times 2 make 20. The 30 points of fire count
    // for nothing because the troop has no entry for fire.
    EXPECT_EQ(Lost(carrier), 20);
}

TEST_F(Buffs, ASpellSummonsTroopsAndCallsDownAMeteor) {
    Stats("TRP_portal_1").splashDamageTiles = 8;
    TileEntity& hut = Place("BLD_carpenter_1", {20, 20});
    Drop("portal", {20, 18});
    Tick();
    // The number of draws is pinned because one more or one fewer would shift the result of
    // whatever is drawn from the same seeded generator later in the battle.
    EXPECT_EQ(Draws(), 2 * 4 + 3);
    Tick();
    EXPECT_EQ(All("TRP_swordsman_1").size() + All("TRP_archer_1").size() + All("PRJ_meteor").size(), 3u);
    Tick(10);
    EXPECT_EQ(Lost(hut), 20);
}

TEST_F(Buffs, TheFirstBuffOfAKindKeepsItsSplitListOfProjectilesForTheOthers) {
    content.AddBuff("volley").spawnedProjectile = "PRJ_meteor, PRJ_bolt";
    TileEntity& carrier = Dummy({10, 10});
    const BuffTemplate& volley = *Config().GetBuffTemplate("volley");
    EXPECT_TRUE(volley.projectiles.empty());
    for (int buff = 0; buff < 2; ++buff) {
        carrier.ApplyBuff("volley", 1);
        // The list belongs to the shared template and is filled when the first buff is applied.
        // The second round proves that it is not split and appended again, which would leave four
        // names.
        EXPECT_THAT(volley.projectiles, ElementsAre("PRJ_meteor", "PRJ_bolt"));
    }
    Tick();
    EXPECT_EQ(All("PRJ_meteor").size() + All("PRJ_bolt").size(), 2u);
}

TEST_F(Buffs, ACarrierOffTheGridSummonsOntoItsEdge) {
    TileEntity& carrier = Dummy({0, 10});
    carrier.SetTileOffset({-5, 0});
    carrier.ApplyBuff("summon", 1);
    Tick();
    ASSERT_EQ(All("TRP_swordsman_1").size(), 1u);
    // The offset puts the carrier at x = -5, where there is no tile, so the summoned troop is
    // clamped to x = 0.
    EXPECT_EQ(All("TRP_swordsman_1")[0]->tilePos.x, 0);
}

// Two results are easy to miss: "all" leaves out the caster itself, and the names are
// case-sensitive, so "Enemy" reaches nobody.
TEST_F(Buffs, APassiveCasterReachesWhomItsTypeNames) {
    // Whether the caster, an ally and an enemy get the buff.
    const std::pair<const char*, std::vector<bool>> cases[] = {
        {"self", {true, false, false}}, {"ally", {false, true, false}},  {"allyAndSelf", {true, true, false}},
        {"all", {false, true, true}},   {"enemy", {false, false, true}}, {"Enemy", {false, false, false}}};
    Stats("BLD_totem_1").tileWidth = Stats("BLD_totem_1").tileHeight = 1;
    for (const auto& [type, expected] : cases) {
        Config().getBuildingTemplate("BLD_totem_1")->to->passiveBuffTargetType = type;
        const EntityList cast{&Place("BLD_totem_1", {10, 10}), &Dummy({12, 10}, Owner_Defence), &Dummy({8, 10})};
        Tick(3);
        std::vector<bool> buffed;
        for (TileEntity* entity : cast) {
            buffed.push_back(entity->IsBuffActive("slow"));
            // Without this, the cast of one case would still be in reach of the caster in the
            // next.
            entity->ImmediateDestroy();
        }
        EXPECT_EQ(buffed, expected) << type;
    }
}

TEST_F(Buffs, APassiveCasterWaitsForItsThresholdAndOnlyADeathFreesAPlace) {
    Stats("BLD_totem_1").passiveBuffCap = 1;
    Stats("BLD_totem_1").passiveBuffHealthThreshold = 0.5f;
    TileEntity& totem = Place("BLD_totem_1", {10, 10});
    TileEntity& first = Dummy({8, 10});
    TileEntity& second = Dummy({13, 10});
    int casts = 0;
    totem.FindComponentType<PassiveBuffEntityComponent>()->OnPassiveBuffCast.AddUnowned([&] { ++casts; });
    totem.health = 100;
    Tick(20);
    // The comparison is strict: 100 of 200 is exactly the threshold of 0.5 and does not count as
    // below it, while 99 does.
    EXPECT_EQ(casts, 0);

    totem.health = 99;
    Tick();
    // Back at full health the totem goes on casting, as the second dummy shows at the end. The
    // count therefore stays at 1 because of the cap: the first dummy keeps its place however long
    // ago it was buffed, until it dies.
    totem.health = 200;
    Tick(200);
    EXPECT_EQ(casts, 1);
    first.Destroy();
    TickUntil([&] { return second.IsBuffActive("slow"); }, 3);
}

TEST_F(Buffs, AnAllyCasterGetsItsPlaceBackWhenTheBuffRunsOut) {
    content.Troop("TRP_healer_1").allyBuffCap = 1;
    TileEntity& ally = Dummy({11, 10});
    ally.health = 500;
    Drop("healer", {10, 10});
    // With a cap of 1, the ally can be buffed again only once its last buff has run out and given
    // the place back. Nobody has to die for it, unlike with the passive caster above.
    TickUntil([&] { return ally.health == 530; }, 70);
}

TEST_F(Buffs, ABerserkerRagesOnceBelowItsThreshold) {
    TileEntity& berserker = Drop("berserker", {10, 10});
    berserker.health = 100;
    Tick();
    EXPECT_TRUE(berserker.activeBuffs.empty());
    berserker.health = 99;
    Tick(10);
    // Ten ticks below the threshold still leave a single buff, so the rage is not applied afresh
    // in each tick.
    EXPECT_EQ(berserker.activeBuffs.size(), 1u);
}

TEST_F(Death, TheDeadAreThrownFromTheirKillerWithFiveDrawsAndThenSpillTheirCargo) {
    TileEntity& tank = Drop("tank", {10, 10});
    TileEntity& killer = Dummy({9, 10}, Owner_Defence);
    // Taken after both troops are placed, so that the difference covers the kill alone.
    const int draws = Draws();
    Kill(tank, killer);
    EXPECT_EQ(Draws() - draws, 5);
    EXPECT_NEAR(TickUntil([&] { return tank.destroyed; }), 10, 1);
    // The killer stands to the west at x = 9, so the fall goes east, past x = 11.
    EXPECT_GT(tank.GetFullTilePosition().x, 11);
    EXPECT_LT(tank.renderRot.z, -70);
    Tick();
    EXPECT_EQ(All("TRP_skeleton_1").size(), 3u);
}

TEST_F(Death, WithoutAKillerThereIsNoFall) {
    TileEntity& troop = Drop("swordsman", {10, 10});
    troop.TakeDamage(1000, nullptr);
    EXPECT_TRUE(troop.destroyed);
}

TEST_F(Death, AnExplosionShakesOnlyThePictureAndFallsOffWithDistance) {
    TileEntity& oni = Drop("oni", {10, 10});
    TileEntity& twoAway = Dummy({12, 10}, Owner_Defence);
    Kill(oni, twoAway);
    Tick(15);
    EXPECT_NE(oni.judderOffset, Vector2{});
    // The second troop is asked where it would be drawn at {10, 10}. That the answers agree shows
    // that the judder is kept apart from the render position.
    EXPECT_EQ(oni.GetRenderPosition().XZ(), twoAway.GetRenderPosition({10, 10}).XZ());
    TickUntil([&] { return oni.destroyed; }, 10);
    EXPECT_EQ(Lost(twoAway), 60);
}

TEST_F(Death, ExplosionSettingsForgiveBadText) {
    const auto settings = ExplosiveDeathSettings::CreateFromCommaColonSeperatedString(
        "ChanceOfExplode : 0.5, damage:250, damage:lots, buff:Slow, judderx, colour:red");
    EXPECT_EQ(settings.chanceOfExplode, 0.5f);
    // The later entry wins even when it cannot be read: "lots" replaces the 250 with 100. Keys
    // ignore case and surrounding spaces, values keep their case, and "judderx", which has no
    // colon, is dropped without a warning.
    EXPECT_EQ(settings.damage, 100);
    EXPECT_EQ(settings.buff, "Slow");
    EXPECT_THAT(log->Texts(LogLevel::Warn), ElementsAre("Failed to parse property 'colour' as it is not valid."));
}

TEST_F(Death, ARaiserRaisesTheEligibleDeadTwoSecondsApartUpToItsCap) {
    Stats("TRP_raiser_1").moveTilePerSec = 0;
    std::vector<int> raisedAt;
    Drop("raiser", {10, 10}).FindComponentType<RaisesDeadTroopsEntityComponent>()->OnResurrectDead.AddUnowned([&] {
        raisedAt.push_back(frame);
    });
    // Kills a fresh troop without a killer, so that it dies at once, and reports whether the
    // raiser claimed it.
    const auto isTaken = [&](const char* type, TilePosition tile) {
        TileEntity& troop = Drop(type, tile);
        troop.TakeDamage(1000, nullptr);
        return troop.FindComponentType<DyingEntityComponent>()->WasResurrected();
    };
    // The refusals come first to show that they use up no place: the archer is of the wrong type
    // and the swordsman at x = 19 is nine tiles away. Two swordsmen are then taken, and the third
    // meets the cap.
    EXPECT_FALSE(isTaken("archer", {12, 10}));
    EXPECT_FALSE(isTaken("swordsman", {19, 10}));
    EXPECT_TRUE(isTaken("swordsman", {12, 10}));
    EXPECT_TRUE(isTaken("swordsman", {13, 10}));
    EXPECT_FALSE(isTaken("swordsman", {14, 10}));
    Tick(60);
    EXPECT_THAT(raisedAt, ElementsAre(1, 43));

    ASSERT_TRUE(All("TRP_skeleton_1").at(0)->WasResurrected());
    All("TRP_skeleton_1")[0]->Destroy();
    Tick();
    // The same type on the same tile was refused above, so the place freed by the dead skeleton
    // makes the difference.
    EXPECT_TRUE(isTaken("swordsman", {14, 10}));
}

}  // namespace
}  // namespace bramble
