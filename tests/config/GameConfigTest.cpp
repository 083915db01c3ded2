/*
 * Exercises the selection rules of a built config: which record wins when several match, how lists
 * are ordered, when a time window is open, and what a miss or malformed list text yields. Tests
 * fill the document first, then call Build for a standalone config or Start for a running game
 * whose clock, profile and debug user some rules depend on. Some results are worked out once and
 * kept, so there the order of calls is part of what is checked.
 */
#include "config/GameConfig.h"

#include <gmock/gmock.h>

#include "army/perks/PerkTreeDefinition.h"
#include "foundation/ServerTime.h"
#include "proto/state/ClanWars.pb.h"
#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

using testing::ElementsAre;

class Content : public GameFixture {
protected:
    // Keeps the order of the list, so ElementsAre on the result checks order too. Items are
    // dereferenced unchecked, so the list must not hold null.
    template <class List>
    static std::vector<std::string> Ids(const List& items) {
        std::vector<std::string> ids;
        for (const auto* item : items) ids.push_back(item->id);
        return ids;
    }

    // Taken once per test and not moved by clock.Advance, so windows written relative to it stay
    // put while game time runs on.
    const int64_t now = ServerTime::NowMs();
    GameConfigTo& document = content.document;
};

TEST_F(Content, TheFirstOfTwoRecordsWithOneIdWinsAndTablesRunBackwards) {
    TestContent twins;
    twins.AddBuilding("hut", 1).buildSec = 1;
    twins.AddBuilding("well", 1);
    twins.AddBuilding("hut", 1).buildSec = 2;
    twins.document.buildings.emplace_back();
    const auto built = twins.Build();

    EXPECT_EQ(built->getBuildingTemplate("BLD_hut_1")->buildSec(), 1);
    // The listing goes from the last record to the first, so hut appears where its second twin
    // stood, ahead of well, although the lookup above returns the first twin. The blank record
    // does not appear.
    EXPECT_THAT(Ids(built->FindAllBuildingTemplesWithLevel(1, "", false)), ElementsAre("BLD_hut_1", "BLD_well_1"));
}

TEST_F(Content, TiesOfTypeAndLevelGoToTheFirstTroopButTheLastHero) {
    // Type and level stay equal to those of TRP_swordsman_2; only the id differs, so the lookup's
    // answer shows which of the two won.
    content.AddTroop("swordsman", 2).entityTo->id = "late";
    content.AddHero("chief", 1);
    content.AddHero("chief", 1).id = "late hero";
    Start();
    EXPECT_EQ(config().FindTroopByTypeAndLevel("swordsman", 2)->id, "TRP_swordsman_2");
    EXPECT_EQ(config().FindHeroByTypeAndLevel("chief", 1)->id, "late hero");
    // Heroes are considered only when the second argument is true, so the same type gives null
    // here and the level 1 hero below.
    EXPECT_EQ(config().FindMaxLevelTroop("chief", false), nullptr);
    EXPECT_EQ(config().FindMaxLevelTroop("chief", true)->level(), 1);
    EXPECT_EQ(config().GetHighestLevelTroopTemplateOfType(config().getTroopTemplate("TRP_archer_1"))->level(), 3);
}

TEST_F(Content, AMissIsLoggedOnlyWhenAskedFor) {
    Start();
    // Drops whatever starting the game logged, because the check at the end expects an exact list
    // of messages.
    log->Clear();
    EXPECT_EQ(config().getTroopTemplate("nobody", false), nullptr);
    EXPECT_EQ(config().GetCapOfTemplateTypeByComamndCenterLevel("nothing", 1), 0);
    EXPECT_EQ(config().getBuildingTemplate("nowhere"), nullptr);
    EXPECT_EQ(config().GetEntityLangText("nobody"), "{{{nobody}}}");
    EXPECT_THAT(log->Texts(), ElementsAre("BuildingTemplate Not found: nowhere", "LangText Not found: nobody"));
}

