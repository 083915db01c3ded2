/*
 * Checks how mines fill up and how their content is gathered or stolen. A mine keeps no running
 * total: its amount follows from the time since the last gathering, so adding, taking and
 * gathering all move that time. A snapshot holds a fixed amount instead. Stealable shares are
 * worked out first, and damage then takes them bit by bit.
 */
#include "army/perks/UserPerks.h"
#include "tests/support/EconomyFixture.h"
#include "village/resources/GatherAlgorithm.h"
#include "village/resources/GatherResourceComponent.h"
#include "village/resources/StorageResourceComponent.h"

namespace bramble {
namespace {

class Mines : public EconomyFixture {
protected:
    // Makes one every two seconds, up to 500.
    GatherResourceComponent& OpenMine() {
        StartWithFunds();
        // Casting to a reference throws if the component is of another kind, so a wrong setup
        // fails here.
        return dynamic_cast<GatherResourceComponent&>(*Place("BLD_solidMine_1", {10, 10}).GetResourceComponent(Solid));
    }
};

TEST_F(Mines, AccrueAtTheBoostedRateOnlyWhileBoosted) {
    UserPerks perks;
    perks.ApplyClanPerk(ClanPerkType::SolidCollectionRateMultiplier, 1.5f);
    const DateTime now = ServerTime::Now();
    struct Case {
        TimeSpan sinceGather;
        DateTime boostEnd;
        ResourceTypes kind;
        int amount;
    };
    // At 1 per second, doubled by a boost, 150 s with the boost ending 50 s ago give 100 * 2 + 50
    // = 250. The perk raises solid alone by half, to 375. The higher cap of 1500 holds only while
    // the boost still runs.
    const Case cases[] = {
        {250s, DateTime::MinValue(), Liquid, 250},
        {5000s, DateTime::MinValue(), Liquid, 1000},
        {150s, now - 50s, Liquid, 250},
        {5000s, now - 1s, Liquid, 1000},
        {5000s, now + 1s, Liquid, 1500},
        {150s, now - 50s, Solid, 375},
        {-10s, DateTime::MinValue(), Liquid, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GatherAlgorithm::GetAmountCanBeGathered(now - c.sinceGather, now, 1, 1000, &perks, c.kind, c.boostEnd,
                                                          2, 1500),
                  c.amount);
    }
    EXPECT_EQ(log->Texts(LogLevel::Warn), std::vector<std::string>{"We went back in time"});
}

TEST_F(Mines, WhatDoesNotFitTheStoragesIsLost) {
    auto& mine = OpenMine();
    clock.Advance(10min);
    // Returns all that left the mine: 600 s make 300. The storages had room for 100, so 200 are
    // lost.
    EXPECT_EQ(mine.Gather(), 300);
    EXPECT_EQ(Held(Solid), 1000);
    EXPECT_EQ(mine.GetResourceAmount(), 0);
    // This tells of the storages, since the mine itself has just been emptied.
    EXPECT_TRUE(mine.IsResourceFull());

    const auto& record = *audits.at(0).resourceCollect;
    EXPECT_EQ(std::pair(record.resourceCollected->amount, record.resourceDistributed->amount), std::pair(300, 100));
    EXPECT_EQ(record.lastGatherTimeAfter - record.lastGatherTimeBefore, 600'000);
}

TEST_F(Mines, AddingAndTakingMoveTheClock) {
    auto& mine = OpenMine();
    mine.AddResource(100);
    mine.AddResource(-30);
    // A net 70 at two seconds each puts the last gathering 140 s back.
    EXPECT_EQ(ServerTime::Now() - mine.lastGatherTime, TimeSpan(140s));
}

TEST_F(Mines, ASnapshotStandsStillAndOffersAShareAsLoot) {
    auto& mine = OpenMine();
    mine.PopulateFromTransferObject({.snapshotAmount = 75}, true);
    clock.Advance(1h);
    EXPECT_EQ(mine.GetResourceAmountForDisplay(), 75);

    mine.CalculateStealableAmount(0.5f, 0.2f);
    // A mine uses the first fraction: half of 75 is rounded down to 37, and half of the 500 cap is
    // 250.
    EXPECT_EQ(std::pair(mine.GetResourceAmountForDisplay(), mine.GetResourceCapForDisplay()), std::pair(37, 250));
    BuildingResourceTO saved;
    mine.PopulateToTransferObject(saved);
    // The share is only for show and loot; saving keeps the full amount.
    EXPECT_EQ(saved.snapshotAmount, 75);
}

TEST(Loot, FractionsCarryFromHitToHitButNeverPastTheWhole) {
    StorageResourceComponent storage(100);
    storage.AddResource(20);
    storage.CalculateStealableAmount(1.0f, 0.5f);
    std::vector<int> stolen;
    for (const float damage : {0.25f, 0.25f, 0.25f, 2.0f, 0.5f}) stolen.push_back(storage.StealForDamage(damage));
    // A storage uses the second fraction, so 10 of 20 can be stolen. Each quarter is worth 2.5:
    // the first hit gives 2 and carries 0.5, so the second gives 3. The hit of 2.0 gets only the 3
    // that are left.
    EXPECT_EQ(stolen, (std::vector{2, 3, 2, 3, 0}));
    EXPECT_EQ(storage.StealRemainder(), 0);
}

}  // namespace
}  // namespace bramble
