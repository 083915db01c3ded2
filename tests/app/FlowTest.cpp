/*
 * Checks the parts of the app that decide where the player is and when a session ends: navigation
 * contexts, the start of services, error dialogs and the inactivity watchdog. Navigation and
 * services are tested on their own, while the dialogs and the watchdog run in a started game with
 * a settable clock. Their results are read from the dialogs and scene transitions that the
 * fixture's screen records.
 */
#include "app/BrambleErrorHandling.h"
#include "app/GameServiceManager.h"
#include "app/InactivityDetectionComponent.h"
#include "app/Navigation.h"
#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

TEST(Navigation, RemembersThePrimaryContextAndStaysPutInEditMode) {
    Navigation navigation;
    int changes = 0;
    navigation.OnContextChanged.AddUnowned([&] { ++changes; });

    navigation.SetContext(StateContext::selected, "castle");
    navigation.SetContext(StateContext::info);
    // Repeating the same context and value raises no event, so four calls make three changes.
    navigation.SetContext(StateContext::info);
    navigation.SetContext(StateContext::info, "");
    EXPECT_EQ(changes, 3) << "An empty value is not an absent one";
    // Goes back past info to selected and brings its value along.
    navigation.PopToPrimaryContext();
    EXPECT_EQ(navigation.Context, StateContext::selected);
    EXPECT_EQ(navigation.ContextValue, "castle");

    navigation.SetContext(StateContext::editmode);
    // Refused while editing, whereas canvas below is accepted and becomes the primary context.
    navigation.SetContext(StateContext::selected);
    EXPECT_EQ(navigation.Context, StateContext::editmode);
    navigation.SetContext(StateContext::canvas);
    EXPECT_EQ(navigation.PrimaryContext, StateContext::canvas);
}

// The letter makes every instance a type of its own, by which the manager tells services apart.
// The first pass writes it in lower case and the second in upper case, so the trace shows the
// order of the calls.
template <char Name>
struct Service : IGameService {
    explicit Service(std::string& trace) : trace(trace) {}
    void Initialize() override { trace += Name; }
    void PostInitialize() override { trace += static_cast<char>(std::toupper(Name)); }
    std::string& trace;
};

TEST(GameServices, AreInitialisedInTwoPassesAndLatecomersAtOnce) {
    std::string trace;
    const auto first = std::make_shared<Service<'b'>>(trace);
    GameServiceManager::RegisterService(first);
    GameServiceManager::RegisterService(std::make_shared<Service<'a'>>(trace));
    // A second service of a registered type is turned down and leaves nothing in the trace.
    EXPECT_FALSE(GameServiceManager::RegisterService(std::make_shared<Service<'b'>>(trace)));
    GameServiceManager::InitializeServices();
    GameServiceManager::RegisterService(std::make_shared<Service<'c'>>(trace));
    // Both first passes run before either second one, giving "ba" and then "BA". The late service
    // goes through both at once, giving "cC".
    EXPECT_EQ(trace, "baBAcC");
    EXPECT_EQ(GameServiceManager::GetService<Service<'b'>>(), first.get());

    GameServiceManager::Destroy();
    // The local pointer still holds the service, so the null shows that the manager has let go of
    // it, not that the object has died.
    EXPECT_EQ(GameServiceManager::GetService<Service<'b'>>(), nullptr);
}

using ErrorDialogs = GameFixture;

TEST_F(ErrorDialogs, AMajorErrorOffersAReportAndEitherButtonLogsInAgain) {
    content.AddText("ErrorCode300", "Connection lost");
    content.AddText("ReturnToGame", "Reload");
    Start();
    for (const bool sendReport : {true, false}) {
        game().RestartDueToError("test", true, ErrorCode::DISCONNECT);
        screen.transitions.clear();
        EXPECT_TRUE(BrambleErrorHandling::CheckAndShowLastError());
        // Showing the error uses it up, so a second check finds nothing.
        EXPECT_FALSE(BrambleErrorHandling::CheckAndShowLastError());
        EXPECT_EQ(screen.dialogs.at(0).message, "Connection lost");
        EXPECT_EQ(screen.dialogs.at(0).cancelText, "Reload");
        screen.CloseDialog(sendReport);
        // Stays at 1 in the second round, because only the first closes the dialog with true.
        EXPECT_EQ(screen.supportReports, 1);
        EXPECT_EQ(screen.transitions, std::vector{SceneDestination::Login});
    }
}

