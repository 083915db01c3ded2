/*
 * Exercises the game manager as the hub between content, server and worlds. The first tests
 * install content and check what is derived from it, when a timed change forces a restart and when
 * a local copy counts as current. The others switch the active world by visit, raid and replay.
 * They queue answers on the fixture's server, release them with AnswerAll, and then look at the
 * active world, the cover and the dialogs.
 */
#include "battle/BattleInputReplay.h"
#include "battle/BattleOutcome.h"
#include "battle/StartBattleData.h"
#include "net/AuditChangeManager.h"
#include "net/SocketConfiguration.h"
#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

class Hub : public GameFixture {
protected:
    static PlayerStateTO Rival() {
        PlayerStateTO rival = PlayerState("rival");
        // The castle's level is what the visit test later reads as the command centre level of the
        // host.
        AddBuilding(rival, "BLD_castle_2", {10, 10});
        return rival;
    }

    // Asks for the active world at each call, since visits and battles replace it during a test.
    static GameWorld& Shown() { return *Ref(GameManager::activeWorld()); }
};

TEST_F(Hub, InstallingContentDerivesWalkCostsAndConnectionSettings) {
    content.Settings().commsRPCTimeout = 1000;
    content.Settings().commsRetryEnabled = 2;
    content.Settings().commsAuditFrameSeconds = 0;
    Start();
    // None of the three settings comes through as given: a timeout of 1000 becomes 4000, a retry
    // setting of 2 gives no retries, and an audit frame of 0 becomes 2.
    EXPECT_EQ(game().GetSocketConfiguration().rpcTimeout, 4000);
    EXPECT_EQ(game().GetSocketConfiguration().retryCount, 0);
    EXPECT_EQ(game().AuditChangeManager()->Config.auditTimeFrameSecs, 2);

    // The diagonal is the straight cost times the root of two with the fraction dropped: 7 gives
    // 9.9 and so 9, and 10 gives 14.1 and so 14.
    for (const auto& [straight, diagonal] : {std::pair{7, 9}, {10, 14}, {0, 0}}) {
        content.Settings().emptyTileWalkCost = straight;
        EXPECT_EQ(content.Install().globalSettings().emptyTileDiagonalWalkCost, diagonal);
    }
}

TEST_F(Hub, EveryTroopLevelButNoSpellGetsOneGenerator) {
    InstallContent();
    const auto* generator = config().getBuildingTemplate("gen_archer3");
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->transportedTroopId(), "TRP_archer_3");
    EXPECT_EQ(config().getBuildingTemplate("gen_fireball1", false), nullptr);
    // Adding the generators again must keep the existing template, as the same pointer shows.
    GameManager::AddTroopGeneratorBuildingsToConfig(config());
    EXPECT_EQ(config().getBuildingTemplate("gen_archer3"), generator);
}

TEST_F(Hub, OnlyALoudDiffThatComesDueRestartsTheGame) {
    // The silent change comes due after one hour and the loud one after two. Both last a day, so
    // neither expires during the test.
    for (const auto& [tags, hours] : {std::pair{"silent", 1}, {"", 2}}) {
        ContentDiff& diff = content.document.contentDiffs.emplace_back();
        diff.id = std::to_string(hours);
        diff.refId = "BLD_castle_1";
        diff.group = "building";
        diff.key = "buildSec";
        diff.value = "5";
        diff.tags = tags;
        diff.startTime = clock.Now().AddHours(hours).ToUnixMs();
        diff.endTime = clock.Now().AddDays(1).ToUnixMs();
    }
    Start();
    // At an hour and a half only the silent change is due: the content time moves on, but no
    // restart is asked for.
    clock.Advance(90min);
    EXPECT_FALSE(game().RefreshGameConfigDiff(true));
    EXPECT_EQ(game().contentTime, ServerTime::NowMs());

    clock.Advance(1h);
    // By now the loud change is due as well. A debug time of -1 holds it back, and 0 lets it
    // through.
    game().debugContentTime = -1;
    EXPECT_FALSE(game().RefreshGameConfigDiff(true));
    game().debugContentTime = 0;
    EXPECT_TRUE(game().RefreshGameConfigDiff(true));
    EXPECT_EQ(RestartCode(), 420);
}

