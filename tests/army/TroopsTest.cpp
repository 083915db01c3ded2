/*
 * Tests troops from their records to the queue that several training halls share. The first group
 * covers housing, variations, the premium price of a top-up, research records and the cooldown of
 * a bonus camp. The SharedQueue tests then place two halls and a spell hall and send units through
 * SharedTroopQueueHelper, which chooses the hall, reports progress and prices a skip. What they
 * share is the room in the army: a unit without room is neither counted as in production nor paid
 * for.
 */
#include "army/training/ResearchCommands.h"
#include "army/training/SharedTroopQueueHelper.h"
#include "army/training/TopUpTroops.h"
#include "army/troops/TroopCampComponent.h"
#include "economy/costs/PriceAlgorithms.h"
#include "tests/support/EconomyFixture.h"

namespace bramble {
namespace {

using Troops = EconomyFixture;
using Shared = SharedTroopQueueHelper;

// The giants are at level 3, where one takes 9, but they are counted with the 5 of level 2, the
// lowest that the content has: 7 * 5 = 35, not 63.
TEST_F(Troops, HousingIsCountedWithTheLowestLevel) {
    content.AddTroop("giant", 2).spaceUsed = 5;
    content.AddTroop("giant", 3).spaceUsed = 9;
    Start();
    EXPECT_EQ(OwnedTroop("archer", 0, OwnedTroop::kLowestLevel).GetLevel(), 1);
    EXPECT_EQ(OwnedTroop("giant", 7, 3).GetCapCount(), 35);
    EXPECT_TRUE(log->Has("giant - Using template at level 2"));

    // No giant of level 1 exists, so asking for the lowest level directly gives level 0 and a
    // housing of 1 for all seven, in place of 35.
    const OwnedTroop unknown("giant", 7, OwnedTroop::kLowestLevel);
    EXPECT_EQ(std::tuple(unknown.GetLevel(), unknown.GetCapCount(), unknown.GetSpellCapCount()), std::tuple(0, 1, 0));
}

TEST_F(Troops, VariationsThatTheContentLacksAreDropped) {
    content.AddTroopVariation("flame", 1, "archer");
    content.AddTroopVariation("frost", 1, "archer");
    Start();
    // "gone_1" isn't in the content and disappears on construction, while the known "frost_1"
    // stays and can remain the active one.
    OwnedTroop archers("archer", 1, 1, std::vector<std::string>{"gone_1", "frost_1"}, "frost_1");
    // Levelling up a variation that isn't owned adds it at level 1. "frost" is owned at its only
    // level, so there is nothing to raise it to and the call fails.
    EXPECT_TRUE(archers.LevelUpVariationByType("flame"));
    EXPECT_FALSE(archers.LevelUpVariationByType("frost"));
    EXPECT_EQ(archers.PopulateToTO().variantIds, (std::vector<std::string>{"frost_1", "flame_1"}));
    EXPECT_EQ(archers.PopulateToTO().activeVariantId, "frost_1");
    // A variation must be owned to be active; naming it as active isn't enough.
    EXPECT_EQ(OwnedTroop("archer", 1, 1, std::nullopt, "frost_1").GetActiveVariation(), nullptr);
}

// The parts are converted to premium, added up and then multiplied: (20 + 7 + 1) * 1.5 = 42. Forty
// archers at 90 seconds make up the hour, and the swordsmen add no time, only their solid.
TEST_F(Troops, ATopUpPricesTimeAndResourcesTogether) {
    content.Settings().topUpTroopMultiplier = 1.5f;
    content.Troop("TRP_archer_1").trainingTimeSec = 90;
    content.Troop("TRP_swordsman_1").trainingTimeSec = 0;
    content.Troop("TRP_swordsman_1").entityTo->purchaseResource = "solid";
    StartWithFunds();
    // A troop with a count of 0 costs nothing, and the zero is still given in premium.
    EXPECT_EQ(TopUpTroopsAlgorithm::GetCostToTrainTroops({{"archer", 0, 1}}), Cost(0, Premium));

    // An hour (20), 1,000 liquid (7) and 100 solid (1).
    TopUpTroopsCommand(profile(), {{"archer", 40, 1}, {"swordsman", 4, 1}}).execute();
    EXPECT_EQ(Held(Premium), 100 - 42);
    EXPECT_EQ(profile().GetTroopCount(), 44);
    EXPECT_EQ(audits.at(0).topUpTroops->premiumSpent, 42);
    EXPECT_EQ(audits.at(0).topUpTroops->troops.at(1).count, 4);
}

// The kind decides only which details go with the record. When it can't be determined, the record
// is still sent with its type, the details stay empty and the log says why.
TEST_F(Troops, AResearchOfAnUnknownKindStillGoesOutAsAFinishedResearch) {
    Start();
    FinishUpgradingTroopCommand("mystery", 2, 7).execute();
    ASSERT_EQ(audits.size(), 1u);
    EXPECT_EQ(audits[0].type, AuditChangeType::FinishUpgradeTroopType);
    EXPECT_FALSE(audits[0].finishUpgradeTroop) << "without its details";
    EXPECT_TRUE(log->Has("Cannot decide product type of 'mystery'."));
}

// The end of the cooldown itself still counts as cooling down, so at exactly one hour the camp is
// closed although skipping already costs 0. It opens a millisecond later.
TEST_F(Troops, ABonusCampCoolsDownUntilJustAfterItsEndOrASkip) {
    content.Settings().campCooldownSkipCostFactor = 1.52f;
    auto& record = content.AddBuilding("lodge", 1);
    record.bonusTroopId = "TRP_archer_2";
    record.bonusTroopCount = 3;
    record.cooldownDurationSeconds = 3600;
    StartWithFunds();
    auto& camp = *Place("BLD_lodge_1", {10, 10}).FindComponentType<TroopCampComponent>();
    EXPECT_EQ(camp.GetCampTroops().GetTroops(config()), std::vector(3, &Troop("TRP_archer_2")));

    camp.SpendTroops();
    EXPECT_EQ(camp.parent->ToTransferObject().cooldownFinishTime, ServerTime::NowMs() + 3'600'000);
    clock.Advance(1h);
    EXPECT_FALSE(camp.IsCampAvailable());
    EXPECT_EQ(camp.GetCostForTimeSkipCooldown().amount, 0);
    clock.Advance(1ms);
    EXPECT_TRUE(camp.IsCampAvailable());

    camp.SpendTroops();
    // A skip moves the end to the present, so the same rule holds and the camp needs one more
    // millisecond. The hour costs 20 * 1.52 = 30.4, which is rounded up to 31.
    camp.SkipCooldown();
    clock.Advance(1ms);
    EXPECT_TRUE(camp.IsCampAvailable());
    EXPECT_EQ(Held(Premium), 100 - 31);
    EXPECT_EQ(audits.at(0).skipCampCooldown->costToSkip->amount, 31);
}

// Two halls, a spell hall and room for 60. A giant takes 5 of it, and ten minutes.
class SharedQueue : public EconomyFixture {
protected:
    // The templates are changed before the start and the halls are placed after it. The spell hall
    // is limited twice, to two spells in its queue and room for two finished ones.
    SharedQueue() {
        auto& giant = content.AddTroop("giant", 1);
        giant.spaceUsed = 5;
        giant.trainingTimeSec = 600;
        content.Building("BLD_barracks_2").queueLength = 40;
        auto& scroll = content.AddBuilding("scroll", 1);
        scroll.troopBuildLevel = 1;
        scroll.queueLength = scroll.spellSpaceGiven = 2;
        StartWithFunds();
        Place("BLD_troopcamp_3", {4, 10});
        large = &PlaceHall({10, 10}, "BLD_barracks_2");
        small = &PlaceHall({14, 10});
        spells = &PlaceHall({10, 14}, "BLD_scroll_1");
    }

