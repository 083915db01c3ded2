/*
 * Checks what templates work out from their content records, and which components they give to the
 * entities they create. A test that needs special records edits them first, then calls
 * content.Build() for a config of its own or Start() to reach them through config(); edits made
 * after that come too late for text that is already parsed. Parts flattens an entity's components
 * into one string, so a single comparison covers both their kinds and their order.
 */
#include <cxxabi.h>
#include <gmock/gmock.h>

#include "battle/BattleRandomGenerator.h"
#include "behaviours/Components.h"
#include "config/ConfigPresenter.h"
#include "config/GameConfigHelper.h"
#include "foundation/ServerTime.h"
#include "platform/system/Resources.h"
#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

using Templates = GameFixture;
using Tag = EntityTemplateTags;

/// The components in order, without the common endings of their names.
std::string Parts(const TileEntityPtr& entity) {
    if (!entity) return "nothing";
    std::string names;
    for (const auto& owned : entity->components) {
        const TileEntityComponent& component = *owned;
        // The demangler allocates its result with malloc, so it is released with free rather than
        // delete.
        const std::unique_ptr<char, decltype(&free)> full(
            abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, nullptr), free);
        names += (names.empty() ? "" : " ") + std::string(full.get());
    }
    // Longer endings go before the shorter ones inside them: ProjectileEntityComponent becomes
    // "Projectile", where removing "Component" first would leave "ProjectileEntity".
    for (const char* common : {"bramble::", "TileEntityComponent", "EntityComponent", "TroopComponent", "Component"}) {
        names = StringUtils::ReplaceAll(names, common, "");
    }
    return names;
}

TEST_F(Templates, TextsAreParsedOnceAndBadItemsSkipped) {
    TroopTemplateTo& record = content.Troop("TRP_archer_1");
    record.entityTo->tags = " 2 , additiveVari, NoZoom, 500";
    record.entityTo->damageResistance = "fire:0.5, ice:2, fire:9, odd";
    record.giantBoulderProperties =
        "giantBoulderJumpHeight:4, giantBoulderJumpDuration:soon, giantBoulderJumpCollisionRange";
    const auto built = content.Build();
    const auto& archer = *built->getTroopTemplate("TRP_archer_1");

    EXPECT_TRUE(archer.IsZoomEffectDisabled() && archer.IsAdditiveVarient());
    EXPECT_EQ(archer.Tags().Count(), 2);
    EXPECT_EQ(log->Lines(LogLevel::Warn).size(), 2u);
    // The tags were parsed before this edit and are kept, so changing the record of a built
    // template has no effect on HasTag.
    archer.to->tags = "wallJump";
    EXPECT_FALSE(archer.HasTag(Tag::wallJump));

    // The first entry for a kind stands, so fire is 0.5 and not 9; "odd" has no number and leaves
    // the neutral 1.
    EXPECT_EQ(archer.GetDamageResistanceAgainst("fire"), 0.5f);
    EXPECT_EQ(archer.GetDamageResistanceAgainst("odd"), 1.0f);
    EXPECT_EQ(archer.GiantBoulderJumpHeight(), 4.0f);
    // A value that is not a number gives 0, whereas a name without any value, as on the next line,
    // leaves the default of 1.5.
    EXPECT_EQ(archer.GiantBoulderJumpDuration(), 0.0f);
    EXPECT_EQ(archer.GiantBoulderJumpCollisionRange(), 1.5f);
    EXPECT_TRUE(log->Has(ErrorCode::ASSET_ERROR));
}

TEST_F(Templates, ANewBuildingIsNamedWithoutItsLevel) {
    content.AddText("wall", "Wall");
    content.AddText("flowers", "Flowers");
    content.AddText("Text_Level", "Level");
    Start();
    EXPECT_EQ(config().getBuildingTemplate("BLD_wall_1")->GetLocalNameWithLevel(), "Wall");
    EXPECT_EQ(config().getBuildingTemplate("BLD_wall_2")->GetLocalNameWithLevel(), "Wall Level 2");
    // Being level 1 is not enough to lose the suffix: the wall's first level drops it, the
    // flowers' first level keeps it.
    EXPECT_EQ(config().getBuildingTemplate("BLD_flowers_1")->GetLocalNameWithLevel(), "Flowers Level 1");
}

