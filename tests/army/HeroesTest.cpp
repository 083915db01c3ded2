/*
 * Follows one owned hero through recharge, upgrade and defence, together with the plinth building
 * that displays it. The fixture sets up two levels of a hero and a plinth, places the plinth and
 * keeps a pointer to its component. The tests change the hero through the profile, move the clock
 * on, and compare funds, audits and the number of figures in the village. Defence is checked in
 * separate battle worlds filled from a snapshot.
 */
#include "army/heroes/HeroBuildingComponent.h"
#include "army/heroes/HeroRechargeAlgorithm.h"
#include "army/heroes/OwnedHero.h"
#include "tests/support/EconomyFixture.h"
#include "village/BuildingCommands.h"

namespace bramble {
namespace {

// The warden has 1,000 health a level, and an upgrade of an hour for 300 liquid.
class Heroes : public EconomyFixture {
protected:
    Heroes() {
        content.Settings().heroRechargeSkipCostFactor = 0.33f;
        for (int level = 1; level <= 2; ++level) {
            HeroTemplate& warden = content.AddHero("warden", level);
            warden.rechargeTimeSecsPerHp = 0.5f;
            warden.rechargeTimePerHp = 3;
            warden.rechargeTimeForDeath = 3100;
            warden.upgradePrice = 300;
            warden.upgradeTime = 3600;
            content.AddBuilding("heroPlinth", level, "", 3).entityTo->tags = "heroBuilding";
        }
        StartWithFunds();
        // Belongs to the plinth placed here; the test that upgrades the building looks it up by
        // position afterwards.
        plinth = Place("BLD_heroPlinth_1", {10, 20}).FindComponentType<HeroBuildingComponent>();
        Advance(0s);
    }

    static OwnedHero& hero() { return *profile().GetOwnedHero("warden"); }

    // How many wardens come out when the village, as it is now, is opened for a raid or a replay.
    static int Defenders(TileWorldMode mode, std::vector<HeroBattleAvailabilityTO> recorded = {}) {
        PlayerStateTO village;
        // Goes through a transfer object, so the battle world gets its own entities and the home
        // village stays untouched.
        world().PopulateToTransferObject(village);
        village.heroBattleAvailabilities = std::move(recorded);
        const auto battle = std::make_shared<GameWorld>(WorldSetup(mode));
        battle->PopulateFromTransferObject(village, true);
        battle->PreBattleUpdate(0.05f);
        return battle->tilemap->FindEntitiesCountOfType("warden");
    }

