#include "battle/BattleOutcome.h"
#include "config/Lang.h"
#include "tests/battle_ui/RaidFixture.h"
#include "ui/widgets/UIUtils.h"

namespace bramble {
namespace {

class RaidJourney : public RaidFixture {
protected:
    void SendEveryoneIn() {
        TapTile(kMeadow);
        Hold(kMeadow, 3);
        LetGo(kMeadow);
        Click(Slot("TRP_archer_1").node());
        TapTile(kMeadow);
        TapTile(kMeadow);
    }

    /// Gives the frame in which it ended.
    int WatchReplayToItsEnd() {
        WaitForText(Lang::GetString("BattleReplayHUDEndedText"), 240);
        return battle().frameCount;
    }
};

TEST_F(RaidJourney, ARaidPaysWhatItsResultShowsAndItsReplayEndsTheSame) {
    SetResource(ResourceTypes::Liquid, 0);
    SetTroops("swordsman", 18);
    Raid();
    SendEveryoneIn();
    WaitFor([] { return battle().GetStarsEarned() > 0; }, 120);
    Run(0.3f);
    Screenshot("raid_star");
    EXPECT_TRUE(Find("destruction/star1"));
    WaitForResult();
    Screenshot("raid_result");

    const auto outcome = battle().outcome;
    const int dew = outcome->GetTotalResourceStolen(ResourceTypes::Liquid);
    ASSERT_GT(dew, 0);
    EXPECT_EQ(TextOf("summary/liquid/number"), UIUtils::FormatCurrency(dew));
    EXPECT_THAT(TextOf("summary/destruction"), testing::StartsWith(std::to_string(outcome->percentageComplete) + "%"));
    EXPECT_THAT(TextOf("summary/honour"), testing::StartsWith("+" + std::to_string(outcome->attackTrophiesEarned)));
    EXPECT_EQ(TextOf("spent/count"), "18");
    EXPECT_FALSE(Find("retry"));

    Click("replay");
    WaitForWorld(TileWorldMode::Replay);
    Run(12);
    Screenshot("raid_replay");
    EXPECT_TRUE(Shows("Deployed: 18"));
    EXPECT_FALSE(Find("share"));
    EXPECT_EQ(WatchReplayToItsEnd(), outcome->timeTaken);
    EXPECT_THAT(TextOf("percentage"), testing::StartsWith(std::to_string(outcome->percentageComplete) + "%"));

    Click("restart");
    WaitFor([] { return world().GetScorePercentage() == 0; });
    WaitForWorld(TileWorldMode::Replay);
    for (int i = 0; i < 5; ++i) Click("faster");
    EXPECT_EQ(TextOf("speed"), "x4");
    EXPECT_NEAR(WatchReplayToItsEnd(), outcome->timeTaken, 3);

    Click("quit");
    WaitForVillage();
    Restart();
    EXPECT_EQ(profile().GetResource(ResourceTypes::Liquid),
              std::min(dew, profile().GetResourceCap(ResourceTypes::Liquid)));
    EXPECT_EQ(profile().GetTroopCount(), 0);
    EXPECT_EQ(gateway().Audits(AuditChangeType::SaveBattleType).size(), 1u);
}

TEST_F(RaidJourney, FromTheMapToARetreatAndItsReplayInTheLog) {
    onLaunch = [] { Stage::Get().SetScreenSize(960, 720); };
    Start();
    Click("battle");
    WaitFor([] { return Find("findBattle"); });
    WaitForScene();
    Run(1);
    Click("findBattle");
    WaitForWorld(TileWorldMode::Battle);
    SendEveryoneIn();
    WaitFor([] { return world().GetScorePercentage() > 0; }, 60);
    Retreat();
    const auto outcome = battle().outcome;
    Run(0.5f);
    Screenshot("raid_result_narrow");
    Click("returnHome");
    WaitForVillage();

    // The sandbox offers no revenge for the player's own raids; a real attack would have the button.
    gateway().OnSync([](sandbox::Realm&, RespSyncProfile& sync) {
        for (BattleResultTO& result : sync.playerState->battleResults) result.revenged = false;
    });
    Restart();
    Click("battlelog");
    Screenshot("raid_log");
    Click("replay");
    WaitForWorld(TileWorldMode::Replay);
    WatchReplayToItsEnd();
    Screenshot("raid_replay_narrow");
    EXPECT_THAT(TextOf("percentage"), testing::StartsWith(std::to_string(outcome->percentageComplete) + "%"));
    Click("quit");
    WaitForVillage();

    Click("battlelog");
    Click("revenge");
    WaitForText(Lang::GetString("BattleLogHUDErrorDialog"));
    WaitForScene();
    Click("ok");
}

TEST_F(RaidJourney, AnInterruptedRaidIsWatchedToItsEndAndSavedOnLeaving) {
    Raid();
    SendEveryoneIn();
    WaitFor([this] { return !gateway().Audits(AuditChangeType::BattleUpdateType).empty(); });
    Kill();

    Launch();
    WaitFor([] { return Find("ok") || Find("restart"); });
    if (Find("ok")) Click("ok");
    WaitForWorld(TileWorldMode::Replay);
    Screenshot("raid_recovery");
    EXPECT_FALSE(Find("quit") || Find("faster"));
    WatchReplayToItsEnd();
    EXPECT_THAT(gateway().Audits(AuditChangeType::SaveBattleType), testing::IsEmpty());

    Click("quit");
    WaitForVillage();
    WaitFor([this] { return gateway().Audits(AuditChangeType::SaveBattleType).size() == 1; });
    EXPECT_EQ(profile().GetTroopTypeCount("swordsman"), 0);
}

}  // namespace
}  // namespace bramble
