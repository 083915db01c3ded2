/*
 * Takes the start scene from launch to a login attempt. The main sequence downloads the expansion
 * file if one is configured, loads the start-up bundles, and ends by showing the last error,
 * demanding an upgrade or logging in. Failures in the earlier stages are not thrown onwards but
 * asked about through CheckLastError, since a failed stage has already requested a new start
 * scene. The flags in StartUps outlive the scene, so the next one neither repeats a finished
 * download nor forgets that the splash was seen.
 */
#include "app/screens/LoginSequence.h"

#include "app/BrambleErrorHandling.h"
#include "app/ExpansionFile.h"
#include "app/GameManager.h"
#include "app/Navigation.h"
#include "app/screens/AppInitializer.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/TransitionManager.h"
#include "config/EnvConfig.h"
#include "foundation/Console.h"
#include "foundation/Constants.h"
#include "foundation/Digest.h"
#include "foundation/Logger.h"
#include "net/Gateway.pb.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "platform/system/Files.h"
#include "platform/system/Preferences.h"
#include "platform/system/Scenes.h"
#include "platform/system/Web.h"
#include "profile/login/LoginProcessAllInOne.h"
#include "profile/login/UniqueDevice.h"
#include "proto/content/Triggers.pb.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/screens/SoundEngine.h"
#include "telemetry/AnalyticsTimer.h"
#include "telemetry/logs/EngineLogger.h"
#include "telemetry/support/SupportReport.h"
#include "ui/root/RootUI.h"

