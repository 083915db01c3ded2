/*
 * Checks what a hit costs, from the striker's damage through bonuses, falloff, resistance and
 * armour to the victim's health and the event that reports it. The templates are defined first;
 * Striker and Victim then place the two sides on neighbouring tiles, and Hit refills the victim,
 * strikes once and returns the loss. For splashes and cones the tests read the loss of each entity
 * nearby with Lost. Since Hit refills, a loss from something else has to be read before the same
 * entity is hit again.
 */
#include <gmock/gmock.h>

#include "army/perks/UserPerks.h"
#include "tests/support/WorldFixture.h"
#include "world/parameters/TroopPowerScalingParameters.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using testing::Pair;

class Damage : public WorldFixture {
protected:
    Damage() {
        content.AddBuilding("mine", 1, "Resource", 1, 1000);
        content.AddBuilding("tower", 1, "Defence", 1, 1000);
        content.AddBuilding("hut", 1, "", 2, 1000);
        content.AddBuilding("fence", 1, "Wall", 1, 1000);
        content.AddTroop("pawn", 1, 1000);
    }

    EntityTemplateTo& DefineStriker(const std::string& type = "striker", int level = 1) {
        // The 10 is the damage per hit from which the expected losses start, unless a test sets
        // its own.
        return *content.AddTroop(type, level, 1000, 10).entityTo;
    }
    TileEntity& Striker(const std::string& id = "TRP_striker_1") { return Dummy(id, {10, 10}, Owner_Offence); }
    TileEntity& Victim(TilePosition tile = {11, 10}, const std::string& id = "TRP_pawn_1") {
        return Dummy(id, tile, Owner_Defence);
    }
    // Health can fall below zero, so the loss can be more than the full health.
    static float Lost(const TileEntity& entity) { return entity.Parameters->HP() - entity.health; }
    static float Hit(TileEntity& striker, TileEntity& victim) {
        victim.SetHealthRatio(1);
        striker.DoDamageToEntity(&victim);
        return Lost(victim);
    }
};

TEST_F(Damage, AtMostOneBonusApplies) {
    content.Settings().iceSuperEffectiveMultiplier = 2;
    content.Settings().extraIceSuperEffectiveDamage = 30;
    EntityTemplateTo& victim = *content.AddTroop("oni", 1, 1000).entityTo;
    victim.tags = "weakToIce";
    // Matches the striker's "demon" in spite of the capital letter and the space after the comma.
    victim.huntTags = "tall, Demon";
    // All the strikers also hunt this victim for seven times the damage, yet one bonus is taken:
    // the preferred target's before ice, and ice before hunting. For frost the results fit the
    // larger of twice the damage and 30: 10 gives 30, 20 gives 40. The chainLight type adds the 30
    // to its 10. A preferred multiplier of 1 still uses up the bonus and leaves 10, while 0 stands
    // for none.
    const struct {
        std::string type;
        int level;
        float damage;
        int preferred;
        const char* tags;
        float expected;
    } cases[] = {
        {"hunter", 1, 10, 0, "", 70},
        {"frost", 1, 10, 0, "dealsIceDamage", 30},
        {"frost", 2, 20, 0, "dealsIceDamage", 40},
        {"chainLight", 1, 10, 0, "dealsIceDamage", 40},
        {"chainLight", 2, 10, 1, "dealsIceDamage", 10},
        {"chainLight", 3, 10, 5, "dealsIceDamage", 50},
    };
    for (const auto& c : cases) {
        EntityTemplateTo& striker = DefineStriker(c.type, c.level);
        striker.damagePerHit = c.damage;
        striker.prefTargetDmgMult = c.preferred;
        striker.tags = c.tags;
        striker.huntTargetsWithHuntTags = "demon";
        striker.huntTargetDamageMultiplier = 7;
    }
    for (const auto& c : cases) {
        TileEntity& striker = Striker("TRP_" + c.type + "_" + std::to_string(c.level));
        striker.targetType = EntityType_Unit;
        EXPECT_EQ(Hit(striker, Victim({11, 10}, "TRP_oni_1")), c.expected) << c.type << c.level;
    }
}

