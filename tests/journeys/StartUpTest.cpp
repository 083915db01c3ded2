/*
 * Plays whole sessions of the game, from launch to the village, and the ways one can be held up,
 * cut off or ended. A test first bends the gateway, the content, the saved state or the clock,
 * then launches, waits for a text or panel and presses what a player would. What the launch itself
 * is to meet must be in place before Launch or Start. The failure cases share one path: the dialog
 * for an error code comes up, and its button leads back into the village.
 */
#include "app/screens/AppInitializer.h"
#include "app/screens/ConfirmQuitGamePanel.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/NewUserGDPR.h"
#include "app/screens/SceneTranistion.h"
#include "app/screens/TransitionManager.h"
#include "config/Lang.h"
#include "foundation/Time.h"
#include "platform/system/Device.h"
#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "platform/system/Screen.h"
#include "telemetry/logs/DvLogger.h"
#include "tests/support/screens/Journey.h"
#include "views/world/WorldView.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class StartUp : public Journey {
protected:
    void WaitForErrorDialog(int code) {
        // The text is looked up once, before its own wait begins, so the lookup is held back until
        // the game manager exists.
        WaitFor([] { return GameManager::HasInstance(); });
        WaitForText(Lang::GetString("ErrorCode" + std::to_string(code)), 60);
    }

    // Needs an error dialog on screen, and whatever caused it already put right, or the reload
    // ends in a dialog again.
    void ReloadIntoVillage() {
        ClickKey("ReturnToGame");
        WaitForVillage();
    }

    // The flag is captured by value because the hook runs on later answers, after this call has
    // returned.
    void AnnounceVersion(bool forced) {
        gateway().OnHeader([forced](ServerClientMessageHeader& header) {
            VersionInfoTO& version = header.newversion.Ensure();
            version.latestVersion = "9.9";
            version.androidUpgradeUrl = "https://store.example/bramble";
            version.forcedUpgrade = forced;
        });
    }

    // Reads the UI camera as the switch for input: off while a transition's cover closes, on again
    // after arrival.
    static bool TakesInput() { return RootUI::FindUICamera()->IsEnabled(); }
};

TEST_F(StartUp, ANewDeviceConsentsOnceAndPresentsItsTokenFromThenOn) {
    // Holding the answers keeps the loading screen up long enough to look at; Release lets the
    // login go on.
    gateway().Hold();
    Launch();
    WaitForText("Knocking");
    Run(0.5f);
    Screenshot("loading");
    gateway().Release();

    WaitFor([] { return Current<NewUserGDPR>(); });
    Screenshot("consent");
    // Only Continue leads on: the frame has no close button.
    EXPECT_FALSE(Find("pane/close"));
    Click("terms");
    // Escape must leave the consent panel standing, or the assertion on it below fails.
    Hit(Key::Escape);
    EXPECT_THAT(openedAddresses, ElementsAre(HasSubstr("/terms")));
    const Ref<NewUserGDPR> consent = Current<NewUserGDPR>();
    ASSERT_TRUE(consent);
    bool standingWhenCalledBack = false;
    // The capture copies the old callback before the assignment replaces it, so the wrapper can
    // note whether the panel still stands and then carry on as before.
    consent->OnClose = [goOn = consent->OnClose, consent, &standingWhenCalledBack] {
        standingWhenCalledBack = consent && !consent->IsMarkedForDestruction();
        goOn();
    };
    // Nothing here presses Continue, so the panel is answered and its callback run within this
    // wait.
    WaitForVillage();
    EXPECT_TRUE(standingWhenCalledBack);
    EXPECT_FALSE(consent);
    EXPECT_TRUE(TakesInput());
    Screenshot("first_village");

    Quit();
    Launch();
    WaitForWorld(TileWorldMode::Canvas);
    const auto logins = gateway().Requests(ReqRepType::AllInOneLogin);
    // An assertion, not an expectation, because the lines below index both logins.
    ASSERT_THAT(logins, SizeIs(2));
    EXPECT_EQ(logins[0].reqAllInOneLogin->orvel, "");
    EXPECT_NE(logins[1].reqAllInOneLogin->orvel, "");
}

TEST_F(StartUp, AConsentThatWasNeverGivenIsAskedForAgain) {
    Launch();
    WaitFor([] { return Current<NewUserGDPR>(); });
    Quit();
    // The gateway already holds a player with some activity, so the second request for consent
    // does not come from the account being new.
    ASSERT_NE(gateway().SavedPlayer().profile->lastActiveTime, 0);
    Launch();
    WaitFor([] { return Current<NewUserGDPR>(); });
}