    // Goes through the shared queue, which picks the hall. Tests that need a unit in a particular
    // hall call QueueProductionFromId on that hall instead. The result is ignored, so a refused
    // unit goes unnoticed here.
    static void Tap(const std::string& type, int times = 1) {
        for (int i = 0; i < times; ++i) Shared::Queue(profile(), Troop("TRP_" + type + "_1"), true);
    }
    // The order is large, small, spells, and the expected lists depend on it.
    std::vector<int> Quantities() const {
        return {large->GetQueueQuantity(), small->GetQueueQuantity(), spells->GetQueueQuantity()};
    }

    TroopProductionComponent* large;
    TroopProductionComponent* small;
    TroopProductionComponent* spells;
};

// The giant occupies the large hall for ten minutes, so the three archers all go to the small one.
// The third fireball finds the spell queue full and is left out.
TEST_F(SharedQueue, UnitsGoToTheHallThatIsFreeSoonestAndLeaveTheBusiest) {
    Tap("giant");
    Tap("archer", 3);
    Tap("fireball", 3);
    EXPECT_EQ(Quantities(), (std::vector{1, 3, 2}));

    // With this archer the large hall has the longest wait, so the first removal takes it from
    // there. The second finds no archer left in that hall and takes one from the small hall. The
    // giant's 600 seconds remain the longest wait.
    large->QueueProductionFromId("archer");
    Shared::DeQueue(profile(), Troop("TRP_archer_1"));
    Shared::DeQueue(profile(), Troop("TRP_archer_1"));
    EXPECT_EQ(Quantities(), (std::vector{1, 2, 2}));
    EXPECT_EQ(Shared::GetMaxTimeRemaining(profile(), false), 600);
}

// A refused unit must leave nothing behind in the records, since nothing was bought.
TEST_F(SharedQueue, AnUnaffordableUnitOpensTheDialog) {
    SetHeld(Liquid, 0);
    EXPECT_FALSE(Shared::Queue(profile(), Troop("TRP_giant_1"), true));
    EXPECT_EQ(panels.refusals.size(), 1u);
    EXPECT_TRUE(audits.empty());
}

// Four giants are housed and three are queued, so the total is 7. The one in production is half
// done after five of its ten minutes and counts as 0.5: 4.5 / 7.
TEST_F(SharedQueue, ProgressCountsOnlyUnitsThatHaveRoom) {
    profile().AddTroop("giant", 4);
    for (int i = 0; i < 3; ++i) large->QueueProductionFromId("giant");
    clock.Advance(5min);
    SharedProductionStatus status = Shared::GetProductionStatus(profile(), Troop("TRP_giant_1"));
    EXPECT_EQ(std::tuple(status.total, status.queued, status.productions), std::tuple(7, 3, 1));
    EXPECT_FLOAT_EQ(status.percent, 4.5f / 7);

    // The giants take 20 and these archers 40, which fills the 60. The giant in progress has no
    // place to go, so its half is no longer counted and no production is reported.
    profile().AddTroop("archer", 40);
    status = Shared::GetProductionStatus(profile(), Troop("TRP_giant_1"));
    EXPECT_EQ(std::tuple(status.total, status.queued, status.productions), std::tuple(7, 3, 0));
    EXPECT_FLOAT_EQ(status.percent, 4.0f / 7);
}

// The archers leave 50, room for ten of the twelve giants, five in each hall. That makes 3,000
// seconds a hall, skipped in steps of 1,200, 1,200 and 600. Over both halls the steps are priced
// at 2,400, 2,400 and 1,200 seconds, and the fireball adds 1.
TEST_F(SharedQueue, ASkipIsCutIntoStepsAndChargesThePriceShown) {
    profile().AddTroop("archer", 10);
    Tap("giant", 12);
    Tap("fireball");
    const int shown = Shared::GetTotalPremiumSkipCost(profile(), true);
    EXPECT_EQ(shown, 2 * TimeCostAlgorithm::GetCostForTime(2400) + TimeCostAlgorithm::GetCostForTime(1200) + 1);

    Shared::PayToSkipAll(profile(), true);
    EXPECT_EQ(Held(Premium), 100 - shown);
    EXPECT_EQ(profile().GetTroopTypeCount("giant"), 10);
    EXPECT_EQ(profile().GetTroopTypeCount("fireball"), 1);

    // Queueing and finishing units write records too, so only those of the skip are kept before
    // the steps are counted.
    std::erase_if(audits, [](const BaseAuditChange& change) { return !change.payToSkipSharedProductionQueue; });
    ASSERT_EQ(audits.size(), 3u);
    const auto& firstStep = audits[0].payToSkipSharedProductionQueue->productionBuildings;
    EXPECT_EQ(firstStep.at(0).productionBuildingId, small->GetParent()->GetId());
    EXPECT_EQ(firstStep.at(1).timeToSkip, 1200);
}

// The archer is past its end while the giant still has five minutes to go. Time beyond the end
// must count as nothing; as a negative amount it would pull the shown price below what is charged.
TEST_F(SharedQueue, AnOverdueUnitDoesNotLowerThePriceShown) {
    large->QueueProductionFromId("archer");
    small->QueueProductionFromId("giant");
    clock.Advance(5min);
    const int shown = Shared::GetTotalPremiumSkipCost(profile(), false);
    Shared::PayToSkipAll(profile(), false);
    EXPECT_EQ(Held(Premium), 100 - shown);
}

// The two stored fireballs use up all the spell room. A third can still be queued, but as it
// couldn't be delivered it costs nothing and the premium stays untouched.
TEST_F(SharedQueue, ASpellWithoutRoomIsNeitherPricedNorSkipped) {
    profile().AddTroop("fireball", 2);
    Tap("fireball");
    EXPECT_EQ(Shared::GetTotalPremiumSkipCost(profile(), true), 0);
    Shared::PayToSkipAll(profile(), true);
    EXPECT_EQ(Held(Premium), 100);
}

}  // namespace
}  // namespace bramble
