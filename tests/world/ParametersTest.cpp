/*
 * Checks how a unit's or building's stats are built up: a template value is changed by a
 * variation, then by the perks of the owning side's profile, then by a boost. The tests fill the
 * content first, hand perks to a profile, place or create an entity and read its parameters. Other
 * cases cover which profile a stat is read through when two worlds exist, the names and damage per
 * second shown in panels, and stats that follow a power percentage.
 */
#include <gmock/gmock.h>

#include "army/perks/PersonalPerkRepository.h"
#include "tests/support/WorldFixture.h"
#include "world/parameters/BuildingEntityParameters.h"
#include "world/parameters/TroopPowerScalingParameters.h"

namespace bramble {
namespace {

using testing::ElementsAre;

class Stats : public WorldFixture {
protected:
    // The id and the type are the same joined text, such as "cannon.damagePerHit", so a second
    // perk for the same pair would share its id.
    void AddPerk(const std::string& refType, const std::string& property, float multiplier, float constant = 0) {
        PersonalPerkDiffTemplate& perk = content.document.personalPerkDiffs.emplace_back();
        perk.id = perk.type = refType + "." + property;
        perk.level = 1;
        perk.refType = refType;
        perk.refProperty = property;
        perk.multiplier = multiplier;
        perk.constant = constant;
    }