TEST_F(Templates, ABoostMultipliesProductionAndCanMakeACamp) {
    content.document.buildingBoosts = {
        {.id = "double", .resourceProductionPerSec = 2, .bonusTroopId = "TRP_archer_1", .bonusTroopCount = 4}};
    content.Building("BLD_solidMine_1").boostEffect = "double";
    const auto built = content.Build();
    const auto& mine = *built->getBuildingTemplate("BLD_solidMine_1");
    EXPECT_EQ(mine.GetProductionPerHour(false), 1800);
    EXPECT_EQ(mine.GetProductionPerHour(true), 3600);
    // The boost's bonus troops make the mine a camp whether or not the boost is running, even
    // though the count without it is 0.
    EXPECT_TRUE(mine.IsTroopCamp());
    EXPECT_EQ(mine.GetBonusTroopCount(false), 0);
    EXPECT_EQ(mine.GetBonusTroopCount(true), 4);
}

TEST_F(Templates, AMissingViewAssetFallsBackToTheDefaultOfItsKind) {
    Resources::Provide("views/entities/bowman", ".xml", "<View/>");
    content.Troop("TRP_archer_1").entityTo->viewAsset = "bowman";
    content.AddTroopVariation("ghostly", 1, "archer").replacementViewAsset = "gone";
    const auto built = content.Build();
    const auto& archer = *built->getTroopTemplate("TRP_archer_1");
    EXPECT_EQ(archer.GetViewObjectViewAsset(), "entities/bowman");
    EXPECT_EQ(archer.GetViewObjectViewAsset(built->GetTroopVariationById("ghostly_1")), "entities/building_default");
    EXPECT_TRUE(log->Has("entities/gone"));
    EXPECT_EQ(built->getProjectileTemplate("PRJ_ball")->GetViewObjectViewAsset(), "entities/default");
}

TEST_F(Templates, BuildingsGetTheirComponentsInOrder) {
    content.AddBuildingVariation("darts", 1, "spikes").projectileId = "PRJ_arrow";
    BuildingTemplateTo& fort = content.AddTurret("fort", 1);
    // Each of these settings adds a component of its own: SelfDestruct, GuildHall and, together
    // with the troop id below, TroopCamp.
    fort.destroyOnProximity = fort.donatedTroopCapacity = fort.bonusTroopCount = 1;
    fort.bonusTroopId = "TRP_archer_1";
    // The first two tags add components, but not in the order written here: JadeLionBuilding comes
    // before HeroBuilding. The third adds none and changes the entity type instead.
    fort.entityTo->tags = "heroBuilding, jadelion, ignoredByAttackers";
    fort.entityTo->passiveBuffId = "haste";
    Start();
    const auto make = [](const char* id, const char* variation = "", bool placeholder = false) {
        return config().getBuildingTemplate(id)->createEntity(Owner_Defence, config().GetBuildingVariation(variation),
                                                              placeholder);
    };
    EXPECT_EQ(Parts(make("DEF_fort_1")),
              "Structure ProjectileTurret SelfDestruct JadeLionBuilding GuildHall HeroBuilding TroopCamp PassiveBuff");
    EXPECT_EQ(make("DEF_fort_1")->entityType, EntityType_BuildingIgnoredByAttackers);
    // A placeholder carries none of the behaviour that the same template gives a real building.
    EXPECT_EQ(Parts(make("DEF_fort_1", "", true)), "Structure");
    EXPECT_EQ(Parts(make("BLD_spikes_1")), "Structure Trap");
    EXPECT_EQ(Parts(make("BLD_spikes_1", "darts_1")), "Structure ProjectileTurret Trap");
    EXPECT_EQ(make("BLD_spikes_1")->entityType, EntityType_Trap);
    EXPECT_TRUE(make("BLD_liquidMine_1")->IsResourceMine());
    for (const auto kind : {ResourceTypes::Solid, ResourceTypes::Liquid})
        EXPECT_EQ(make("BLD_castle_2")->GetResourceCap(kind), 2000);
}