namespace bramble {
namespace {

constexpr int kNormalLoginMode = 0;
constexpr int kDeveloperLoginMode = 1;

// What outlives the scene.
struct StartUps {
    bool obbDone = false;
    bool seenSplash = false;
};

StartUps& SoFar() { return AppWide<StartUps>::Get(); }

std::string Token() { return UniqueDevice::GetOrvel().value_or(""); }

std::string TokenDigest() { return Digest::ToHex(Digest::Sha256(Token())); }

void SaveObb(const WebRequest& download, const std::filesystem::path& path) {
    // A failed or empty download is only logged. Both returns leave obbDone unset, so the download
    // still counts as due.
    if (!download.error.empty()) return Console::Log("www load obb error: " + download.error);
    if (download.bytes.empty()) return Console::Log("load obb: Bytes were null");
    try {
        Files::Write(path, download.bytes);
        // Set only after the write has succeeded. A write that throws skips this and asks for a
        // restart instead.
        SoFar().obbDone = true;
    } catch (const std::system_error& error) {
        GameManager::instance().RestartDueToError(error.what(), true, ErrorCode::OBB_ERROR);
    }
}

std::shared_ptr<WebRequest> RequestObb(const std::string& address) {
    try {
        return Web::Get().Send({.url = address});
    } catch (const std::exception& error) {
        GameManager::instance().RestartDueToError(error.what(), true, ErrorCode::OBB_ERROR);
        // The restart has been asked for by now, and null tells LoadObb to skip the waiting and
        // saving.
        return nullptr;
    }
}

}  // namespace

BRAMBLE_COMPONENT(LoginSequence);

void LoginSequence::Describe(ComponentType<LoginSequence>& type) {
    type.Handler("OnTryAgainClicked", &LoginSequence::OnTryAgainClicked);
}

void LoginSequence::Start() {
    // Stays set through the download and the bundle loading; FinishMainSequence clears it just
    // before it takes the GameManager.
    GameManager::dontInstantiate() = true;
    // Sinks that AppInitializer has installed are kept. The engine's logger steps in only when
    // there are none.
    if (Logger::CurrentSinks().empty()) Logger::Init({std::make_shared<EngineLogger>()});
    StartRoutine(MainSequence());
}

Routine LoginSequence::MainSequence() {
    // With an error to show, a download that failed would only fail again before the player has read why. One that
    // fails now has asked for a new start scene.
    if (!SoFar().obbDone && !BrambleErrorHandling::CheckLastError()) {
        Logger::DebugCh(LogChannels::AssetBundle_HiResolution,
                        "Starting OBB download start up check. If it works you may not see an end.");
        co_await LoadObb();
        Logger::DebugCh(LogChannels::AssetBundle_HiResolution, "Finished OBB download start up check.");
        // LoadObb returns no result, so the last error is the only sign of failure here. A skipped
        // download leaves none, and the sequence goes on.
        if (BrambleErrorHandling::CheckLastError()) co_return;
    }
    // With an error waiting, the bundles are skipped and FinishMainSequence shows it at once.
    if (!BrambleErrorHandling::CheckLastError()) {
        // The GameManager's routine helper runs the loading, and this sequence only waits on the
        // handle.
        const RoutineHandle bundles = GameManager::GetRoutineHelper().StartRoutine(LoadStartupAssetBundles());
        co_await bundles;
        // A failure has asked for a new start scene, and that one shows the error.
        if (BrambleErrorHandling::CheckLastError()) co_return;
    }
    FinishMainSequence();
}

Routine LoginSequence::LoadObb() {
    const std::string address = EnvConfig::CreateFromFile().obbPath;
    // This return and the next one are no failures: the game goes on without an expansion file,
    // and obbDone stays unset.
    if (address.empty()) co_return Console::Log("Skipped OBB loading because no OBB path was provided.");
    const auto path = ExpansionFile::Get().SavePath();
    if (!path) co_return Console::Log("Skipped OBB loading because this device has no expansion files.");

    LoadingPanel::Show("Downloading Game Data", {}, true);
    if (const auto download = RequestObb(address)) {
        while (!download->isDone) {
            LoadingPanel::SetProgress(download->progress);
            // Five looks a second match the 0.2 seconds that the bar takes to reach a new value,
            // so it moves without long stops.
            co_await WaitSeconds(0.2);
        }
        SaveObb(*download, *path);
        // The file could not be written and a new start has been requested, so the application
        // must not be restarted on top of that.
        if (BrambleErrorHandling::CheckLastError()) co_return;
        LoadingPanel::Show("Starting", {}, true);
        co_await WaitSeconds(1);
        RestartGameAfterOBBDownload();
        co_await WaitSeconds(1);
        // Reached only if the application is still running a second after the restart was
        // requested. Loading the scene again then carries on within this process.
        Scenes::Get().Load("Login");
    }
    // Either way the scene is about to be replaced, and this sequence with it.
    co_await NextFrame();
}

void LoginSequence::RestartGameAfterOBBDownload() {
    // A failed restart is only logged, because LoadObb goes on to load the login scene anyway.
    if (ExpansionFile::Get().RestartApplication()) return;
    Console::Error(
        "Exception occurred while attempting to start ObbDownloaderGameRestarterActivity - is the AndroidManifest.xml "
        "incorrect?");
}

Routine LoginSequence::LoadStartupAssetBundles() {
    Logger::DebugCh(LogChannels::Login, "Starting asset bundle start up check.");
    co_await AssetBundleManager::Instance().LoadAssetBundlesForStartUpRoutine();
    Logger::DebugCh(LogChannels::Login, "Finished asset bundle start up check.");
}

void LoginSequence::FinishMainSequence() {
    Logger::InfoCh(LogChannels::Login, "FinishMainSequence");
    AnalyticsTimer::Start("init");
    RootUI::EnableUIInteraction();
    // Start set this flag, and it has to be cleared before the instance is taken on the next line.
    GameManager::dontInstantiate() = false;
    GameManager& game = GameManager::instance();
    game.mockedComms = false;
    AppInitializer::Transitions().TransitionOut();
    game.navigation->SetContext(StateContext::unknown);

    // An error comes before the version check and the login, so neither is tried until the player
    // has seen it.
    if (BrambleErrorHandling::CheckAndShowLastError()) {
        LoadingPanel::Hide();
    } else if (CheckVersionForceUpgrade()) {
        // The panel would stand in front of the upgrade dialog. On the login path it stays up, as
        // there is still something to wait for.
        LoadingPanel::Hide();
        LoginProcessBase::ShowForceUpgrade();
    } else {
        LoginAllInOne();
    }
    AnalyticsTimer::End("init");
}

bool LoginSequence::CheckVersionForceUpgrade() {
    const auto remote = GameManager::instance().remoteVersionInfo();
    // Without version information from the server nobody is forced to upgrade.
    return remote && remote->forcedUpgrade;
}

void LoginSequence::LoginAllInOne() {
    // Made on the first attempt and kept, so a second attempt and shouldShowTutorialPrompt work
    // with the same strategies.
    if (strategies.empty()) strategies = LoginStrategy::CreateEnabled();
    const auto process = std::make_shared<LoginProcessAllInOne>(strategies);
    // Both callbacks are static, so they hold no pointer to this component and can still run after
    // its scene has gone.
    process->onLoginSuccess = &OnLoginSuccess;
    process->onLoginFailure = &onFailure;
    process->StartLogin();
}

void LoginSequence::OnLoginSuccess() {
    // Done only on success, so a device on which no login has worked still counts as fresh. The
    // save in the next call writes these values out too.
    SetAsNonFreshDevice();
    MarkLoadingSequenceDone();
}

void LoginSequence::onFailure(const BaseResp* response) {
    GameManager::instance().CloseConnection();
    BrambleErrorHandling::ShowLoginFailure(response);
    // A failure that has been shown to the player ends the sequence properly, so it must not stay
    // counted as one cut short.
    MarkLoadingSequenceDone();
}

void LoginSequence::SetAsNonFreshDevice() {
    Preferences::SetString(Constants::PREF_STORED_DEVICE_ID, UniqueDevice::Id());
    Preferences::SetString(Constants::PREF_STORED_DEVICE_ID_NEW, TokenDigest());
}

bool LoginSequence::IsFreshDevice() {
    // A matching device id settles it. The token is compared only when the id is missing or has
    // changed.
    if (Preferences::GetString(Constants::PREF_STORED_DEVICE_ID) == UniqueDevice::Id()) return false;
    // Earlier versions stored the token itself.
    const std::string mark = Preferences::GetString(Constants::PREF_STORED_DEVICE_ID_NEW);
    // Fresh means that nothing is stored, or that the mark fits neither the digest nor the plain
    // token. Without the second comparison, a device marked by an earlier version would look new.
    return mark.empty() || (mark != TokenDigest() && mark != Token());
}

void LoginSequence::MarkLoadingSequenceDone() {
    Logger::InfoCh(LogChannels::Login, "Marking loading sequence done");
    Preferences::SetInt(LOADING_SEQUENCE_IN_PROGRESS_PREF, 0);
    Preferences::Save();
}

Routine LoginSequence::RecoverLoadingSequenceCrash() {
    Logger::InfoCh(LogChannels::Login, "Marking loading sequence started");
    // A counter, not a flag: MarkLoadingSequenceDone sets it back to 0, so whatever it holds
    // beforehand is the number of starts that never finished. After two such starts it reads 2,
    // and this one makes it 3.
    Preferences::SetInt(LOADING_SEQUENCE_IN_PROGRESS_PREF, Preferences::GetInt(LOADING_SEQUENCE_IN_PROGRESS_PREF) + 1);
    // Saved at once, because a crash during loading could otherwise lose the new count.
    Preferences::Save();
    Logger::InfoCh(LogChannels::Login, "Finished RecoverLoadingSequenceCrash");
    co_await NextFrame();
}

void LoginSequence::SetNormalLoginMode() { Preferences::SetInt(Constants::PREF_LOGIN_MODE, kNormalLoginMode); }

bool LoginSequence::ShouldUseDevLogin() {
    // Any stored value other than 1 means the normal login.
    return Preferences::GetInt(Constants::PREF_LOGIN_MODE) == kDeveloperLoginMode;
}

bool LoginSequence::CheckForObbOnStart() { return ExpansionFile::Get().IsInstalled(); }

bool LoginSequence::WillRequirePreloadForOBB() {
    // Tells whether a download is still due by the configuration alone. Whether the device takes
    // expansion files at all is checked only in LoadObb.
    return !SoFar().obbDone && !GameManager::safeEnvConfig()->obbPath.empty();
}

bool LoginSequence::SeenSplash() { return SoFar().seenSplash; }

Routine LoginSequence::WaitStartSequenceSplash() {
    // While a download is due the panel opens as a preloader, without a picture. The empty
    // description clears one left by an earlier Show.
    LoadingPanel& panel = LoadingPanel::Show({}, std::string(), WillRequirePreloadForOBB());
    LoadingPanel::SetProgress(0);
    // Noted before the wait, so a scene change during the animation does not play the splash a
    // second time.
    SoFar().seenSplash = true;
    splash = InstantiateUnder(panel.node(), "UI/SplashAnimation");
    SoundEngine::PlaySplashSound();
    co_await WaitSeconds(0.5);
    // The splash hangs under the panel, and if the panel went away during the half second the
    // splash went with it.
    if (splash) splash->Destroy();
}

bool LoginSequence::shouldShowTutorialPrompt() const {
    bool couldSignIn = false;
    for (const auto& strategy : strategies) {
        // Strategies without an interactive login have no say. One interactive strategy that is
        // signed in rules the prompt out; otherwise a single one is enough for it. With no
        // strategies at all the answer is false.
        if (!strategy->hasInteractiveLogin()) continue;
        if (strategy->isLoggedIn()) return false;
        couldSignIn = true;
    }
    return couldSignIn;
}

void LoginSequence::OnErrorReportDialogClosed(bool clickedOk) {
    if (clickedOk) SupportReport::SendReport(SupportReport::CONN);
    // Another attempt follows whether or not the player agreed to send the report.
    OnTryAgainClicked();
}

}  // namespace bramble