TEST_F(Content, LevelsAndModesAreSeparateLadders) {
    content.Building("DEF_cannon_1").switchModeTarget = 1;
    // Same type and level as DEF_cannon_1 but in mode 1, which is how the switch target of 1 finds
    // it. Having no level 2 in its own mode, it has no next level, while the cannon still climbs
    // to level 3.
    BuildingTemplateTo& airMode = content.AddTurret("cannon", 1);
    airMode.entityTo->id = "flak";
    airMode.modeIndex = 1;
    Start();
    const auto* cannon = config().getBuildingTemplate("DEF_cannon_1");
    EXPECT_EQ(config().FindModeSwitchTemplate(cannon)->id, "flak");
    EXPECT_EQ(config().getBuildingTemplate("flak")->FindNextLevelTemplate(), nullptr);
    EXPECT_EQ(cannon->FindTopLevelTemplate()->id, "DEF_cannon_3");
    EXPECT_EQ(config().FindModeSwitchTemplate(cannon->FindNextLevelTemplate()), nullptr);
}

TEST_F(Content, BuildingsWithoutAShopCategoryAreDecorations) {
    TestContent shop;
    shop.AddBuilding("plain", 3);
    shop.AddBuilding("statue", 3).shopCategory = "catDeco";
    shop.AddBuilding("tower", 3).shopCategory = "catDefence";
    // Without a category this would count as a decoration like plain, so hideInShop alone keeps it
    // out of the result.
    shop.AddBuilding("secret", 3).entityTo->hideInShop = 1;
    EXPECT_THAT(Ids(shop.Build()->FindAllBuildingTemplesWithLevel(3, "catDeco", true)),
                ElementsAre("BLD_statue_3", "BLD_plain_3"));
}

TEST_F(Content, EditorModeStaysFreeAtEveryRead) {
    Start();
    // Fetched before editor mode is switched on: the same template must then answer with zero cost
    // and build time, so neither may be stored at load.
    const auto* storage = config().getBuildingTemplate("BLD_solidStorage_2");
    ASSERT_EQ(storage->purchaseCost(), Cost(200, ResourceTypes::Solid));
    config().SetEditorMode(true);
    EXPECT_EQ(storage->purchaseCost(), Cost(0, ResourceTypes::Liquid));
    EXPECT_EQ(storage->buildSec(), 0);
}

TEST_F(Content, VariationsSkipHiddenLevelsAndRespectRequirements) {
    // The level 2 archer just meets fire's owner level of 2, while ice asks for a castle level the
    // profile has not reached. Level 3 of fire is hidden, so the top level found is 2.
    content.AddTroopVariation("fire", 1, "archer").requiredOwnerLevel = 2;
    content.AddTroopVariation("fire", 2, "archer");
    content.AddTroopVariation("fire", 3, "archer").hideInShop = 1;
    content.AddTroopVariation("ice", 1, "archer").requiredCastleLevel = 5;
    Start();
    const auto* archer = config().getTroopTemplate("TRP_archer_2");
    EXPECT_EQ(config().FindTopTroopVariationLevel(config().GetTroopVariationById("fire_1"))->id(), "fire_2");
    EXPECT_THAT(config().FindEligibleTroopVariationTypes(archer, profile()), ElementsAre("fire"));
    EXPECT_EQ(config().FindLowestLevelVariationToUnlock(archer)->id(), "ice_1");
}

TEST_F(Content, AFlagOpensAndClosesWithTheClockAndIncludesBothEnds) {
    FeatureFlagTemplate& flag = content.Enable(FeatureFlags::Fireworks);
    flag.startTime = now + 1;
    flag.endTime = now + 2;
    Start();
    // The four passes run at now, now + 1, now + 2 and now + 3 milliseconds. The flag is on at
    // exactly its start and exactly its end.
    for (const bool expected : {false, true, true, false}) {
        EXPECT_EQ(config().FeatureEnabled(FeatureFlags::Fireworks), expected);
        clock.Advance(1ms);
    }
}