TEST_F(Damage, EveryFactorOfAHitAppliesInTurn) {
    EntityTemplateTo& record = DefineStriker();
    record.damagePerHit = 160;
    record.tags = "damageFalloff";
    record.attackRangeTiles = 4;
    record.damageType = "fire";
    EntityTemplateTo& armoured = *content.AddTroop("armoured", 1, 1000).entityTo;
    armoured.damageResistance = "fire:0.25";
    armoured.negatedDamage = 5;
    World().attackerProfile->Perks().ApplyClanPerk(ClanPerkType::AttackDamageMultiplier, 2);
    World().ownersProfile->Perks().ApplyClanPerk(ClanPerkType::AttackArmour, 0.5f);

    TileEntity& striker = Striker();
    striker.SetStats(std::make_shared<EntityStats>());
    // At 2 of 4 tiles the falloff leaves 1 - (2/4)² = 0.75, so 160 becomes 120. The attacker's
    // perk makes it 240 and the resistance 60, which is what the striker's stats count. The
    // owner's perk halves it to 30, and the fixed 5 leaves 25.
    EXPECT_EQ(Hit(striker, Victim({12, 10}, "TRP_armoured_1")), 160 * 0.75f * 2 * 0.25f * 0.5f - 5);
    EXPECT_EQ(striker.stats->stats[EntityStat::damageDone], 60) << "counted before the victim's armour";
    // At full range the falloff leaves nothing, and taking off the fixed 5 must not turn that into
    // healing.
    EXPECT_EQ(Hit(striker, Victim({14, 10}, "TRP_armoured_1")), 0);
}

TEST_F(Damage, TheEventReportsWhatWasReallyTaken) {
    content.AddTroop("shielded", 1, 100).entityTo->negatedDamage = 5;
    TileEntity& victim = Victim({11, 10}, "TRP_shielded_1");
    std::vector<std::pair<float, DamageFlags>> reported;
    victim.onDamage.AddUnowned(
        [&](TileEntity*, float amount, DamageFlags flags, TileEntity*) { reported.emplace_back(amount, flags); });

    // The armour of 5 swallows the 3, but the event still goes out, with an amount of 0.
    EXPECT_FALSE(victim.TakeDamage(3, nullptr));
    victim.TakeDamage(8, nullptr);
    // Negative damage heals, and the armour does not touch it. Health goes from 97 to its limit of
    // 100, yet the event carries the whole -10.
    victim.TakeDamage(-10, &victim);
    EXPECT_EQ(victim.health, 100);
    // The last argument bypasses the armour. All 125 come off, so health ends at -25, while the
    // event reports the 100 that were there to take. The hit that follows finds the victim dead
    // and is not reported.
    EXPECT_TRUE(victim.TakeDamage(125, nullptr, true));
    EXPECT_FALSE(victim.TakeDamage(10, nullptr));

    constexpr DamageFlags negated = DamageFlags::DamageNegated;
    EXPECT_THAT(reported,
                ElementsAre(Pair(0, negated), Pair(3, negated), Pair(-10, negated), Pair(100, DamageFlags::None)));
    EXPECT_EQ(victim.health, -25);
    EXPECT_EQ(victim.HealthRatio(), 0);

    TileEntity& untouchable = Victim();
    untouchable.SetCanBeAttacked(false);
    untouchable.TakeDamage(10000, nullptr);
    EXPECT_NEAR(Lost(untouchable), 1, 1e-3);
}

TEST_F(Damage, ATargetFilterAdmitsEveryKindUpToTheOneItNames) {
    // The kinds have an order: resource, defence, wall. A filter lets through everything up to the
    // highest kind it names, so "Wall" alone also admits the mine and the tower, while the pawn is
    // beyond all three. The spaces around the comma do no harm, and "Defense" covers the tower's
    // "Defence".
    DefineStriker("sapper", 1).onlyDamageTargetTypes = "Resource , Defense";
    DefineStriker("sapper", 2).onlyDamageTargetTypes = "Wall";
    EntityTemplateTo& miner = DefineStriker("sapper", 3);
    miner.onlyDamageTargetTypes = "Resource";
    miner.tags = "damageFalloff";
    miner.attackRangeTiles = 0;
    const auto damaged = [&](const char* id) {
        // Each striker gets a new battle, since the same tiles are built on every time.
        Open(TileWorldMode::Battle);
        std::vector<float> lost;
        for (TileEntity* target :
             {&Place("BLD_mine_1", {2, 2}), &Place("BLD_tower_1", {4, 2}), &Place("BLD_fence_1", {6, 2}), &Victim()}) {
            lost.push_back(Hit(Striker(id), *target));
        }
        return lost;
    };
    EXPECT_THAT(damaged("TRP_sapper_1"), ElementsAre(10, 10, 0, 0));
    EXPECT_THAT(damaged("TRP_sapper_2"), ElementsAre(10, 10, 10, 0));

    // A falloff without a range is reported even where the filter then lets nothing through.
    Open(TileWorldMode::Battle);
    EXPECT_EQ(Hit(Striker("TRP_sapper_3"), Victim()), 0);
    EXPECT_TRUE(log->Has("Attack Range was invalid for an entity with the tag 'damageFalloff'. Using 1 instead."));
}