    HeroBuildingComponent* plinth;
};

TEST_F(Heroes, TheRechargeGrowsWithTheHealthLost) {
    // Half a second for each health point lost, rounded down: 3 points give 1.5 and so 1, and 999
    // give 499.5 and so 499. Death adds its own 3100 to the 500 for the full 1,000 points, which
    // makes 3600.
    for (const auto& [health, seconds] : std::map<int, int>{{1000, 0}, {997, 1}, {1, 499}, {0, 3600}}) {
        EXPECT_EQ(HeroRechargeAlgorithm::GetNumberOfSecondsToRecharge(hero().GetTemplate(), health), seconds);
    }
    // With 900 of 3600 seconds left, three quarters are done. Without a template the hero counts
    // as fully charged.
    EXPECT_FLOAT_EQ(HeroRechargeAlgorithm::GetPercentFromSeconds(hero().GetTemplate(), 900), 0.75f);
    EXPECT_EQ(HeroRechargeAlgorithm::GetPercentFromSeconds(nullptr, 900), 1.0f);

    hero().SetPostBattleHealth(0);
    // Reporting full health afterwards must not cancel the recharge that the death began.
    hero().SetPostBattleHealth(1000);
    const OwnedHero loaded(hero().PopulateToTO());
    clock.Advance(1h);
    // The hero is not yet free at exactly one hour, only after it. The copy loaded from the
    // transfer object shows that the end time is saved.
    EXPECT_FALSE(loaded.IsAvailableForBattle());
    clock.Advance(1ms);
    EXPECT_TRUE(loaded.IsAvailableForBattle());
}

TEST_F(Heroes, HealingCanBeBought) {
    hero().SetPostBattleHealth(0);
    hero().PayToSkipHeal();
    EXPECT_TRUE(hero().IsFullyCharged());
    EXPECT_EQ(Held(Premium), 93);
    EXPECT_EQ(audits.back().skipHeroRecharge->heroId, "HERO_warden_1");
    // Nothing is left to skip, so the price drops to zero.
    EXPECT_EQ(hero().GetCostToSkipHeal(), Cost(0, Gas));
}

TEST_F(Heroes, ASkippedUpgradeGivesOneLevelAndANewFigure) {
    EXPECT_EQ(plinth->GetCanvasTroop()->Template()->id, "TRP_warden_1");
    // The upgrade starts on a dead hero, who is fit for battle once it is finished.
    hero().SetPostBattleHealth(0);
    hero().StartUpgrading();
    // The repeated call must change nothing, and the audits below list a single start.
    hero().StartUpgrading();
    // Only the hero is upgrading; the building stays active.
    EXPECT_EQ(plinth->parent->State(), TileEntityState_Active);
    hero().PayToSkipUpgrade();
    Advance(1ms);

    // A confirmation that was still open, and an upgrade beyond the last level.
    hero().PayToSkipUpgrade();
    hero().StartUpgrading();
    Advance(1s);

    EXPECT_EQ(hero().GetHeroLevel(), 2);
    EXPECT_TRUE(hero().IsAvailableForBattle());
    EXPECT_EQ(std::pair(Held(Liquid), Held(Premium)), std::pair(600, 80));
    EXPECT_EQ(plinth->GetCanvasTroop()->GetHeroId(), "HERO_warden_2");
    // The new figure takes the place of the old one instead of standing beside it.
    EXPECT_EQ(profile().FindEntitiesCountOfType("warden"), 1);
    // The calls that had no effect leave no entry, so the list shows one start, one skip and one
    // finish.
    EXPECT_EQ(AuditTypes(), (Audits{Audit::SelectHeroType, Audit::StartUpgradingHeroType, Audit::SkipUpgradingHeroType,
                                    Audit::FinishUpgradingHeroType}));
}

TEST_F(Heroes, ThePlinthsOwnUpgradeSurvivesNewsOfItsHeroAndLeavesOneFigure) {
    UpgradeBuildingCommand(profile(), *plinth->parent, UpgradeType::Level).execute();
    // The hero's news arrives while the building is under construction and must not disturb that
    // upgrade.
    hero().SetPostBattleHealth(500);
    Advance(1h);
    Advance(1s);
    Advance(1s);
    // Looked up by position rather than through the stored pointer, because the upgrade may have
    // replaced the entity.
    EXPECT_EQ(At({10, 20}).Template()->level(), 2);
    EXPECT_EQ(profile().FindEntitiesCountOfType("warden"), 1);

    hero().StartUpgrading();
    EXPECT_EQ(At({10, 20}).State(), TileEntityState_Active);
}

TEST_F(Heroes, DefendWhenSwitchedOnAndFitButInAReplayAsRecorded) {
    EXPECT_EQ(Defenders(TileWorldMode::Battle), 0);
    plinth->SetDefenceEnabled(true);
    EXPECT_TRUE(audits.back().setHeroDefenceEnabled->enabled);
    EXPECT_EQ(Defenders(TileWorldMode::Battle), 1);
    // A replay obeys the recording in both directions: here the hero is fit and switched on but
    // stays away, and further down a dead one comes out.
    EXPECT_EQ(Defenders(TileWorldMode::Replay, {{.type = "warden", .available = false}}), 0);

    hero().SetPostBattleHealth(0);
    EXPECT_EQ(Defenders(TileWorldMode::Battle), 0);
    EXPECT_EQ(Defenders(TileWorldMode::Replay, {{.type = "warden", .available = true}}), 1);
    // The patrol goes round a square two tiles wide that starts at the plinth's position, with a
    // wait at each corner.
    EXPECT_EQ(plinth->GeneratePatrolScript(),
              "waitForBattle:1|walk:10,20|wait:2|walk:12,20|wait:2|walk:12,22|wait:2|walk:10,22|wait:2");
}

}  // namespace
}  // namespace bramble