TEST_F(ErrorDialogs, AFailedLoginShowsTheStoredErrorBeforeItsOwn) {
    content.AddText("UpgradeGameBody", "Back soon");
    content.AddText("UnableToConnect", "No answer");
    InstallContent();
    GameManager::SetLastError(ErrorCode::SERVER_MAINTENANCE_MODE, true);
    // The first call shows the stored maintenance error and uses it up, which leaves the second
    // with the general text.
    BrambleErrorHandling::ShowLoginFailure(nullptr);
    BrambleErrorHandling::ShowLoginFailure(nullptr);

    EXPECT_EQ(screen.dialogs.at(0).viewAsset, "UI/UnderMaintenanceDialog");
    EXPECT_EQ(screen.dialogs.at(0).message, "Back soon");
    EXPECT_TRUE(screen.dialogs.at(0).cancelText.empty());
    EXPECT_EQ(screen.dialogs.at(1).message, "No answer");
}

class Watchdog : public GameFixture {
protected:
    Watchdog() {
        content.Settings().botDetectMinutes = 10;
        content.AddText("InactiveWantToContinueYes", "yes");
        Start();
        // Built only after Start, when the settings above are installed; the optional makes that
        // delay possible.
        watchdog.emplace();
    }

    // Touches once a second, so the player is never idle for long while the time in one place
    // still grows.
    void PlayFor(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            watchdog->OnActivity();
            RunFrames(1, 1.0);
        }
    }

    // Moves the clock with no frame in between, as when the app is in the background. A negative
    // span sets it back.
    void AwayFor(TimeSpan span) {
        FrameScheduler::OnApplicationPause().Raise(true);
        clock.Set(clock.Now() + span);
        FrameScheduler::OnApplicationPause().Raise(false);
    }

    std::optional<InactivityDetectionComponent> watchdog;
};

TEST_F(Watchdog, AMinuteWithoutATouchLogsThePlayerOutOnce) {
    PlayFor(100);
    RunFrames(59, 1.0);
    EXPECT_TRUE(screen.transitions.empty());
    // Runs far past the limit, so that a second logout would show up.
    RunFrames(100, 1.0);
    EXPECT_EQ(screen.transitions, std::vector{SceneDestination::Login});
    EXPECT_EQ(RestartCode(), 299);
}

TEST_F(Watchdog, ALongPauseOrAClockSetBackReloadsWithoutADialog) {
    AwayFor(30s);
    EXPECT_TRUE(screen.transitions.empty());
    AwayFor(61s);
    // A clock that went backwards reloads just like the 61 seconds before it, hence two
    // transitions.
    AwayFor(-1s);
    EXPECT_EQ(screen.transitions, (std::vector{SceneDestination::Login, SceneDestination::Login}));
    EXPECT_EQ(RestartCode(), 0);
}

TEST_F(Watchdog, StayingInOnePlaceBringsAPromptWhoseButtonsChangePlaces) {
    PlayFor(500);
    // The two stretches add up to 1000 seconds, over the limit of 600, but the change of place
    // starts the count again.
    game().GotoHomeWorld();
    PlayFor(500);
    EXPECT_TRUE(screen.dialogs.empty());

    std::set<bool> okMeantYes;
    for (int round = 0; round < 12; ++round) {
        PlayFor(610);
        ASSERT_EQ(screen.dialogs.size(), 1u);
        // The set remembers which button carried the yes. Both arrangements have to turn up within
        // the twelve rounds.
        const bool okIsYes = *okMeantYes.insert(screen.dialogs[0].okText == "yes").first;
        const bool goOn = round < 11;
        // Presses yes in the first eleven rounds and no in the last, whichever button each is on.
        // With yes on the cancel button, going on means closing with false.
        screen.CloseDialog(okIsYes == goOn);
        EXPECT_EQ(RestartCode(), goOn ? 0 : 299);
    }
    EXPECT_EQ(okMeantYes.size(), 2u);
}

TEST_F(Watchdog, IdleActionsRepeatUntilATouchAndMayRemoveEachOther) {
    int shakes = 0;
    bool allowed = false;
    watchdog->AddInactivityAction("stop", 32, [this] { watchdog->RemoveInactivityAction("shake"); });
    watchdog->AddInactivityAction(
        "shake", 8, [&] { ++shakes; }, [&] { return std::exchange(allowed, true); });
    PlayFor(20);
    RunFrames(15, 1.0);
    EXPECT_EQ(shakes, 0) << "The first turn was skipped";
    RunFrames(30, 1.0);
    // The turns at 16 and 24 idle seconds count, and at 32 the other action removes this one. The
    // 45 seconds in all stay under the minute that would log the player out.
    EXPECT_EQ(shakes, 2);
}

}  // namespace
}  // namespace bramble