TEST_F(Hub, ACacheThatCouldNotBeWrittenIsNotMarkedAsCurrent) {
    Resources::Provide("version", ".json", R"({"version": "7"})");
    InstallContent();
    const auto blocker = Files::DataFolder() / "gameConfig";
    // A folder with something in it, standing where the file should go, makes the write fail.
    std::filesystem::create_directories(blocker / "in the way");
    game().CacheGameConfigToLocal(Encode(content.document));
    EXPECT_TRUE(game().HasGameBeenUpdated());

    std::filesystem::remove_all(blocker);
    game().CacheGameConfigToLocal(Encode(content.document));
    // Once the write succeeds, the version is marked and the game no longer counts as updated.
    EXPECT_FALSE(game().HasGameBeenUpdated());
}

TEST_F(Hub, TheHomeVillageOutlivesAVisitAndTheVisitedOneDoesNot) {
    server.On(ReqRepType::GetProfile,
              [](const BaseReq&, BaseResp& response) { response.respGetProfile.Ensure().playerState = Rival(); });
    Start();
    // This reference does not keep the world alive and turns false when it is gone, which the last
    // lines rely on.
    const Ref<GameWorld> home = world();
    game().startVisit("rival");
    server.AnswerAll();
    const Ref<UserProfile> host = Shown().ownersProfile;
    EXPECT_EQ(Shown().mode(), TileWorldMode::Visiting);
    EXPECT_EQ(host->GetCommandCenterLevel(), 2);

    game().GotoHomeWorld();
    EXPECT_EQ(GameManager::activeWorld(), home.Get());
    // Going home destroys the visited world together with its profile, while the home world is the
    // same object as before.
    EXPECT_FALSE(host);
    game().ResetSession();
    EXPECT_FALSE(home);
}

TEST_F(Hub, AVisitThatFailsOrBringsNoStateTakesTheCoverDown) {
    Start();
    int failures = 0;
    // An OK without a player state must count as a failure too, so the callback runs twice.
    for (const auto status : {ReqRepStatus::NOT_FOUND, ReqRepStatus::OK}) {
        server.Refuse(ReqRepType::GetProfile, status);
        game().startVisit("rival", [&] { ++failures; });
        EXPECT_TRUE(screen.covered);
        server.AnswerAll();
        EXPECT_FALSE(screen.covered);
    }
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(screen.transitions.empty());
}

TEST_F(Hub, ARaidIsFoughtBySnapshotsOfBothPlayers) {
    Start();
    // The defender comes first and becomes the owner of the battle world; the player is the
    // attacker.
    StartBattleData data(Rival(), profile().CreateTO());
    data.warPointsGain = 12;
    game().startBattle(data);

    EXPECT_EQ(Shown().mode(), TileWorldMode::Battle);
    EXPECT_EQ(Shown().ownersProfile->clide, "rival");
    EXPECT_EQ(Shown().attackerProfile->clide, "player");
    // The battle works on a copy, so that losses in it do not touch the live profile.
    EXPECT_NE(Shown().attackerProfile.get(), &profile());
    EXPECT_EQ(Shown().warPointsGain, 12);
    EXPECT_EQ(screen.transitions, std::vector{SceneDestination::TileWorld});
}

TEST_F(Hub, AReplayIsFetchedOnlyWhenItsInputsAreMissing) {
    Start();
    const auto outcome = std::make_shared<BattleOutcome>();
    outcome->replayId = "r-1";
    // There are no inputs yet, so this sends a request. It finds nothing, and the player gets a
    // dialog and the cover comes down.
    game().StartReplay(outcome, true, true, false, nullptr);
    server.AnswerAll();
    EXPECT_EQ(screen.dialogs.size(), 1u) << "The server has no such replay";
    EXPECT_FALSE(screen.covered);

    outcome->inputReplay = std::make_shared<BattleInputReplay>();
    outcome->inputReplay->initialAttackState = profile().CreateTO();
    outcome->inputReplay->initialDefenseState = Rival();
    game().StartReplay(outcome, true, true, false, nullptr);
    // Still the one request from before: with the inputs at hand the replay starts without asking
    // the server.
    EXPECT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(Shown().mode(), TileWorldMode::Replay);
    EXPECT_TRUE(Shown().replayIsShareable);
}

}  // namespace
}  // namespace bramble