TEST_F(StartUp, ALostGatewayEndsInADialogThatLogsInAgain) {
    Start();
    gateway().SetAway(true);
    WaitForErrorDialog(300);
    Screenshot("error_disconnected");
    gateway().SetAway(false);
    ReloadIntoVillage();
    EXPECT_TRUE(TakesInput());
}

TEST_F(StartUp, ASilentGatewayEndsInTheSameDialog) {
    // Unlike a gateway that is away, a held one just never answers, so the game has to give up
    // waiting by itself.
    gateway().Hold();
    Launch();
    WaitForErrorDialog(300);
}

TEST_F(StartUp, ALoudContentDiffTurnsTheNextTransitionIntoARestart) {
    ContentDiff& diff = content.contentDiffs.emplace_back();
    // The change starts in 60 minutes, so Start still sees the old value; 61 minutes later it is
    // in force, well before its end at 48 hours.
    diff.startTime = (clock.Now() + 1h).ToUnixMs();
    diff.endTime = (clock.Now() + 48h).ToUnixMs();
    diff.group = "globalsettings";
    diff.key = "numberOfLoadingTips";
    diff.value = "2";
    Start();
    clock.Advance(61min);
    game().StartVisitSelf();
    WaitForErrorDialog(420);
    ReloadIntoVillage();
    EXPECT_EQ(config().globalSettings().numberOfLoadingTips, 2);
}

TEST_F(StartUp, IdlingEndsInADialogButALongPauseJustLogsInAgain) {
    // One second past the configured limit, used for both the idle spell and the pause.
    const auto pastTheLimit = TimeSpan::FromSeconds(content.globalSettings->userInactivityReloadSecs + 1);
    Start();
    idling = true;
    Advance(pastTheLimit);
    WaitForErrorDialog(299);
    ReloadIntoVillage();

    Stage::Get().SetApplicationPaused(true);
    clock.Advance(pastTheLimit);
    Stage::Get().SetApplicationPaused(false);
    // The old village must go first, or the next wait could be met by the one still standing.
    WaitFor([] { return !WorldView::current(); });
    WaitForVillage();
    // One sync each for the start, the reload from the dialog and the return from the pause.
    EXPECT_THAT(gateway().Requests(ReqRepType::SyncProfile), SizeIs(3));
}

TEST_F(StartUp, MaintenanceAndARaidInProgressHaveDialogsOfTheirOwn) {
    gateway().OnHeader([](ServerClientMessageHeader& header) { header.status = GatewayStatus::GW_UNDER_MAINTENANCE; });
    Launch();
    WaitForText("closed for maintenance");
    Screenshot("error_maintenance");

    // An empty hook takes the maintenance status away, so the next try gets as far as the profile
    // sync, which now fails.
    gateway().OnHeader({});
    gateway().On(ReqRepType::SyncProfile, [](sandbox::Realm&, const BaseReq&, BaseResp& response) {
        response.status = ReqRepStatus::ERROR;
        // Milliseconds: 65000 is 65 seconds, shown as 1m 5s.
        response.respSyncProfile.Ensure().waitingTime = 65000;
    });
    ClickKey("ReturnToGame");
    WaitForText("1m 5s");
    Screenshot("error_under_attack");

    gateway().RestoreAnswers();
    ReloadIntoVillage();
}

TEST_F(StartUp, AnOptionalUpgradeCanWaitAndAForcedOneCannot) {
    AnnounceVersion(/*forced=*/false);
    Launch();
    WaitForText("Version 9.9");
    Screenshot("upgrade_optional");
    Click("later");
    WaitForVillage();

    // Announced while the village is running, with no relaunch: the prompt must come from an
    // answer received during play.
    AnnounceVersion(/*forced=*/true);
    WaitForText("Version 9.9");
    EXPECT_FALSE(Find("later"));
    Click("ok");
    EXPECT_THAT(openedAddresses, ElementsAre("https://store.example/bramble"));
    EXPECT_TRUE(Device::Get().quitRequested);
}

