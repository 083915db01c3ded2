/*
 * Checks what a player still has after the game stops, whether it quits in order or is killed. The
 * tests change the profile, wait for a save where one is needed, start again and compare what is
 * held with what the sandbox's gateway stored. The raid tests go further: they kill the game
 * during a battle or just after it, and expect the next start to finish the raid and pay for it
 * exactly once. State such as troops and resources is set before Start, which begins the game from
 * it.
 */
#include "sandbox/Keeper.h"

#include "battle/BattleHelper.h"
#include "battle/BattleInputs.h"
#include "battle/BattleManager.h"
#include "config/BuildingTemplate.h"
#include "tests/support/screens/Journey.h"
#include "village/placement/EntityPlacementHelper.h"

namespace bramble {
namespace {

using enum ResourceTypes;
using testing::SizeIs;

class Keeping : public Journey {
protected:
    static int Held(ResourceTypes kind) { return profile().GetResource(kind); }

    // As a crash and a new start.
    void Crash() {
        // Kill gives the game no orderly end, so whatever was not saved by now is gone.
        Kill();
        Start();
    }
};

TEST_F(Keeping, ARestartChangesNothingOfAGrownVillage) {
    PlayAs("thorne");
    CompleteCampaignUpTo("n05");
    Start();
    profile().AddOnboardingFlags({"41", "-7"});
    profile().claimedVirals.push_back("spring");
    // This first restart brings the profile into the form it has after loading, so the comparison
    // is between two loaded states.
    Restart();
    const auto before = Encode(sandbox::Keeper::Capture(profile()));
    Restart();
    EXPECT_EQ(Encode(sandbox::Keeper::Capture(profile())), before);
    EXPECT_THAT(profile().GetPersistentOnboardingFlags(), testing::Contains(41));
    EXPECT_THAT(profile().claimedVirals, testing::ElementsAre("spring"));
    EXPECT_EQ(gateway().SavedPlayer().world->buildings.size(), state.world->buildings.size());
}

TEST_F(Keeping, ACrashLosesOnlyWhatCameAfterTheLastSave) {
    SetResource(Premium, 100);
    Start();
    profile().AddResource(Premium, 10);
    Run(10);
    WaitForSave();
    // Nothing waits for a save after this, so 100 + 10 survives and this last 1 does not.
    profile().AddResource(Premium, 1);
    Crash();
    EXPECT_EQ(Held(Premium), 110);
}

TEST_F(Keeping, ObstaclesKeepTheirRewardsAndAnUnpaidBuildingIsLeftOut) {
    const auto rewarding = [](const PlayerStateTO& player) {
        return std::ranges::count_if(player.world->buildings,
                                     [](const BuildingTO& each) { return bool(each.removalReward); });
    };
    Start();
    // The purchase is only begun, so the building stands in the village without having been paid
    // for.
    ASSERT_TRUE(EntityPlacementHelper::StartBuyingBuilding(*config().getBuildingTemplate("RES_solidmine_1"), nullptr,
                                                           profile()));
    WaitForSave();
    EXPECT_EQ(gateway().SavedPlayer().world->buildings.size(), state.world->buildings.size());
    // Without this check the next one could pass with zero on both sides.
    EXPECT_GT(rewarding(state), 0);
    EXPECT_EQ(rewarding(gateway().SavedPlayer()), rewarding(state));
}

TEST_F(Keeping, NothingIsSavedInEditMode) {
    Start();
    map().SetEditMode(true);
    // Counted after edit mode is on, so saves made during the start do not matter. Quitting must
    // not add one either.
    const auto saves = gateway().Audits(AuditChangeType::SaveProgressType).size();
    Run(15);
    Quit();
    EXPECT_THAT(gateway().Audits(AuditChangeType::SaveProgressType), SizeIs(saves));
}

TEST_F(Keeping, ACallWhoseAnswerWasLostIsAppliedOnce) {
    // Shared, so that the handler's copy stays valid however long the gateway keeps it, and atomic
    // in case it is called from another thread.
    const auto applied = std::make_shared<std::atomic<int>>();
    gateway().On(ReqRepType::GetProfile, [applied](sandbox::Realm&, const BaseReq&, BaseResp& response) {
        ++*applied;
        response.status = ReqRepStatus::NOT_FOUND;
    });
    Start();
    // The handler runs although its answer gets lost. The game must still learn of the refusal,
    // and the count of 1 shows that this did not take a second run.
    gateway().LoseNextAnswer();
    bool refused = false;
    game().startVisit("nobody", [&] { refused = true; });
    WaitFor([&] { return refused; });
    EXPECT_EQ(*applied, 1);
}

// A raid of twenty swordsmen on the first rival, whose loot fits the storages.
class InterruptedRaid : public Keeping {
protected:
    void BeginRaid() {
        CompleteCampaignUpTo(content.globalSettings->fakePvpNode);
        // With nothing held at the start, the Liquid found later is loot.
        SetResource(Liquid, 0);
        SetTroops("swordsman", 20);
        Start();
        BattleHelper::StartFindBattle(profile());
        WaitForWorld(TileWorldMode::Battle);
        // One unit for each of the twenty, on tiles (1, 10) to (1, 29).
        for (int i = 0; i < 20; ++i) {
            battle().QueueInput(std::make_shared<AddUnitBattleInput>("TRP_swordsman_1", "", TilePosition(1, 10 + i),
                                                                     false, SpendTroopType::Regular));
        }
    }

    /// Its replay kept as the player's last raid, and nothing of it left open.
    bool IsClosed() {
        bool closed = false;
        // Looks at the sandbox's stored records and not at the game, so it also holds while the
        // game has yet to react.
        gateway().Edit([&](const sandbox::Realm& realm) {
            closed = realm.Load<BattleReplayTO>("raid/last-replay") && !realm.Load<OngoingBattleTO>("raid/ongoing");
        });
        return closed;
    }

    // Late enough not to be made to watch it.
    void CrashAndExpectPaidOnce() {
        Kill();
        clock.Advance(10min);
        Start();
        WaitForText("fought on without you", 60);
        Click("cancel");
        EXPECT_EQ(profile().GetTroopTypeCount("swordsman"), 0);
        // The payment has to be in a save before the second crash, or losing it would be correct.
        WaitForSave();
        const int loot = Held(Liquid);
        const int honour = profile().honour;
        EXPECT_GT(loot, 0);
        Crash();
        // Gives a second payment time to arrive before the amounts are compared.
        Run(5);
        EXPECT_EQ(Held(Liquid), loot);
        EXPECT_EQ(profile().honour, honour);
        EXPECT_TRUE(IsClosed());
    }
};

TEST_F(InterruptedRaid, IsPlayedToItsEndFromTheInputsThatWereReported) {
    BeginRaid();
    // One reported update is enough to know that the server holds inputs, while the battle is
    // still going on.
    WaitFor([&] { return !gateway().Audits(AuditChangeType::BattleUpdateType).empty(); });
    CrashAndExpectPaidOnce();
}

TEST_F(InterruptedRaid, IsPaidOnceAlsoWhenOnlyItsLootWasLost) {
    BeginRaid();
    WaitFor([] { return battle().GetState() == BattleState_PostBattle; }, 200);
    Frames(1);
    // The result has been reported once but the raid is still open, so the crash falls between the
    // report and the saved payment.
    ASSERT_THAT(gateway().Audits(AuditChangeType::SaveBattleType), SizeIs(1));
    ASSERT_FALSE(IsClosed());
    CrashAndExpectPaidOnce();
}

}  // namespace
}  // namespace bramble
