/*
 * Tests personal perks from the matching of a single perk up to bought perks that change a
 * cannon's damage, and then the perks that a clan's level grants. The first two tests need no
 * game: they hand a PersonalPerkRepository straight to the matcher or to a PerkField. The Skills
 * tests write their perk tree into the content document first and start the game afterwards. From
 * there battle XP becomes points, points buy levels, and the levels reach the stats through the
 * profile's repository. The clan tests use the plain economy fixture.
 */
#include "army/perks/ClanLevelBenefitDesc.h"
#include "army/perks/PerkCommands.h"
#include "army/perks/PerkTreeDefinition.h"
#include "army/perks/PersonalPerkRepository.h"
#include "army/perks/PersonalPerkUtils.h"
#include "army/perks/UserSkillPoints.h"
#include "battle/BattleOutcome.h"
#include "tests/support/EconomyFixture.h"
#include "world/parameters/EntityParameters.h"

namespace bramble {
namespace {

using Diff = PersonalPerkDiffTemplate;

// The result keeps the order of the passes and drops no duplicates: "twice" names both the id and
// the type of the archer, so it appears once for each match, with "bows" between the two.
TEST(PerkMatching, GoesByIdThenTypeThenWildcardWithinAGroup) {
    const std::vector<Diff> diffs = {
        {.id = "any", .type = "a"},
        {.id = "bows", .type = "b", .group = "troop", .refType = "archer , slinger"},
        {.id = "twice", .type = "c", .refType = "archer", .refId = "TRP_archer_1"},
        {.id = "walls", .type = "d", .group = "building"},
    };
    // The repository is built from the whole list, so perks that match in the same pass come out
    // in list order, as "any" does before "walls".
    const PersonalPerkRepository repo(diffs);
    const auto matches = [&](std::optional<std::string> group, const char* type, const char* id) {
        std::string ids;
        for (const Diff* diff : PerkApplicator(repo).GetPerksWhichApplyToInfo({"test", group, type, id}))
            ids += diff->id + " ";
        return ids;
    };
    EXPECT_EQ(matches("troop", "archer", "TRP_archer_1"), "twice bows twice any ");
    EXPECT_EQ(matches("troop", "slinger", ""), "bows any ");
    // Entries of refType are compared whole, with the blanks around the comma ignored: "slinger"
    // finds "archer , slinger" but its fragment "arch" doesn't.
    EXPECT_EQ(matches("troop", "arch", ""), "any ");
    // An empty group and a missing one differ. The empty string admits only perks that have no
    // group themselves, while nullopt puts no limit on the group, so the troop and building perks
    // both come back.
    EXPECT_EQ(matches("", "slinger", ""), "any ");
    EXPECT_EQ(matches(std::nullopt, "slinger", ""), "bows any walls ");
}

// Multipliers are combined before any constant is added: 100 * 1.1 * 1.2 + 5 - 2 = 135. Applying
// the perks one after the other would give (100 * 1.1 + 5) * 1.2 - 2 = 136. "quick" names another
// property and must leave hp alone.
TEST(PerkMatching, AFieldMultipliesThenAddsAndFollowsItsRepository) {
    const Diff tough{.type = "tough", .refProperty = "hp", .multiplier = 1.1f, .constant = 5};
    const Diff tougher{.type = "tougher", .refProperty = "hp", .multiplier = 1.2f, .constant = -2};
    const Diff quick{.type = "quick", .refProperty = "moveTilePerSec", .multiplier = 9};
    PersonalPerkRepository repo;
    // The field is created while the repository is still empty and is never rebuilt, so the later
    // results show that it reads the repository's present state.
    PerkField field({}, PerkProperty::hp, &repo, {});
    EXPECT_EQ(field.Calculate(100.0f), 100.0f);

    repo.AddRange({&tough, &tougher, &quick});
    EXPECT_FLOAT_EQ(field.Calculate(100.0f), 135.0f);
    repo.RemovePerksByType("tough");
    // An integer goes in and an integer comes out: -1 * 1.2 - 2 = -3.2, which becomes -3. Rounding
    // down would give -4.
    EXPECT_EQ(field.Calculate(-1), -3);

    // Neither removing a type that is already gone nor a rejected perk may change the version. An
    // empty perk is refused with an exception and must leave no trace in the repository.
    const int version = repo.Version();
    repo.RemovePerksByType("tough");
    EXPECT_THROW(repo.Add(Diff()), std::invalid_argument);
    EXPECT_EQ(repo.Version(), version);
}

// "aim" has two levels in the first tier; the second tier opens after two points. Points cost 100, 150 and 200 XP.
class Skills : public EconomyFixture {
protected:
    // All of this goes into the content before a test starts the game. Both levels of "aim" set
    // the same stat of the same building type, which lets the tests tell whether level 2 replaces
    // level 1 or is added to it.
    Skills() {
        content.Enable(FeatureFlags::ApplyPerkEffects);
        content.Enable(FeatureFlags::AllowSkillPointResets);
        // A reset costs the base plus a share for each point spent: with two points spent it is 10
        // + 2 * 5 = 20.
        content.Settings().baseCostToRespecSkillPoints = 10;
        content.Settings().costToRespecPerSkillPoint = 5;
        GameConfigTo& document = content.document;
        document.personalPerkDiffs = {{.id = "aim1",
                                       .type = "aim",
                                       .level = 1,
                                       .refType = "cannon",
                                       .refProperty = "damagePerHit",
                                       .multiplier = 1.5f},
                                      {.id = "aim2",
                                       .type = "aim",
                                       .level = 2,
                                       .refType = "cannon",
                                       .refProperty = "damagePerHit",
                                       .multiplier = 2}};
        document.personalPerkTiers = {{.id = "one", .perkTypes = "aim", .costPerLevel = 1, .perkIcons = "icon"},
                                      {.id = "two", .pointsRequired = 2, .costPerLevel = 1}};
        document.personalPerkBranches = {{.id = "war", .tiers = "one,two"}};
        for (int point = 1; point <= 3; ++point)
            document.skillPointsCosts.push_back({.skillPoint = point, .skillXpRequired = 50 + 50 * point});
        // The tree building is what allows points to be earned, and its maxSkillPoints caps them
        // at 2, below the three prices listed above.
        auto& tree = content.AddBuilding("tree", 1);
        tree.entityTo->tags = "kamiTree";
        tree.maxSkillPoints = 2;
    }