TEST_F(Templates, TroopsGetTheComponentsOfTheirKindSideAndWorld) {
    content.AddTroop("villager", 1);
    content.AddTroop("healer", 1).targetPref = "Ally";
    content.Troop("TRP_healer_1").allyBuffType = "heal";
    content.AddTroop("assassin", 1).teleportsToTarget = 1;
    // A value of 2 does not count as a spell: the table expects the same parts as for the
    // swordsman, not those of the fireball.
    content.AddTroop("oddspell", 1).isSpell = 2;
    content.AddTroop("oni", 1).entityTo->tags =
        "explosiveDeath, wallJump, berserker, scalePowerOverTime, raisesDeadTroops";
    Start();
    using enum TileWorldMode;
    // The rows show which parts replace others. For the oni, wallJump puts WallJumper in place of
    // PathSelector, Mover and UnitPursuer, and explosiveDeath puts ExplosiveDying in place of
    // Dying. The varrow flag changes the archer but not the swordsman. A defending archer gets
    // DefensiveUnit and nothing to move it, and on the canvas neither an attack nor Dying. A
    // fireball for the defence while visiting yields a null entity, which Parts gives as
    // "nothing".
    const struct {
        const char* type;
        OwnerType side;
        TileWorldMode mode;
        bool varrow;
        const char* expected;
    } cases[] = {
        {"swordsman", Owner_Offence, Battle, true, "Troop Dying PathSelector Mover UnitPursuer Knockback Attack"},
        {"oddspell", Owner_Offence, Battle, false, "Troop Dying PathSelector Mover UnitPursuer Knockback Attack"},
        {"archer", Owner_Defence, Replay, false, "Troop Dying DefensiveUnit ProjectileUnitAttack"},
        {"archer", Owner_Offence, Battle, true, "RangedVarrow Troop"},
        {"archer", Owner_Defence, Canvas, false, "Troop CanvasTroop"},
        {"healer", Owner_Offence, Battle, false, "Troop Dying AllyFollower Knockback AllyBuff"},
        {"assassin", Owner_Offence, Battle, false, "Troop Dying TeleportsAroundWhenAttacking Attack"},
        {"oni", Owner_Offence, Battle, false,
         "Troop ExplosiveDying WallJumper Knockback Attack Berserker ChangePowerScale RaisesDeadTroops"},
        {"villager", Owner_Defence, Battle, false, "Villager Troop Dying"},
        {"fireball", Owner_Offence, Replay, false, "Spell"},
        {"fireball", Owner_Defence, Visiting, false, "nothing"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parts(config().FindTroopByTypeAndLevel(c.type, 1)->createEntity(c.side, c.mode, c.varrow)),
                  c.expected)
            << c.type;
    }
}

TEST_F(Templates, AShotDrawsOnlyWhenItsBuffIsUncertain) {
    content.Troop("TRP_archer_1").entityTo->buffAppliedOnAttack = "slow";
    content.AddTroopVariation("likely", 1, "archer").buffApplyChance = 0.61f;
    content.AddTroopVariation("unlikely", 1, "archer").buffApplyChance = 0.6f;
    Start();
    auto& random = BattleRandomGenerator::GetInstance();
    // A first draw of 0.6 passes a chance of 0.61 but not one of 0.6, so the comparison is strict.
    // Without a variation the buff is certain and nothing is drawn, which leaves the shared random
    // sequence unmoved for whatever draws next.
    for (const auto& [variation, draws, buff] :
         {std::tuple("", 0, "slow"), {"likely_1", 1, "slow"}, {"unlikely_1", 1, ""}}) {
        const auto archer =
            config()
                .getTroopTemplate("TRP_archer_1")
                ->createEntity(Owner_Offence, TileWorldMode::Battle, false, config().GetTroopVariationById(variation));
        // Seeding also restarts the count, and it comes after the archer is made so that only the
        // draws of the shot are counted.
        random.SetSeed(1);  // the first draw is 0.6
        const auto arrow = config().getProjectileTemplate("PRJ_arrow")->createEntity(Owner_Offence, archer.get());
        EXPECT_EQ(random.count, draws) << variation;
        EXPECT_EQ(arrow->FindComponentType<ProjectileEntityComponent>()->buffId, buff) << variation;
    }
    EXPECT_EQ(config().getProjectileTemplate("PRJ_arrow")->createEntity(Owner_Offence, nullptr), nullptr);
}