TEST_F(Damage, ASplashHitsWhoeverItReachesAndCostsTheStrikerOnce) {
    EntityTemplateTo& record = DefineStriker();
    record.splashDamageTiles = 0.5f;
    record.attackDamageSelfMultiplier = 3;
    TileEntity& striker = Striker();
    TileEntity& hut = Place("BLD_hut_1", {20, 20});
    // The hut covers tiles 20 and 21 each way, so its centre is at 20.5 and its tiles' centres are
    // 0.71 away, out of reach of 0.5. The offsets move the victims to 20.4 and 20.6, about 0.14
    // from the centre.
    const EntityList inside = {&Victim({20, 20}), &Victim({21, 21})};
    inside[0]->SetTileOffset({0.4f, 0.4f});
    inside[1]->SetTileOffset({-0.4f, -0.4f});

    EXPECT_EQ(Hit(striker, hut), 0) << "no tile of the hut is within half a tile of its centre";
    EXPECT_EQ(Lost(*inside[0]) + Lost(*inside[1]), 20);
    // Three times the damage of 10, taken once although two victims were hit.
    EXPECT_EQ(Lost(striker), 30);
}

TEST_F(Damage, ASplashSurvivesTheSplashesItSetsOff) {
    DefineStriker().splashDamageTiles = 1;
    TileEntity& striker = Striker();
    const EntityList victims = {&Victim({9, 10}), &Victim({10, 11}), &Victim({11, 10})};
    // Sets off a second splash while the first is still working through its targets. It costs the
    // striker 1, and the 10 lost by each victim shows that none was skipped, struck twice or hurt
    // by its own side.
    victims[0]->onDamage.AddUnowned([&] { victims[0]->DoDamageToEntity(nullptr, 1, 5); });
    striker.DoDamageToArea();
    for (const TileEntity* victim : victims) EXPECT_EQ(Lost(*victim), 10);
    EXPECT_EQ(Lost(striker), 1);
}

TEST_F(Damage, AHitDrawsOnlyForAnUncertainBuffAndForASecondBlow) {
    content.AddBuff("burn");
    DefineStriker().buffAppliedOnAttack = "burn";
    EntityVariationTemplate form;
    // The wrapper points at `form`, so the values that the loop writes there reach the striker
    // without setting the variation again.
    const EntityVariationTemplateWrapper variation(&form);
    TileEntity& striker = Striker();
    striker.SetVariation(&variation);

    // A buff with a chance of 1 is applied without a draw, while a chance of 0 still costs one.
    // The second blow draws whenever it has damage, even at a chance of 1, and not when its damage
    // is 0. One draw more or less would shift all later results from the same seed.
    const struct {
        float buffChance, secondaryDamage, secondaryChance;
        int draws;
        float lost;
        bool burns;
    } cases[] = {{1, 0, 1, 0, 10, true}, {0, 0, 1, 1, 10, false}, {1, 5, 1, 1, 15, true}, {0, 5, 0, 2, 10, false}};
    for (const auto& c : cases) {
        form.buffApplyChance = c.buffChance;
        form.secondaryDamage = c.secondaryDamage;
        form.secondaryChance = c.secondaryChance;
        TileEntity& victim = Victim();
        BattleRandomGenerator::GetInstance().SetSeed(3);
        EXPECT_EQ(Hit(striker, victim), c.lost);
        EXPECT_EQ(BattleRandomGenerator::GetInstance().count, c.draws);
        EXPECT_EQ(victim.IsBuffActive("burn"), c.burns);
    }
}

