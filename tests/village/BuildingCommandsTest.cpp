/*
 * Runs the building commands against a village with known funds and compares what is held
 * afterwards with the audit records. The funds start at 900 solid, 900 liquid and 100 premium,
 * from which the expected balances follow. Content records are changed before the village starts,
 * then one building is placed on a fixed tile and commands are executed on it. Timed work ends
 * only when a test advances the clock. Several tests repeat a command on the same building to show
 * that it is charged or paid once.
 */
#include "economy/progress/UserXPLevel.h"
#include "tests/support/EconomyFixture.h"
#include "village/BuildingCommands.h"

namespace bramble {
namespace {

class Buildings : public EconomyFixture {
protected:
    static constexpr TilePosition kSpot{10, 10};

    TileEntity& StartWith(const std::string& id) {
        StartWithFunds();
        return Place(id, kSpot);
    }
    // The hour is set on level 2, the level being built, not on the level 1 cannon that stands
    // there. The upgrade costs 200 solid.
    TileEntity& UpgradeCannonForAnHour() {
        content.Building("DEF_cannon_2").buildSec = 3600;
        TileEntity& cannon = StartWith("DEF_cannon_1");
        UpgradeBuildingCommand(profile(), cannon, UpgradeType::Level).execute();
        return cannon;
    }
};

TEST_F(Buildings, AnUpgradeIsPaidAtItsStartAndGivesExperienceAtItsEnd) {
    // Keeps the id rather than the reference, to show below that the finished cannon still has the
    // same one.
    const int id = UpgradeCannonForAnHour().GetId();
    EXPECT_EQ(Held(Solid), 700);
    EXPECT_EQ(profile().GetNumCarpenterSlotsUsed(), 1);
    const auto started = *audits.at(0).upgradeBuilding;
    EXPECT_EQ(started.targetRefId, "DEF_cannon_2");
    // The finish time is in milliseconds: 3600 s become 3,600,000.
    EXPECT_EQ(started.finishTime, ServerTime::NowMs() + 3'600'000);

    Advance(1h);
    const BaseAuditChange& finished = audits.at(1);
    EXPECT_EQ(finished.finishUpgradeBuilding->buildingBefore->refID, "DEF_cannon_1");
    EXPECT_EQ(finished.finishUpgradeBuilding->buildingAfter->refID, "DEF_cannon_2");
    EXPECT_EQ(finished.finishUpgradeBuilding->buildingAfter->id, id);
    EXPECT_EQ(finished.xpAfter - finished.xpBefore, 7);
}

TEST_F(Buildings, ASkipChargesThePriceShownOnceHoweverOftenItIsTapped) {
    TileEntity& cannon = UpgradeCannonForAnHour();
    // The price has to be read before the skip, while there is still time left to pay for.
    const int shown = cannon.StructureComponent()->GetCostToSkipUpgrade();
    PayToSkipBuildingCommand(cannon).execute();
    PayToSkipBuildingCommand(cannon).execute();
    // The third tap looks the building up again on its tile, so both an old reference and a fresh
    // one are covered.
    PayToSkipBuildingCommand(At(kSpot)).execute();
    // Goes well past the original hour, so that a finish still pending would show up as a third
    // record or as a second 7 experience.
    Advance(2h);

    ASSERT_EQ(AuditTypes(), (Audits{Audit::UpgradeBuilding, Audit::PayToSkipBuilding}));
    EXPECT_EQ(audits[1].payToSkipBuilding->premiumSpend, shown);
    EXPECT_EQ(Held(Premium), 100 - shown);
    EXPECT_EQ(profile().Level().XP, 7);
    EXPECT_EQ(At(kSpot).Template()->id, "DEF_cannon_2");
}

TEST_F(Buildings, ASkipConfirmedAfterTheWorkHasEndedDoesNothing) {
    TileEntity& cannon = UpgradeCannonForAnHour();
    Advance(1h);
    PayToSkipBuildingCommand(cannon).execute();
    EXPECT_EQ(Held(Premium), 100);
    EXPECT_EQ(profile().FindEntitiesCountOfType("cannon"), 1);
}

TEST_F(Buildings, WorkThatTakesNoTimeEndsInTheSameAction) {
    content.AddBuildingVariation("stone", 1, "wall").upgradePrice = 40;
    StartWith("BLD_wall_1");
    UpgradeBuildingCommand(profile(), At(kSpot), UpgradeType::Level).execute();
    // Looks the wall up again instead of keeping a reference, because the first command has
    // already finished its upgrade.
    UpgradeBuildingCommand(profile(), At(kSpot), UpgradeType::Variant, "stone_1").execute();

    // Each start is followed directly by its finish, although the clock is never advanced between
    // them.
    EXPECT_EQ(AuditTypes(), (Audits{Audit::UpgradeBuilding, Audit::FinishUpgradeBuildingType, Audit::UpgradeBuilding,
                                    Audit::FinishUpgradeBuildingType}));
    EXPECT_EQ(At(kSpot).Template()->id, "BLD_wall_2");
    EXPECT_EQ(At(kSpot).Variation()->id(), "stone_1");
    // The level costs 200 solid and the variation 40 liquid, each taken from 900.
    EXPECT_EQ(std::pair(Held(Solid), Held(Liquid)), std::pair(700, 860));
}

TEST_F(Buildings, ARefusedCommandChangesNothingButStillLeavesAnEmptyRecord) {
    TileEntity& wall = StartWith("BLD_wall_3");
    // A cast to the enum accepts 9 although it is no upgrade the command carries out, so this
    // takes the refusal path.
    UpgradeBuildingCommand(profile(), wall, UpgradeType{9}).execute();
    UpgradeBuildingCommand(profile(), wall, UpgradeType::Level).execute();
    SellBuildingCommand(profile(), wall).execute();
    EXPECT_TRUE(log->Has("Trying to sell an invalid building: " + wall.ToString() + "BLD_wall_3 @ " +
                         std::to_string(wall.GetId())));
    // Parentheses make three equal entries, one for each refused command; braces would list two
    // separate values instead.
    EXPECT_EQ(AuditTypes(), Audits(3, Audit::UnknownAuditType));
    EXPECT_EQ(Held(Solid), 900);
    EXPECT_FALSE(wall.destroyed);
}

TEST_F(Buildings, ASalePaysOnce) {
    content.Building("BLD_flowers_1").sellPrice = 30;
    content.Building("BLD_flowers_1").sellResource = "liquid";
    TileEntity& flowers = StartWith("BLD_flowers_1");
    SellBuildingCommand(profile(), flowers).execute();
    // The reference now names a building that is already sold, and the second sale must add
    // nothing to the 930.
    SellBuildingCommand(profile(), flowers).execute();
    EXPECT_EQ(Held(Liquid), 930);
    EXPECT_EQ(audits.at(0).sellBuilding->resourceEarned->amount, 30);
}

TEST_F(Buildings, ARefillPaysForTheChargesUsed) {
    content.Building("BLD_spikes_1").trapRecharges = 4;
    content.Building("BLD_spikes_1").trapRechargePrice = 100;
    TileEntity& trap = StartWith("BLD_spikes_1");
    trap.trapChargesAvailable = 1;
    RefillTrapCommand(profile(), trap).execute();

    // Four charges cost 100, so each costs 25. With one left, three are missing: 3 * 25 = 75, and
    // 900 - 75 = 825.
    EXPECT_EQ(Held(Solid), 825);
    const auto& record = *audits.at(0).refillTrap;
    EXPECT_EQ(std::pair(record.trapChargesRemainingBefore, record.trapChargesRemainingAfter), std::pair(1, 4));
    EXPECT_EQ(EventsNamed("BuildingStarted").at(0).at("cost").As<int>(), 75);
}

TEST_F(Buildings, ABoostSpeedsAMineUpAndCannotBeBoughtTwice) {
    content.document.buildingBoosts.push_back({.id = "double", .resourceProductionPerSec = 2, .resourceStorage = 1.5f});
    auto& record = content.Building("BLD_solidMine_1");
    record.boostEffect = "double";
    record.boostCostResource = "premium";
    record.boostCostAmount = 5;
    record.boostTimeSeconds = 3600;
    TileEntity& mine = StartWith("BLD_solidMine_1");
    BuildingBoostCommand(profile(), mine).execute();

    EXPECT_EQ(Held(Premium), 95);
    EXPECT_EQ(Verdict(RequirementChecker::CanBoostBuilding(profile(), mine)), "AlreadyBoosted");
    clock.Advance(100s);
    // The mine makes one every two seconds, so the doubled rate gives 100 in 100 s.
    EXPECT_EQ(mine.GetResourceAmount(Solid), 100);
    clock.Advance(30min);
    // After 1900 s the boosted mine would have made 1900, but the cap stops it at 500 * 1.5 = 750.
    // The boost of 3600 s is still running.
    EXPECT_EQ(mine.GetResourceAmount(Solid), 750);
}

TEST_F(Buildings, ClearingAnObstacleCostsFirstAndRewardsAfterwards) {
    TileEntity& rock = StartWith("BLD_rock_1");
    // The reward is set by hand, so the premium gained below can come from nowhere else.
    rock.StructureComponent()->obstacleReward = Cost(3, Premium);
    StartRemovingObstacleCommand(rock).execute();
    EXPECT_EQ(Held(Solid), 800);
    EXPECT_EQ(audits.at(0).startRemovingObstacle->buildingDestroyTime, ServerTime::NowMs() + 60'000);

    Advance(1min);
    // The second, short step takes the clock past the destroy time, not just up to it.
    Advance(1s);
    EXPECT_EQ(AuditTypes(), (Audits{Audit::StartRemovingObstacle, Audit::RemoveObstacle}));
    EXPECT_EQ(Held(Premium), 103);
}

}  // namespace
}  // namespace bramble