TEST_F(Content, AFlagNeedsItsExactNameAndASwitchOfExactlyOne) {
    // Each flag breaks one rule: None stays off even when enabled, a switch value of 2 does not
    // count as on, and an id in the wrong case matches nothing. GlobalChat is switched off for
    // debug users only.
    content.Enable(FeatureFlags::None);
    content.Enable(FeatureFlags::Leagues).enabledFullReleaseBuild = 2;
    content.Enable(FeatureFlags::EditMode).id = "editmode";
    content.Enable(FeatureFlags::GlobalChat).enabledDebugUserFullRelease = 0;
    Start();
    for (const auto off : {FeatureFlags::None, FeatureFlags::Leagues, FeatureFlags::EditMode})
        EXPECT_FALSE(config().FeatureEnabled(off));
    EXPECT_TRUE(config().GlobalChatEnabled());

    game().SetDebugUser(true);
    EXPECT_TRUE(config().FeatureEnabled(FeatureFlags::Leagues));
    EXPECT_FALSE(config().GlobalChatEnabled());
    // The override beats the flag, which is still off for this debug user.
    config().globalSettings().globalChatFeatureFlagOverride = 2;
    EXPECT_TRUE(config().GlobalChatEnabled());
}

TEST_F(Content, OnlyListedMacrosMayRunFromALink) {
    // Entries are trimmed at the commas and then compared whole and by case, so two listed names
    // joined by a blank are not a match.
    content.Settings().deepLinkValidMacros = " OpenShop , OpenNews ";
    const auto built = content.Build();
    EXPECT_TRUE(built->IsValidDeepLinkMacro("OpenNews"));
    for (const char* refused : {"openshop", "OpenShop OpenNews", ""})
        EXPECT_FALSE(built->IsValidDeepLinkMacro(refused));
}

TEST_F(Content, OffersAreFilteredByGroupAndPacksSplitBySchedule) {
    content.Settings().lotteryPackAbGroup = 3;
    // With the player in group 3, an empty group list admits everyone and "1, 3" admits the
    // player. "2" does not, and "3x" is not read as 3. A quantity of 0 keeps gems out of the packs
    // without hiding the offer.
    for (const auto& [id, packs, groups] : {std::tuple("gems", 0, ""),
                                            {"starter", 1, "1, 3"},
                                            {"weekend", 1, ""},
                                            {"others", 1, "2"},
                                            {"typo", 0, "3x"}}) {
        InAppPurchaseTemplate& offer = document.inAppPurchases.emplace_back();
        offer.id = id;
        offer.starterPackAvailableQuantity = packs;
        offer.lotteryPackAbGroups = groups;
    }
    // Two schedules for one offer must not list it twice. Being scheduled also moves weekend out
    // of the plain packs.
    document.iapSchedules = {{.IAP = "weekend"}, {.IAP = "weekend"}};
    const auto built = content.Build();
    EXPECT_EQ(built->CachedIAPHash(), std::nullopt);
    EXPECT_THAT(Ids(built->FindAvailableInAppPurchases()), ElementsAre("gems", "starter", "weekend"));
    EXPECT_THAT(Ids(built->FindAvailablePacks()), ElementsAre("starter"));
    EXPECT_THAT(Ids(built->FindAvailableScheduledPacks()), ElementsAre("weekend"));

    // A second build of the same document must not end up with the hash of the first.
    const auto next = content.Build();
    next->CheckPackCache();
    EXPECT_NE(next->CachedIAPHash(), built->CachedIAPHash());
}