    // The tree is put into the state before the start, so the profile has it from the beginning.
    void StartWithTree() {
        AddBuilding(state, "BLD_tree_1", {5, 30});
        StartWithFunds();
    }
    static UserSkillPoints& points() { return profile().SkillPoints(); }
    static const PerkBranchDefinition& branch() { return config().PerkTree().Branches.front(); }
    // Each call tries to raise "aim" by one level and returns false when the purchase is refused,
    // whether for lack of points or of a further level.
    static bool BuyAim() { return PersonalPerkUtils::UpgradePerkByType(branch().Tiers.front().Perks.front()); }

    // The points and the XP afterwards.
    static std::pair<int, int> Earn(int xp) {
        // The outcome is both input and output: the call reads skillXpEarned from it and writes
        // the totals after the battle back into it.
        BattleOutcome outcome;
        outcome.skillXpEarned = xp;
        points().ProcessBattleOutcomeAsAttacker(outcome);
        return {outcome.attackerSkillPointsAfter, outcome.attackerSkillXpAfter};
    }
};

TEST_F(Skills, NothingIsEarnedWithoutTheTree) {
    StartWithFunds();
    EXPECT_EQ(Earn(500), std::pair(0, 0));
}

// XP equal to the price buys nothing: 100 against a price of 100 stays as XP. With 50 more it is
// 150, which buys the first point and leaves 50. The next 1,000 buy the second point, and since
// that reaches the cap the remainder is lost instead of being kept.
TEST_F(Skills, XpMustExceedThePriceAndIsDroppedAtTheCap) {
    StartWithTree();
    const auto treeUpgrade = [] {
        return Verdict(RequirementChecker::CanUpgradeToBuilding(profile(), Building("BLD_tree_1")));
    };
    EXPECT_EQ(Earn(100), std::pair(0, 100));
    EXPECT_EQ(Earn(50), std::pair(1, 50));
    // The tree can't be upgraded while it has room for more points: one point of two is refused,
    // two are enough.
    EXPECT_EQ(treeUpgrade(), "SkillPointsTooLow");
    EXPECT_EQ(Earn(1000), std::pair(2, 0));
    // This is 1 although two points have been earned by now, so it isn't a running total over the
    // battles.
    EXPECT_EQ(points().SkillPointsEarnedInSession(), 1);
    EXPECT_EQ(Earn(1000), std::pair(2, 0));
    EXPECT_EQ(treeUpgrade(), "ok");
}

// Follows one perk through purchase, saving and reset. The cannon's base damage is 10, so level 1
// gives 10 * 1.5 = 15 and level 2 gives 10 * 2 = 20. If the levels were stacked, it would be 30.
TEST_F(Skills, APerkChangesStatsUntilTheServerHasAcceptedItsReset) {
    StartWithTree();
    const TileEntity& cannon = Place("DEF_cannon_1", {10, 10});
    EXPECT_FALSE(BuyAim());
    EXPECT_EQ(panels.refusals.size(), 1u);

    // Three points for a perk with two levels: the third purchase fails for want of a level, not
    // of a point, and one point is left over.
    points().SkillPointsAvailable = 3;
    EXPECT_TRUE(BuyAim());
    EXPECT_EQ(cannon.Parameters->damagePerHit(), 15);
    EXPECT_TRUE(branch().Tiers.back().IsLocked());
    EXPECT_TRUE(BuyAim());
    EXPECT_FALSE(BuyAim());
    EXPECT_EQ(cannon.Parameters->damagePerHit(), 20);
    EXPECT_FALSE(branch().Tiers.back().IsLocked());
    // The second purchase's record mixes both sides of the change: one point is left after it, and
    // one had been spent before it.
    const auto& record = *audits.at(1).gainPerk;
    EXPECT_EQ(std::tuple(record.level, record.skillPointsAvailableAfter, record.skillPointsSpentBefore),
              std::tuple(2, 1, 1));
    EXPECT_EQ(profile().CreateTO().personalPerks, (std::vector<PersonalPerkTO>{{.type = "aim", .level = 2}}));

    // The price of 20 is already in the request, but the perk stays in force until the answer
    // arrives. Only then does the damage fall back to 10 and do both spent points return, which
    // makes three available again.
    std::make_shared<ClearPersonalPerksCommand>(PersonalPerkUtils::GetCostToResetAllPerks(profile()), profile())
        ->execute();
    EXPECT_EQ(server.requests.back().reqClearPersonalPerks->diamondsAfter, 80);
    EXPECT_EQ(cannon.Parameters->damagePerHit(), 20);
    server.AnswerAll();
    EXPECT_EQ(cannon.Parameters->damagePerHit(), 10);
    EXPECT_EQ(std::tuple(Held(Premium), points().SkillPointsAvailable, points().SkillPointsSpent),
              std::tuple(80, 3, 0));
}

// Creating the transfer object is more than a read here: it settles the type at one level, and the
// repository reports that level afterwards. Code that asks for the level before and after a save
// can get 2 and then 1.
TEST_F(Skills, ATypeHeldAtTwoLevelsIsSavedAtTheLowerWhichCountsFromThenOn) {
    StartWithTree();
    PersonalPerkRepository& perks = profile().PerkRepository();
    perks.Add(*config().personalPerks->FindPerkByTypeAndLevel("aim", 2));
    perks.Add(*config().personalPerks->FindPerkByTypeAndLevel("aim", 1));
    EXPECT_EQ(PersonalPerkUtils::GetCurrentLevelOfPerkByType("aim"), 2);
    EXPECT_EQ(profile().CreateTO().personalPerks, (std::vector<PersonalPerkTO>{{.type = "aim", .level = 1}}));
    EXPECT_EQ(PersonalPerkUtils::GetCurrentLevelOfPerkByType("aim"), 1);
}

// The list of perks and the stat follow different rules. All three perks reach the projectile by
// type or id, but of these only "heat" has no group, so the damage is 10 * 1.5 = 15, without the
// doubling by "spark" or the 3 from "glow".
TEST_F(Skills, WhatIsNeitherTroopNorBuildingListsThePerksOfEveryGroupButItsStatsTakeOnlyTheUngrouped) {
    content.AddProjectile("PRJ_spark").entityTo->damagePerHit = 10;
    // One perk of the troops' group, one of the buildings' and one of none.
    const auto addDiff = [this](const char* type, const char* group, const char* refType, const char* refId,
                                float multiplier, float constant) {
        content.document.personalPerkDiffs.push_back({.id = std::string(type) + "1",
                                                      .type = type,
                                                      .level = 1,
                                                      .group = group,
                                                      .refType = refType,
                                                      .refId = refId,
                                                      .refProperty = "damagePerHit",
                                                      .multiplier = multiplier,
                                                      .constant = constant});
    };
    // These have to be added before the start, because the perks are looked up in config() by type
    // and level further down.
    addDiff("spark", "troop", "projectile", "", 2, 0);
    addDiff("glow", "building", "", "PRJ_spark", 1, 3);
    addDiff("heat", "", "projectile", "", 1.5f, 0);
    StartWithTree();
    for (const char* type : {"spark", "glow", "heat"})
        profile().PerkRepository().Add(*config().personalPerks->FindPerkByTypeAndLevel(type, 1));

    const auto spark = EntityParameters::Create(config().getProjectileTemplate("PRJ_spark"), OwnerType::Owner_Defence);
    EXPECT_EQ(spark->Perks().size(), 3u);
    EXPECT_FLOAT_EQ(spark->damagePerHit(), 10 * 1.5f);

    // A later change of the perks reaches the stat again.
    profile().PerkRepository().RemovePerksByType("heat");
    EXPECT_EQ(spark->Perks().size(), 2u);
    EXPECT_FLOAT_EQ(spark->damagePerHit(), 10);
}

using ClanPerks = EconomyFixture;

// The levels are listed highest first on purpose. Level 3 has no entry and takes the value of
// level 2, and level 0 has reached none, so the caller's default of -1 comes back.
TEST_F(ClanPerks, TheHighestLevelReachedOverridesTheOthers) {
    content.document.clanLevels = {{.level = 4, .perkName = "TroopSpace", .perkValue = 10},
                                   {.level = 2, .perkName = "TroopSpace", .perkValue = 5}};
    Start();
    UserPerks perks;
    for (const auto& [level, space] : std::vector<std::pair<int, float>>{{4, 10}, {3, 5}, {0, -1}}) {
        // The same object is set up again for a lower level each time, so values from the previous
        // setup must not survive.
        perks.SetupForClanLevel(level);
        EXPECT_EQ(perks.GetPerkValue(ClanPerkType::TroopSpace, -1), space);
    }
    // Working out the highest level must not reorder the shared config, whose list still begins
    // with level 4.
    EXPECT_EQ(config().clanLevels().front().level, 4);
}

// All forms come from 1.25: [val] rounds it to one decimal, [percent] is 125, [percentExtra] is
// the 25 above 100, and [percentDeduction] is what is missing to 100, here -25.
TEST_F(ClanPerks, ATextMayShowTheValueInAnyForm) {
    content.AddText("AttackArmour_Desc", "[value] [val] [percent] [percentExtra] [percentDeduction]");
    Start();
    EXPECT_EQ(PerkDesc(ClanPerkType::AttackArmour, 2, 1.25f, "").GetLocalisedDesc(), "1.25 1.3 125 25 -25");
}

}  // namespace
}  // namespace bramble
