/*
 * Checks what the profile offers for battle: troop records, the troop lists, the random top-up and
 * the hero party. A test first edits `content` (templates) and `state` (the saved player), because
 * Start() builds the profile from them and later edits need a fresh install. The top-up tests need
 * templates but no player, so they call InstallContent() and build a TroopTopUp directly.
 */
#include "army/heroes/HeroBuildingComponent.h"
#include "army/heroes/OwnedHero.h"
#include "army/troops/OwnedTroop.h"
#include "foundation/Constants.h"
#include "platform/system/Preferences.h"
#include "profile/TroopTopUp.h"
#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

using Texts = std::vector<std::string>;

class ProfileArmy : public GameFixture {
protected:
    static Texts Ids(const std::vector<const TroopTemplate*>& troops) {
        Texts ids;
        for (const auto* troop : troops) ids.push_back(troop->id);
        return ids;
    }

    // How many swordsmen and archers a top-up chooses.
    static std::pair<int, int> TopUp(int space, const TroopTopUp::Army& lastArmy = {}) {
        // The result is read by position, so the order of these two templates decides which number
        // is the swordsmen.
        TroopTopUp topUp({config().getTroopTemplate("TRP_swordsman_1"), config().getTroopTemplate("TRP_archer_1")},
                         space, 0);
        const auto lines = topUp.Choose(lastArmy);
        return {lines.at(0).quantity, lines.at(1).quantity};
    }

    // Changes the saved state, so it has to run before Start(). Callers pass different x values to
    // keep the plinths apart.
    void StandOnPlinth(const std::string& heroType, int x) {
        AddBuilding(state, "BLD_heroPlinth_1", {x, 5}).heroType = heroType;
    }

    static Texts Party() {
        Texts types;
        for (const auto* hero : profile().GetSelectedHeroesAvailableForBattleWithFallback())
            types.push_back(hero->GetHeroType());
        return types;
    }
};

TEST_F(ProfileArmy, AskingAboutATroopCreatesItsRecordWithoutMovingTheOthers) {
    Start();
    // This reference is held while two more records are created. The Add(3) below goes through it,
    // so records must keep their address as the collection grows.
    OwnedTroop& archers = profile().GetOrCreateOwnedTroop("archer");
    profile().AddTroop("fireball", 2);
    EXPECT_EQ(profile().GetTroopTypeUpgradeLevel("swordsman"), 1);
    archers.Add(3);

    // The empty swordsman record counts here but not among the owned troops. The two fireballs use
    // spell space and stay out of the troop count of 3.
    EXPECT_EQ(profile().toTroopTO().size(), 3u);
    EXPECT_EQ(profile().GetOwnedTroopTOs().size(), 2u);
    EXPECT_EQ(profile().GetTroopCount(), 3);
    EXPECT_EQ(profile().GetSpellSpaceUsed(), 2);
}

TEST_F(ProfileArmy, TheListsShowEachTypeAtTheLevelThatFitsThePanel) {
    content.AddTroop("ninja", 0).entityTo->sortOrder = 5;
    content.AddTroop("ninja", 1).entityTo->sortOrder = 5;
    content.Troop("TRP_fireball_1").entityTo->unlockTokenRequired = "scrolls";
    // "gone" has no template: the template lists leave it out, while its owned record survives and
    // sorts last.
    state.troops = {{.type = "gone", .level = 1}, {.type = "archer", .level = 3}, {.type = "swordsman", .level = 2}};
    Start();

    // The swordsman at level 2 leads to level 3. The archer already stands at 3 and adds nothing.
    EXPECT_EQ(Ids(profile().FindAllAvailableNextLevelTroops()), Texts{"TRP_swordsman_3"});
    // The player lacks the "scrolls" token, so the fireball shows up in this list and not in the
    // next two. The ninja, not owned, appears here at level 0 but at level 1 in the current-level
    // list.
    EXPECT_EQ(Ids(profile().FindAllAvailableOrResearchableTroops()),
              (Texts{"TRP_swordsman_2", "TRP_archer_3", "TRP_fireball_1", "TRP_ninja_0"}));
    EXPECT_EQ(Ids(profile().FindAllAvailableOrLevelOneTroops()),
              (Texts{"TRP_swordsman_2", "TRP_archer_3", "TRP_ninja_0"}));
    EXPECT_EQ(Ids(profile().FindAllAvailableCurrentLevelTroops()),
              (Texts{"TRP_swordsman_2", "TRP_archer_3", "TRP_ninja_1"}));
    EXPECT_EQ(profile().GetSortedOwnedTroops().front()->GetTroopType(), "swordsman");
    EXPECT_EQ(profile().GetSortedOwnedTroops().back()->GetTroopType(), "gone");
}

