/*
 * Trains troops and researches upgrades on a clock that the tests move by hand. An order is paid
 * when it is queued; the first goes straight into production and the others wait behind it.
 * Advancing the clock finishes items, which changes the army and writes audit records in a fixed
 * order. Troops need room in the camp, and finished ones also walk out of the hall as figures,
 * separately from the army's count. Research at the smith uses the same queue calls, but raises a
 * troop's level or switches its variation.
 */
#include <algorithm>

#include "army/troops/OwnedTroop.h"
#include "tests/support/EconomyFixture.h"
#include "village/production/TroopUpgradeComponent.h"

namespace bramble {
namespace {

// Troops take 20 s and cost 25 liquid; the camp holds 20 of them.
class Training : public EconomyFixture {
protected:
    // The camp gives the army its room, so it is placed along with the hall. Tests that change a
    // record do so before calling this.
    TroopProductionComponent& OpenHall() {
        StartWithFunds();
        Place("BLD_troopcamp_1", {4, 10});
        return PlaceHall({10, 10});
    }

    static void Order(ProductionComponent& hall, std::initializer_list<const char*> types) {
        for (const char* type : types) hall.QueueProductionFromId(type);
    }
    // Covers only the items behind the one in production. The types used in a test need different
    // first letters to be told apart.
    static std::string Waiting(const ProductionComponent& hall) {
        std::string initials;
        for (const auto& item : hall.GetQueue()) initials += item.id.front();
        return initials;
    }
    static int Archers() { return profile().GetTroopTypeCount("archer"); }
};

TEST_F(Training, OrdersArePaidAtOnceAndOneTakenBackIsRefunded) {
    auto& hall = OpenHall();
    Order(hall, {"archer", "archer", "archer"});
    EXPECT_EQ(Held(Liquid), 825);
    hall.RemoveItemFromQueue("archer");
    // No swordsman was ordered, so this must refund nothing; only the archer's 25 come back.
    hall.RemoveItemFromQueue("swordsman");
    EXPECT_EQ(Held(Liquid), 850);

    Advance(20s);
    EXPECT_EQ(Archers(), 0);  // ready only after its end, not at it
    EXPECT_EQ(hall.GetParent()->State(), TileEntityState_Active);
    Advance(1min);
    // A step of no length gives the hall one more tick at the same time, so everything due by now
    // is done.
    Advance(0s);
    EXPECT_EQ(Archers(), 2);
    // The first order is taken off the queue at once, hence the second entry. The third archer was
    // taken back and is never started.
    ASSERT_EQ(AuditTypes(), (Audits{Audit::StartTrainingTroopType, Audit::UnqueueNextProductionItemType,
                                    Audit::StartTrainingTroopType, Audit::StartTrainingTroopType,
                                    Audit::RemoveItemFromProductionQueueType, Audit::FinishTrainingTroopType,
                                    Audit::UnqueueNextProductionItemType, Audit::FinishTrainingTroopType}));

    // The second chains on from the first one's end, however late the tick came.
    const std::int64_t orderedAt = audits[0].startTrainingTroop->startTime;
    // Two trainings of 20 s end 40,000 ms after the order, not 20 s after the late tick.
    EXPECT_EQ(audits[6].unqueueNextProductionItem->endTime, orderedAt + 40'000);
    EXPECT_TRUE(audits[5].troopsBefore.empty());
    EXPECT_EQ(audits[5].troopsAfter.at(0).count, 1);
}

TEST_F(Training, AnOrderThatDoesNotFitCostsNothing) {
    content.Building("BLD_barracks_1").queueLength = 5;
    content.AddTroop("giant", 1).spaceUsed = 2;
    auto& hall = OpenHall();
    // Four archers and a giant would need 4 + 2 = 6 of the 5 places, so the giant is refused, but
    // the last archer still fits. "nobody" is no known troop.
    Order(hall, {"archer", "archer", "archer", "archer", "giant", "nobody", "archer"});
    // The fifth archer is the one in training, which is why five were paid for but four wait.
    EXPECT_EQ(Waiting(hall), "aaaa");
    EXPECT_EQ(Held(Liquid), 900 - 5 * 25);
}

TEST_F(Training, OrdersOfOneKindStayTogether) {
    content.AddTroop("giant", 1);
    auto& hall = OpenHall();
    Order(hall, {"archer", "swordsman", "giant", "swordsman", "archer"});
    // The first archer is in training. The last one goes ahead of the swordsmen to join it, and
    // the second swordsman passes the giant.
    EXPECT_EQ(Waiting(hall), "assg");
}

TEST_F(Training, TheNextItemIsTheLastThatWasOrderedBeforeTheFirst) {
    auto& hall = OpenHall();
    // The loaded item ends at this very moment, which is not yet past its end, so loading alone
    // must not finish it.
    hall.LoadFromTransferObject(
        {.id = "archer",
         .endTime = ServerTime::NowMs(),
         .queuedItems = {
             {.id = "archer", .queuedTime = 7}, {.id = "archer", .queuedTime = 5}, {.id = "archer", .queuedTime = 8}}});
    EXPECT_TRUE(audits.empty());
    Advance(1ms);
    const ProductionQueueTO saved = hall.SaveAsTransferObject();
    ASSERT_EQ(saved.queuedItems.size(), 2u);
    // The item queued at 7 has gone into production; those queued at 8 and 5 are left, saved in
    // that order.
    EXPECT_EQ(std::pair(saved.queuedItems[0].queuedTime, saved.queuedItems[1].queuedTime),
              (std::pair<std::int64_t, std::int64_t>(8, 5)));
}

TEST_F(Training, ATroopIsHeldWhileTheCampIsFullAndTheWaitEarnsLittle) {
    content.Troop("TRP_swordsman_1").trainingTimeSec = 1000;
    auto& hall = OpenHall();
    // Fills the camp's 20 places, so the finished archer has nowhere to go and blocks the
    // swordsman behind it.
    profile().AddTroop("archer", 20);
    Order(hall, {"archer", "swordsman"});
    Advance(1min);
    EXPECT_TRUE(hall.SaveAsTransferObject().productionBlocked);
    // Skipping time would not help a blocked hall, so there is none to sell.
    EXPECT_EQ(hall.GetTotalSkippabeQueueTimeSeconds(), 0);

    profile().RemoveTroop("archer", 5, false);
    Advance(1h);
    EXPECT_EQ(Archers(), 16);
    // More than an hour has gone by, but only 300 s of it count towards the swordsman's 1000.
    EXPECT_EQ(hall.GetSecondsRemaining(), 1000 - 300);
}

TEST_F(Training, ASkipCoversOnlyWhatTheArmyHasRoomFor) {
    content.Troop("TRP_archer_1").trainingTimeSec = 1800;
    auto& hall = OpenHall();
    // Leaves room for two of the three archers, so the third is neither charged for nor finished.
    profile().AddTroop("swordsman", 18);
    Order(hall, {"archer", "archer", "archer"});
    ASSERT_EQ(hall.GetCostToSkip(), 20);

    // Clears the records of the orders, so that the skip is at index 0.
    audits.clear();
    hall.PayToSkip(0);
    EXPECT_EQ(Archers(), 2);
    EXPECT_EQ(Held(Premium), 80);
    // Two archers of 1800 s make 3600, and the recorded time is one second more.
    EXPECT_EQ(audits.at(0).payToSkipProductionQueue->timeToSkip, 3601);
    EXPECT_EQ(EventsNamed("PayToSkipProductionQueue").at(0).at("item_id").ToString(), "archer");
}

TEST_F(Training, AVisitedVillageProducesNothing) {
    auto& hall = OpenHall();
    Order(hall, {"archer"});
    // The mode changes only after the order, so the hall already has an item in production that
    // would otherwise finish within the hour.
    hall.worldMode = TileWorldMode::Visiting;
    Advance(1h);
    EXPECT_EQ(Archers(), 0);
}

TEST_F(Training, FinishedTroopsWalkOutOneAtATime) {
    auto& hall = OpenHall();
    Order(hall, {"archer", "archer", "archer"});
    hall.PayToSkip(0);
    EXPECT_EQ(hall.GetParent()->State(), TileEntityState_Celebrate);

    // Small steps let the figures come out one after another, as they would with regular ticks.
    for (int step = 0; step < 7; ++step) Advance(100ms);
    // Asking for five returns only the two still inside; the first has already left the queue.
    EXPECT_EQ(hall.RemoveQueuedVisualTroop("archer", 5), 2);
    for (int step = 0; step < 10; ++step) Advance(100ms);
    EXPECT_EQ(hall.GetParent()->State(), TileEntityState_Idle);
}

// "Finish now", then off to a raid at once: the recruit that just came out of the door is not on the map yet.
TEST_F(Training, RecruitsOnTheirWayOutLeaveWithTheTroopsTheyStandFor) {
    auto& hall = OpenHall();
    Order(hall, {"archer", "archer", "archer"});
    hall.PayToSkip(0);
    for (int step = 0; step < 6; ++step) Advance(100ms);
    // Counts living figures on the map, which can differ from the number of troops in the army.
    const auto figures = [&] {
        return std::ranges::count_if(world().tilemap->getAllEntitiesByOwnerType(Owner_Defence), [](TileEntity* entity) {
            return entity->IsAlive() && entity->Template()->type == "archer";
        });
    };
    ASSERT_EQ(figures(), 0) << "the first one is still in the doorway";

    // Takes the troops away while one figure is in the doorway and two are queued. None of the
    // three may turn up afterwards or take up room in the camp.
    profile().RemoveTroop("archer", 3, false);
    for (int step = 0; step < 20; ++step) Advance(100ms);
    EXPECT_EQ(Archers(), 0);
    EXPECT_EQ(figures(), 0);
    EXPECT_EQ(world().tilemap->FindAllBuildingsOfType("troopcamp").at(0)->GetVisualTroopSpaceUsed(), 0);
}

class Research : public EconomyFixture {
protected:
    // The smith is looked up through the profile, so the building has to be placed first.
    TroopUpgradeComponent& OpenSmith() {
        StartWithFunds();
        Place("BLD_blacksmith_1", {10, 10});
        return *profile().FindSmith();
    }
};

TEST_F(Research, TakesTheTimeOfThisLevelAndThePriceOfTheNext) {
    // The time is set on level 1, the level the archer has now. The 500 liquid paid, from 900 to
    // 400, is the price of level 2.
    content.Troop("TRP_archer_1").upgradeTimeSec = 30;
    auto& smith = OpenSmith();
    smith.QueueProductionFromId("archer");
    EXPECT_EQ(Held(Liquid), 400);
    EXPECT_EQ(smith.GetSecondsRemaining(), 30);

    Advance(31s);
    EXPECT_EQ(profile().GetTroopTypeUpgradeLevel("archer"), 2);
    ASSERT_EQ(AuditTypes(), (Audits{Audit::StartUpgradingTroopType, Audit::UnqueueNextProductionItemType,
                                    Audit::FinishUpgradeTroopType}));
    EXPECT_EQ(audits[0].startUpgradingTroop->resourceAfterUpgrade.at(0).amount, 400);
    EXPECT_EQ(audits[2].finishUpgradeTroop->newLevel, 2);
}

TEST_F(Research, ATroopAtItsTopLevelIsRefused) {
    auto& smith = OpenSmith();
    // Level 3 is the highest archer, so there is nothing left to research.
    profile().UpgradeTroopType("archer", 3);
    smith.QueueProductionFromId("archer");
    EXPECT_FALSE(smith.IsProducing());
    EXPECT_TRUE(audits.empty());
}

TEST_F(Research, AVariationIsPutToUseAsSoonAsItIsDone) {
    content.AddTroopVariation("flame", 1, "archer");
    content.AddTroopVariation("flame", 2, "archer").upgradePrice = 200;
    auto& smith = OpenSmith();
    EXPECT_TRUE(smith.CanAutoUnlockTroopVariation(nullptr, *config().GetTroopVariationById("flame_1")));

    for (const std::string expected : {"flame_1", "flame_2"}) {
        smith.QueueProductionFromId("flame");
        // A variation is not a troop template, so there is none to return while it is being worked
        // on.
        EXPECT_EQ(smith.GetTemplateForCurrentProduction(), nullptr);
        Advance(1ms);
        // The later variation replaces the earlier one instead of being added to it.
        EXPECT_EQ(profile().GetOwnedTroopByType("archer")->PopulateToTO().variantIds, std::vector{expected});
        EXPECT_EQ(audits.back().switchTroopVariant->variantId, expected);
    }
    // The first variation is free and the second costs 200.
    EXPECT_EQ(Held(Liquid), 700);
    EXPECT_EQ(profile().GetOwnedTroopByType("flame"), nullptr);
}

}  // namespace
}  // namespace bramble