TEST_F(Damage, ElementalDamageNeedsAResistanceEntry) {
    EntityTemplateTo& record = DefineStriker();
    record.extraElementalDamages = "fire:30, ice:8";
    record.extraElementalDamageSplashes = "ice:2";
    content.AddTroop("snowman", 1, 1000).entityTo->damageResistance = "ice:0.5";
    TileEntity& bystander = Victim({12, 10});
    // The hit's own 10 and half of the 8 ice. The snowman has no entry for fire, so the 30 add
    // nothing.
    EXPECT_EQ(Hit(Striker(), Victim({11, 10}, "TRP_snowman_1")), 14);
    // Read before the next Hit refills the bystander. One tile from the snowman, it takes the
    // splash's full 8 without having any resistance entry; struck directly, it takes the plain 10
    // and no ice.
    EXPECT_EQ(Lost(bystander), 8);
    EXPECT_EQ(Hit(Striker(), bystander), 10);
}

TEST_F(Damage, AWallHidesItsBarFromTheLastHitOfAnInhibitor) {
    content.Settings().inhibitHealthBarDurationSeconds = 3;
    DefineStriker().tags = "inhibitHealthBarOnWalls";
    TileEntity& fence = Place("BLD_fence_1", {11, 10});
    Hit(Striker(), fence);
    Run(1);
    Hit(Striker(), fence);
    // This is 3.9 s after the first hit but 2.9 s after the second, so the 3 s have to run from
    // the latest one.
    Run(2.9f);
    EXPECT_FALSE(fence.CanShowHealthBar());
    Run(0.2f);
    EXPECT_TRUE(fence.CanShowHealthBar());
}

TEST_F(Damage, AConeFadesWithDistanceAndWithThePowerOfItsTroop) {
    // The troop has no damage of its own, so every loss here comes from the cone.
    TroopTemplateTo& record = content.AddTroop("dragon", 1, 1000, 0);
    record.entityTo->tags = "powerScalingParameters";
    record.coneDamageProperties =
        "Damage : 60, farDistanceInTiles:7, damageScaleBellowPowerThreshold:0.5, damageScaleBellowPowerFactor:0.25";
    TileEntity& dragon = Striker("TRP_dragon_1");
    // The cone points along the velocity, here towards growing y.
    dragon.SetVelocity({0, 3});
    TileEntity& ahead = Victim({10, 14});
    TileEntity& fourteenDegreesOff = Victim({11, 14});
    TileEntity& raised = Victim({10, 12});
    raised.verticalHeight = 2;
    // Apart from the raised one, these are too near at 1 tile, at the far limit of 7, about 18
    // degrees off the line, and behind the dragon.
    const EntityList missed = {&raised, &Victim({10, 11}), &Victim({10, 17}), &Victim({11, 13}), &Victim({10, 6})};

    dragon.DoDamageToArea();
    EXPECT_NEAR(Lost(ahead), 40, 1e-3);
    EXPECT_GT(Lost(fourteenDegreesOff), 0);
    for (const TileEntity* victim : missed) EXPECT_EQ(Lost(*victim), 0) << victim->ToString();

    // The cast throws unless the tag has given the troop this kind of parameters. A power of 0.4
    // is below the threshold of 0.5, so the second pass does a quarter of 40 and brings the total
    // to 50.
    dynamic_cast<TroopPowerScalingParameters&>(*dragon.Parameters).PowerPercent = 0.4f;
    dragon.DoDamageToArea();
    EXPECT_NEAR(Lost(ahead), 50, 1e-3);
}

TEST_F(Damage, BadConePropertiesKeepTheirDefaults) {
    // A value that cannot be read undoes the earlier one: after "lots" the damage is 50, not 80.
    // Only the unknown name is warned about; the name without a value passes in silence.
    const auto cone = ConeDamageSettings::CreateFromCommaColonSeperatedString(
        "damage:80, damage:lots, arcInRadians, farDistanceInTiles:1:2, range:9, buffId:Burn");
    EXPECT_EQ(cone.Damage, 50);
    EXPECT_EQ(cone.FarDistanceInTiles, 1);
    EXPECT_EQ(cone.BuffId, "Burn");
    EXPECT_THAT(log->Texts(LogLevel::Warn), ElementsAre("Failed to parse property 'range' as it is not valid."));
}

}  // namespace
}  // namespace bramble