TEST_F(Templates, AProjectileFallsFromATenthOfATileUp) {
    content.AddProjectile("rain").fallsFromSky = 0.1f;
    content.AddProjectile("lob").fallsFromSky = 0.09f;
    content.Projectile("lob").targetsTile = 1;
    Start();
    const auto make = [](const char* id) {
        return config().getProjectileTemplate(id)->createEntity(Owner_Offence, 1, 0, "", 0, 2, nullptr, 1);
    };
    EXPECT_EQ(Parts(make("rain")), "FallFromSkyProjectile");
    // From 0.1 up, the record's own figure becomes the height; below that, as for the lob at 0.09,
    // the height is the 2 passed to createEntity.
    EXPECT_EQ(make("rain")->verticalHeight, 0.1f);
    EXPECT_EQ(Parts(make("lob")), "UnguidedProjectile");
    EXPECT_EQ(make("lob")->verticalHeight, 2);
}

TEST_F(Templates, OneUnknownContextSpoilsTheWholeList) {
    TriggerTemplate good;
    good.contexts = "Canvas, WORLDMAP";
    TriggerTemplate bad;
    bad.contexts = "canvas, moon";
    // Case and the spaces after commas do not matter, but a single unknown name empties the list,
    // so "canvas, moon" does not yield even canvas. The log quotes the whole text.
    EXPECT_THAT(GameConfigHelper::GetContexts(good),
                testing::ElementsAre(StateContext::canvas, StateContext::worldmap));
    EXPECT_TRUE(GameConfigHelper::GetContexts(bad).empty());
    EXPECT_TRUE(log->Has("Could not resolve Contexts: canvas, moon"));
}

TEST_F(Templates, ACollectionPaysTheHighestRewardThatHonourAllows) {
    Start();
    const CollectableGroup group{.rewards = {{.id = "any"},
                                             {.id = "first", .minHonorRequired = 100},
                                             {.id = "second", .minHonorRequired = 100}}};
    EXPECT_EQ(GameConfigHelper::GetRewardForProfile(group, profile())->id, "any");
    profile().honour = 100;
    // Both rewards that need 100 are now allowed; the earlier in the list wins the tie.
    EXPECT_EQ(GameConfigHelper::GetRewardForProfile(group, profile())->id, "first");
}

TEST_F(Templates, ARewardBuildingReplacesTheEarlierOneOfItsGroup) {
    struct View : ConfigPresenter {
        std::optional<TilePosition> TileAtScreenCentre() override { return centre; }
        TilePosition centre{10, 10};
    };
    auto& view = InstallPresenter<ConfigPresenter, View>();
    content.Building("BLD_flowers_1").expireTimeMilliseconds = 5000;
    Start();

    // The third argument is in days: 1.5 times 86400 s is 129600 s. Given 0, as in the second
    // call, the building's own expiry of 5000 ms applies.
    const TileEntity* first = GameConfigHelper::AddTimedBuildingAutoPlace(profile(), "BLD_flowers_1", 1.5f, "birds");
    EXPECT_EQ(first->StructureComponent()->buildingDestroyTime, ServerTime::Now() + TimeSpan(129600s));
    view.centre = {30, 30};
    const TileEntity* second = GameConfigHelper::AddTimedBuildingAutoPlace(profile(), "BLD_flowers_1", 0, "birds");
    // The replacement keeps the earlier tile although the screen centre has moved to (30, 30).
    EXPECT_EQ(second->tilePos, first->tilePos);
    EXPECT_EQ(second->StructureComponent()->buildingDestroyTime, ServerTime::Now() + TimeSpan(5s));

    // A building of another type still removes the group's earlier one, leaving no flowers, but is
    // placed by the current centre: x is above 25, not near 10.
    EXPECT_GT(GameConfigHelper::AddTimedBuildingAutoPlace(profile(), "BLD_barracks_1", 1, "birds")->tilePos.x, 25);
    EXPECT_EQ(profile().FindEntitiesCountOfType("flowers"), 0);
    EXPECT_EQ(GameConfigHelper::AddTimedBuildingAutoPlace(profile(), "unknown", 1), nullptr);
    EXPECT_TRUE(log->Has(ErrorCode::TIMED_BUILDING_PLACE_ERROR));
}

}  // namespace
}  // namespace bramble