    // Grants what the configuration holds at this moment, for both sides' units alike. Call it
    // after AddPerk, because a perk added later is not handed out.
    void GrantAllPerks(UserProfile& profile) {
        for (const auto& perk : Config().gameConfigTo->personalPerkDiffs) profile.PerkRepository().Add(perk);
    }
};

// The order matters to the numbers: 10 * 2 + 1 = 21 from the variation, 21 * 3 + 7 = 70 with the
// perk, 70 * 5 = 350 with the boost. Boosting before the perk's constant is added would give 322
// instead.
TEST_F(Stats, VariationThenPerksThenBoost) {
    content.Enable(FeatureFlags::ApplyPerkEffects);
    EntityVariationTemplate& heavy = content.AddBuildingVariation("heavy", 1, "cannon");
    heavy.damageMultiplier = 2;
    heavy.damageAddition = 1;
    AddPerk("cannon", "damagePerHit", 3, 7);
    AddPerk("troopcamp", "campSpaceGiven", 1.125f);
    content.Building("DEF_cannon_1").boostEffect = "rage";
    BuildingBoostTemplate& rage = content.document.buildingBoosts.emplace_back();
    rage.id = "rage";
    rage.damagePerHit = 5;

    GrantAllPerks(*World().ownersProfile);
    EntityParameters& cannon = *Place("DEF_cannon_1", {5, 5}, "heavy_1").Parameters;
    EXPECT_EQ(cannon.damagePerHit(), (10 * 2 + 1) * 3 + 7);
    cannon.SetBoost(true);
    EXPECT_EQ(cannon.damagePerHit(), ((10 * 2 + 1) * 3 + 7) * 5);

    TileEntity& camp = Place("BLD_troopcamp_1", {10, 10});
    camp.Parameters->SetBoost(true);
    EXPECT_EQ(camp.Parameters->HP(), 200) << "it has no boost to apply";
    EXPECT_EQ(camp.GetTroopSpaceGiven(), 22);
}

// A variation that leaves a field empty does not treat all fields alike. Attack time, buff and
// projectile fall back to the template, while secondary damage, damage type and death properties
// are overwritten with nothing.
TEST_F(Stats, AVariationsEmptyValuesReplaceSomeStatsAndSpareOthers) {
    TroopTemplateTo& archer = content.Troop("TRP_archer_1");
    archer.explosiveDeathProperties = "damage:5";
    archer.entityTo->buffApplyTime = 4;
    archer.entityTo->secondaryDamage = 9;
    archer.entityTo->damageType = "pierce";
    archer.entityTo->buffAppliedOnAttack = "bleed";
    archer.entityTo->overlaySprite = "quiver, hat";
    content.AddTroopVariation("plain", 1, "archer").addedOverlay = "cape";
    content.AddTroopVariation("fiery", 1, "swordsman").damageType = "fire";

    const TroopEntityParameters& plain = *Deploy("TRP_archer_1", {1, 1}, Owner_Offence, "plain_1").TroopParameters();
    EXPECT_EQ(plain.secondsPerAttack(), 1);
    EXPECT_EQ(plain.buffApplyTime(), 4);
    EXPECT_EQ(plain.buffAppliedOnAttack(), "bleed");
    EXPECT_EQ(plain.projectileUsed(), "PRJ_arrow");
    EXPECT_EQ(plain.secondaryDamage(), 0);
    EXPECT_EQ(plain.damageType(), "");
    EXPECT_EQ(plain.explosiveDeathProperties(), "");
    // The template's list is split at the comma and trimmed, and the variation's overlay is added
    // behind it.
    EXPECT_THAT(plain.GetOverlaySprites(), ElementsAre("quiver", "hat", "cape"));
    EXPECT_EQ(Deploy("TRP_swordsman_1", {2, 2}, Owner_Offence, "fiery_1").Parameters->damageType(), "");
}

// The perk is granted but the flag is left off, so health stays at 100 and not 200.
TEST_F(Stats, PerksNeedTheirFeatureFlag) {
    AddPerk("swordsman", "hp", 2);
    GrantAllPerks(*World().attackerProfile);
    EXPECT_EQ(Deploy("TRP_swordsman_1", {1, 1}).health, 100);
}

// Both units exist before the perk is granted, so 200 can only come from applying perks again to a
// living unit. The defender keeps 100 because only the attacker's profile received the perk.
TEST_F(Stats, EachSideHasItsOwnPerksAndFollowsThemAsTheyChange) {
    content.Enable(FeatureFlags::ApplyPerkEffects);
    AddPerk("swordsman", "hp", 2);
    TileEntity& attacker = Dummy("TRP_swordsman_1", {1, 1});
    TileEntity& defender = Dummy("TRP_swordsman_1", {9, 9}, Owner_Defence);
    EXPECT_FALSE(log->Has("Re-applying"));

    GrantAllPerks(*World().attackerProfile);
    EXPECT_EQ(attacker.Parameters->HP(), 200);
    EXPECT_EQ(attacker.health, 200);
    EXPECT_EQ(defender.Parameters->HP(), 100);
    EXPECT_TRUE(log->Has("Re-applying perks for 'TRP_swordsman_1'. Version = "));
    EXPECT_EQ(EntityParameters::Create(attacker.Template(), Owner_Offence)->HP(), 200) << "a panel's own copy";
}

TEST_F(Stats, AWorldFilledBehindAnotherPlayersWorldUsesItsOwnPerks) {
    content.Enable(FeatureFlags::ApplyPerkEffects);
    AddPerk("cannon", "hp", 2);
    // Returns a cannon's health after 10 damage in a replay world that is not the active one. Pass
    // ownerHasPerks only together with hasOwner, since the profile is dereferenced.
    const auto cannonHealthBehindActiveWorld = [&](bool hasOwner, bool ownerHasPerks) {
        const auto replay = std::make_shared<GameWorld>(WorldSetup(TileWorldMode::Replay));
        if (hasOwner) replay->ownersProfile = std::make_shared<UserProfile>();
        if (ownerHasPerks) GrantAllPerks(*replay->ownersProfile);
        const TileEntityPtr cannon = Config().getBuildingTemplate("DEF_cannon_1")->createEntity(Owner_Defence);
        cannon->Parameters->HP();  // Read while it is on no map, and so through the active world.
        cannon->SetTilePosition({5, 5});
        replay->AddEntity(cannon);
        cannon->TakeDamage(10, nullptr);
        return cannon->health;
    };

    Open(TileWorldMode::Canvas);
    // With the perk, 300 * 2 - 10 = 590; without it, 300 - 10 = 290.
    EXPECT_EQ(cannonHealthBehindActiveWorld(true, true), 590);
    // From here the active world's owner has the perk while the replay's owner has none or is
    // absent. A result of 590 would mean that the active world's perks had leaked in.
    GrantAllPerks(*World().ownersProfile);
    EXPECT_EQ(cannonHealthBehindActiveWorld(true, false), 290);
    EXPECT_EQ(cannonHealthBehindActiveWorld(false, false), 290);
}

// Damage per second is damage over attack time. The level 2 ram gets 40 * 3 = 120 because its
// preferred target multiplier counts here, and the level 0 ram gets 40 / 0.5 = 80.
TEST_F(Stats, PanelsShowNamesAndDamagePerSecond) {
    content.AddText("ram", "Ram");
    content.AddText("Text_Level", "Lv");
    content.AddText("oak", "Oak Ram");
    TroopTemplateTo& ram = content.AddTroop("ram", 2, 100, 40);
    ram.prefersStraightLines = 1;
    ram.entityTo->prefTargetDmgMult = 3;
    content.AddTroop("ram", 0, 100, 40).entityTo->secondsPerAttack = 0.5f;
    EntityVariationTemplate& oak = content.AddTroopVariation("oak", 1, "ram");
    oak.name = "oak";
    // This tag lets the variation's name replace the troop's own in the panel.
    oak.tags = {"overrideName"};

    const auto charging = EntityParameters::Create(Config().getTroopTemplate("TRP_ram_2"), Owner_Offence,
                                                   Config().GetTroopVariationById("oak_1"));
    EXPECT_EQ(charging->GetLocalNameWithLevel(), "Oak Ram Lv 2");
    EXPECT_EQ(charging->GetDPS(), 120);
    const auto plain = EntityParameters::DoCreate(Config().getTroopTemplate("TRP_ram_0"));
    // At level 0 the level text is left out altogether.
    EXPECT_EQ(plain->GetLocalNameWithLevel(), "Ram");
    EXPECT_EQ(plain->GetDPS(), 80);

    // A null template is refused with a logged error and the earlier one stays in use, so the id
    // can still be read.
    plain->SetTemplate(nullptr);
    EXPECT_EQ(plain->Id(), "TRP_ram_0");
    EXPECT_TRUE(log->Has(ErrorCode::ENTITY_PARAM_TEMPLATE));
}

TEST_F(Stats, PowerPullsAStatAlongItsCurve) {
    content.AddTroop("dragon", 1, 100, 40).entityTo->tags = "powerScalingParameters";
    // The tag on the template selects this parameter class; casting to a reference throws if
    // another class was created.
    auto& dragon = dynamic_cast<TroopPowerScalingParameters&>(*Dummy("TRP_dragon_1", {1, 1}).Parameters);
    log->Clear();
    // Names match regardless of case, and spaces around them are ignored. A value that is no
    // number leaves the stat alone without a warning, and only the unknown name "armour" is
    // reported.
    dragon.LoadProperties("scaleOverSeconds:20, DAMAGEPERHIT : 10, secondsPerAttack:slow, armour:1, none:3");
    EXPECT_THAT(log->Texts(LogLevel::Warn), ElementsAre("Failed to parse property 'armour' as it is not valid."));

    // Power is held between 0 and 1, so 2 reads like 1 and -1 like 0. The curve does not rise
    // steadily: two thirds gives 20, less than the 21.25 at one half.
    const std::pair<float, float> curve[] = {
        {2, 40}, {1, 40}, {0.8f, 25.599998f}, {0.6666667f, 20}, {0.5f, 21.25f}, {0.25f, 18.4375f}, {0, 10}, {-1, 10}};
    for (const auto& [power, damage] : curve) {
        dragon.PowerPercent = power;
        EXPECT_FLOAT_EQ(dragon.damagePerHit(), damage) << power;
        EXPECT_EQ(dragon.secondsPerAttack(), 1);
    }
}

}  // namespace
}  // namespace bramble