TEST_F(StartUp, ABrokenManifestIsReportedAndCanBeTriedAgain) {
    AllowError(static_cast<ErrorCode>(11003));
    // Recording the error is what makes the hub, earlier than the start-up would have.
    AllowError(ErrorCode::BOOTSTRAP_ERROR);
    // Set before Launch, which runs it, so the bad manifest address is there when the game reads
    // its configuration.
    onLaunch = [] {
        Resources::Provide("envconfig.local", ".json", R"({"assetBundle": "https://gone.example/list"})");
    };
    Launch();
    WaitForErrorDialog(11003);
    EXPECT_TRUE(Shows(Lang::GetString("BugReport")));
    EXPECT_THAT(gateway().Requests(), IsEmpty());
    // The address is still bad, so the same dialog coming back shows that the button really tried
    // again.
    ClickKey("ReturnToGame");
    WaitForErrorDialog(11003);
}

TEST_F(StartUp, ACrashOfTheLastRunIsMentionedOnceTheVillageHasBeenSeen) {
    AllowError(ErrorCode::UNHANDLED_EXCEPTION);
    Files::Write(Files::DataFolder() / "crash.txt", "It fell over");
    Start();
    // The notice must not be there on arrival, only within the next six seconds; the restart below
    // waits as long to show that it stays away.
    EXPECT_FALSE(Shows("ended unexpectedly"));
    WaitForText("ended unexpectedly", 6);
    Click("cancel");
    Restart();
    Run(6);
    EXPECT_FALSE(Shows("ended unexpectedly"));
}

TEST_F(StartUp, TheScreenIsToldToTurnOnlyBetweenItsLandscapesAndSaysHowItWasFirst) {
    Start();
    // The game installs its own sinks as it starts, so the lines may have gone to its console instead.
    std::vector<std::vector<std::string>> logs{log->Texts(), {}};
    for (const ConsoleLog& line : DvLogger::instance().Logs()) logs.back().push_back(line.message);
    // Gives the line just before the first "Fixing auto-rotation.", or an empty string if that
    // line is missing or comes first, where stepping back would leave the list.
    const auto said = [](const std::vector<std::string>& lines) {
        const auto fixing = std::ranges::find(lines, "Fixing auto-rotation.");
        return fixing == lines.end() || fixing == lines.begin() ? std::string() : *(fixing - 1);
    };
    const std::string before = said(logs[0]).empty() ? said(logs[1]) : said(logs[0]);
    EXPECT_EQ(before,
              "Auto-rotation: portrait false, portrait upside down false, landscape left false, "
              "landscape right false; orientation LandscapeLeft");

    const ScreenRotation& rotation = ScreenRotation::Current();
    EXPECT_TRUE(rotation.toLandscapeLeft && rotation.toLandscapeRight);
    EXPECT_FALSE(rotation.toPortrait || rotation.toPortraitUpsideDown);
    EXPECT_EQ(rotation.orientation, ScreenOrientation::AutoRotation);
}

TEST_F(StartUp, TheBackKeyOffersToQuitAndQuittingSaves) {
    state.profileData->settings->energySaving = true;
    Start();
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    Hit(Key::Escape);
    Screenshot("quit");
    Click("no");
    EXPECT_FALSE(ConfirmQuitGamePanel::Exists());

    // Added after the start, so it can only survive the restart if quitting saved it.
    profile().AddResource(ResourceTypes::Premium, 7);
    const int berries = profile().GetResource(ResourceTypes::Premium);
    Hit(Key::Escape);
    Click("yes");
    WaitForText("See you soon");
    WaitFor([] { return Device::Get().quitRequested; });
    Restart();
    EXPECT_EQ(profile().GetResource(ResourceTypes::Premium), berries);
}

TEST_F(StartUp, ASecondTransitionCancelsTheFirstAndKeepsItsCover) {
    Start();
    std::vector<std::string> arrivals;
    game().GotoHomeWorld(TransitionType::Bamboo, [&] { arrivals.push_back("first"); });
    Run(0.25f);
    EXPECT_FALSE(TakesInput());
    StageDriver::Screenshot("cover_closing");
    game().GotoHomeWorld(TransitionType::Bamboo, [&] { arrivals.push_back("second"); });
    EXPECT_THAT(FindAll("DoorTransition"), SizeIs(1));
    // Once the cover has closed, the second transition goes on to the village; only its callback
    // may run, since the first was cancelled.
    WaitFor([] { return !AppInitializer::Transitions().IsPlaying(); });
    StageDriver::Screenshot("cover_closed");
    WaitForVillage();
    EXPECT_THAT(arrivals, ElementsAre("second"));
    EXPECT_TRUE(TakesInput());
}

TEST_F(StartUp, ARouteThatLacksItsViewIsAbandonedWithInputOn) {
    Start();
    for (const SceneDestination route : {SceneDestination::MapToTileWorld, SceneDestination::None}) {
        // Arriving at all is the failure here: within two frames the route must be dropped and
        // input given back.
        SceneTranistion::StartTransition(route, [] { ADD_FAILURE() << "arrived"; });
        Frames(2);
        EXPECT_FALSE(SceneTranistion::IsInProgess());
        EXPECT_TRUE(TakesInput());
    }
}

}  // namespace
}  // namespace bramble