TEST_F(Content, WarRewardsTakeTheRichestRowWithinReachButAlwaysTheLowest) {
    // At honour 500 all three rows are in reach and the largest amount wins, 300 from the level 50
    // row, not the row with the highest level. At honour 0 none is in reach, so the lowest row
    // still pays 100. Position 2 has no rows and gives nothing.
    document.warRewardsV2 = {{.winningPosition = 1, .honourLevel = 100, .resourceAmount = 200},
                             {.winningPosition = 1, .honourLevel = 50, .resourceAmount = 300, .resourceType = "gas"},
                             {.winningPosition = 1, .honourLevel = 20, .resourceAmount = 100}};
    // Each kind of reward looks only at rows that carry it. At castle level 3 no row is in reach,
    // so solid comes from the level 5 row, but gas comes from the level 10 row, the only one with
    // gas. At level 12 the building still comes from the level 5 row.
    document.territoryWarRewards = {
        {.winningPosition = 1, .gas = 7, .castleLevel = 10, .solid = 5000},
        {.winningPosition = 1, .castleLevel = 5, .solid = 1000, .buildingIds = "BLD_flowers_1, x"}};
    document.territoryWarPointScale = {{"w", 20, 2.0f}, {"w", 10, 1.5f}, {"other", 1, 9.0f}};
    Start();
    EXPECT_EQ(config().GetRewardForClanWar(0, 1)->amount, 100);
    EXPECT_EQ(config().GetRewardForClanWar(500, 1)->amount, 300);
    EXPECT_EQ(config().GetRewardForClanWar(500, 1)->type, ResourceTypes::Gas);
    EXPECT_FALSE(config().GetRewardForClanWar(500, 2));
    EXPECT_EQ(config().GetSolidRewardForTerritoryWar(3, 1), 1000);
    EXPECT_EQ(config().GetSolidRewardForTerritoryWar(12, 1), 5000);
    EXPECT_EQ(config().GetGasRewardForTerritoryWar(3, 1), 7);
    EXPECT_EQ(config().GetBuildingRewardForTerritoryWar(12, 1)->id, "BLD_flowers_1");
    EXPECT_EQ(config().CalcTerritoryWarPointMultiplier(15, "w"), 1.5f);
    // Unlike the rewards, the multiplier does not fall back to the lowest row: below 10 points it
    // is a neutral 1.
    EXPECT_EQ(config().CalcTerritoryWarPointMultiplier(0, "w"), 1.0f);
}

TEST_F(Content, EachKindOfWindowTreatsItsEndsInItsOwnWay) {
    // An armistice excludes both ends: it is off at now, on at now + 1 and off at now + 1000. The
    // territory war below has the same limits but includes its start.
    document.armistices = {{.id = "truce", .startTime = now, .endTime = now + 1000}};
    // The inactive first record must not hide the active second one. dateEnd is in whole seconds
    // and inclusive: if now is 5400 ms, dateEnd is 6, so the season runs at 6400 ms and is over at
    // 7400 ms.
    document.seasonal = {{.id = "fair"}, {.id = "fair", .active = 1, .dateEnd = now / 1000 + 1}};
    document.territoryWars = {{.id = "spring"}};
    content.Settings().activeTerritoryWarTemplateId = "spring";
    content.Settings().territoryWarStartUnixTime = now;
    content.Settings().territoryWarEndUnixTime = now + 1000;
    Start();
    EXPECT_EQ(config().GetActiveArmistice(), nullptr);
    EXPECT_EQ(config().CheckActiveWarTypeWhenNotInWar(), DeclareTypeTO::DeclareTypeTerritoryWar);
    clock.Advance(1ms);
    EXPECT_NE(config().GetActiveArmistice(), nullptr);
    clock.Advance(999ms);
    EXPECT_EQ(config().GetActiveArmistice(), nullptr);
    EXPECT_EQ(config().CheckActiveWarTypeWhenNotInWar(), DeclareTypeTO::DeclareTypeWar);
    EXPECT_TRUE(config().isSeasonActive("fair"));
    clock.Advance(1s);
    EXPECT_FALSE(config().isSeasonActive("fair"));
}

TEST_F(Content, ATokenUnlocksItsLowestTroopBeforeAnyBuilding) {
    // The wall has level 1, lower than both archers, yet a troop is preferred to a building
    // whatever the levels.
    content.Building("BLD_wall_1").entityTo->unlockTokenRequired = "key";
    for (const char* id : {"TRP_archer_2", "TRP_archer_3"}) content.Troop(id).entityTo->unlockTokenRequired = "key";
    EXPECT_EQ(content.Build()->FindTemplateUnlockedByToken("key")->id, "TRP_archer_2");
}