TEST_F(ProfileArmy, TheTopUpRepeatsARealArmyAndFillsUpAProbe) {
    InstallContent();
    // The last army is repeated as it was: 1 + 2 troops, although 20 spaces are free.
    EXPECT_EQ(TopUp(20, {{"TRP_archer_1", 2}, {"TRP_swordsman_1", 1}}), std::pair(1, 2));
    // With too little space the template order decides, not the order of the last army: 5
    // swordsmen first, then 1 archer in the space left.
    EXPECT_EQ(TopUp(6, {{"TRP_archer_1", 5}, {"TRP_swordsman_1", 5}}), std::pair(5, 1));
    const auto [swordsmen, archers] = TopUp(20, {{"TRP_archer_1", 2}});
    EXPECT_EQ(swordsmen + archers, 20);
    EXPECT_GE(archers, 2);
}

TEST_F(ProfileArmy, TheRandomFillFavoursCheapTroopsAndAlwaysEnds) {
    content.Troop("TRP_archer_1").entityTo->purchasePrice = 100;
    InstallContent();
    // The fill is random, hence a tolerance. At a chance of 0.8 per draw, 10000 draws have a
    // standard deviation of 40, so 200 leaves five deviations.
    EXPECT_NEAR(TopUp(10000).first, 8000, 200);

    content.Troop("TRP_swordsman_1").entityTo->purchasePrice = 0;
    content.Install();
    EXPECT_EQ(TopUp(5), std::pair(0, 5));

    // A troop that takes no space could be added forever without filling the army, so the fill
    // must leave it out and return zero of both.
    content.Troop("TRP_archer_1").spaceUsed = 0;
    content.Install();
    EXPECT_EQ(TopUp(5), std::pair(0, 0));
}

TEST_F(ProfileArmy, APlayerWithNoTroopsAndADamagedPreferenceGetsSwordsmen) {
    AddBuilding(state, "BLD_troopcamp_1", {5, 5});
    Start();
    // Text that doesn't parse is logged as a JSON error and then handled like a missing last army,
    // so the camp is filled with 20 swordsmen.
    Preferences::SetString(Constants::PREF_LAST_TROOPS, "{not json");
    const auto troops = profile().GetTroopsToTopUp();
    ASSERT_EQ(troops.size(), 1u);
    EXPECT_EQ(troops[0].GetTroopType(), "swordsman");
    EXPECT_EQ(troops[0].GetCount(), 20);
    EXPECT_TRUE(log->Has(ErrorCode::JSON_ERROR));
}

TEST_F(ProfileArmy, AWoundedHeroIsReplacedByTheStrongestRestedOne) {
    content.AddBuilding("heroPlinth", 1).entityTo->tags = "heroBuilding";
    // With all heroes at level 1, the recharge time ranks the substitutes: d and e (50) come
    // before c (30). a and b have 0 and are picked first because they stand on the plinths.
    for (const auto& [type, recharge] : {std::pair{"a", 0}, {"b", 0}, {"c", 30}, {"d", 50}, {"e", 50}}) {
        content.AddHero(type, 1).rechargeTimeForDeath = recharge;
    }
    StandOnPlinth("a", 5);
    StandOnPlinth("b", 10);
    Start();
    const auto wound = [](const std::string& type) {
        profile().ApplyHeroDamage({{.heroId = profile().GetOwnedHero(type)->GetHeroId(), .healthRemaining = 1}});
    };

    EXPECT_EQ(Party(), (Texts{"a", "b"}));
    wound("b");
    EXPECT_EQ(Party(), (Texts{"a", "d"}));
    wound("a");
    EXPECT_EQ(Party(), (Texts{"d", "e"}));
    for (const char* type : {"d", "e"}) wound(type);
    // No wounded hero is used to fill the second place, so the party shrinks to one.
    EXPECT_EQ(Party(), Texts{"c"});
}

TEST_F(ProfileArmy, ATokenUnlocksItsHeroWhenTheListIsNextAskedFor) {
    content.AddBuilding("heroPlinth", 1).entityTo->tags = "heroBuilding";
    content.AddHero("first", 1);
    content.AddHero("second", 1).tokenRequired = "token";
    state.profileData.Ensure().rewardTokenIds = {"token"};
    StandOnPlinth("first", 5);
    Start();
    // Must be asked before GetNextHero(), since that call is what brings the token's hero in.
    EXPECT_EQ(profile().GetOwnedHero("second"), nullptr);
    EXPECT_EQ(profile().GetNextHero()->GetHeroType(), "second");
}

}  // namespace
}  // namespace bramble