TEST_F(Content, ThePerkTreeLeavesOutWhatIsBrokenAndSaysSoOnce) {
    // Three faults, one message each: tier missing is undefined and left out, uneven has two types
    // but one icon and keeps no perks, and type empty has no diffs and is dropped from good.
    document.personalPerkBranches = {{.id = "war", .tiers = "uneven ,missing, good"}};
    document.personalPerkTiers = {{.id = "good", .perkTypes = "empty, might", .perkIcons = "a, b"},
                                  {.id = "uneven", .perkTypes = "might, speed", .perkIcons = "a"}};
    document.personalPerkDiffs = {{.id = "m1", .type = "might", .level = 1}, {.id = "m2", .type = "might", .level = 2}};
    const auto built = content.Build();
    // The tree is built on this first call and kept. Building it again on the next call would
    // double the three messages counted below.
    built->PerkTree();
    const auto& tiers = built->PerkTree().Branches.front().Tiers;

    ASSERT_EQ(tiers.size(), 2u);
    EXPECT_TRUE(tiers.front().Perks.empty());
    ASSERT_EQ(tiers.back().Perks.size(), 1u);
    // Icons are paired by position before empty perks are dropped, so might keeps b instead of
    // moving up to a.
    EXPECT_EQ(tiers.back().Perks.front().ImagePath, "b");
    EXPECT_THAT(Ids(tiers.back().Perks.front().DiffTemplates), ElementsAre("m1", "m2"));
    EXPECT_EQ(log->Lines().size(), 3u);
}

TEST_F(Content, BadgesAndTriggersComeInTheirOwnOrder) {
    document.badges = {
        {.id = "gold", .minXpLevel = 20}, {.id = "tin", .minXpLevel = 1}, {.id = "bronze", .minXpLevel = 10}};
    // The malformed group list drops typo, which would otherwise come first with ordering 0. No
    // groups means open to everyone, so last is listed for group 5.
    for (const auto& [id, ordering, groups] : {std::tuple("last", 9, ""), {"some", 1, "2, 5"}, {"typo", 0, "x"}}) {
        TriggerTemplate& trigger = document.triggers.emplace_back();
        trigger.id = id;
        trigger.ordering = ordering;
        trigger.abGroups = groups;
    }
    const auto built = content.Build();
    EXPECT_EQ(built->FindBadgeForXpLevel(0), nullptr);
    EXPECT_EQ(built->FindBadgeForXpLevel(15)->id, "bronze");
    EXPECT_THAT(Ids(built->GetFilterOrderedTriggers(5)), ElementsAre("some", "last"));
    EXPECT_EQ(built->FindTrigger("some", 1), nullptr);
}

TEST_F(Content, ActivityStepsAreReadOnceUnlessTheTextIsNoList) {
    content.Settings().allianceMemberActivitySteps = "x, 2";
    const auto built = content.Build();
    GlobalSettings& settings = built->globalSettings();
    EXPECT_THAT(built->GetMemberActivityTimeSteps(), ElementsAre());

    settings.allianceMemberActivitySteps = "";
    EXPECT_THAT(built->GetMemberActivityTimeSteps(), ElementsAre());
    // The earlier reads have already settled on an empty list, so a well-formed text set now is
    // not picked up.
    settings.allianceMemberActivitySteps = "60, 3600";
    EXPECT_THAT(built->GetMemberActivityTimeSteps(), ElementsAre());

    const auto fresh = TestContent().Build();
    fresh->globalSettings().allianceMemberActivitySteps = " 60, 3600 ";
    EXPECT_THAT(fresh->GetMemberActivityTimeSteps(), ElementsAre(60, 3600));
    // The first successful read is kept, so this change has no effect.
    fresh->globalSettings().allianceMemberActivitySteps = "1";
    EXPECT_THAT(fresh->GetMemberActivityTimeSteps(), ElementsAre(60, 3600));
}

}  // namespace
}  // namespace bramble
