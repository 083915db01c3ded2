/*
 * Sets up what the whole process shares on one node that survives scene loads, and drives the
 * GameManager from that node's frame step. The initialize call finds or makes the node and
 * remembers its component in an app-wide reference, so later calls return the same one. Creation
 * installs the loggers and opens the analytics and log sessions; a pause closes both and a resume
 * opens them again. A crash log from an earlier run is reported at creation, but the player is
 * asked about it only after a world has been active for some seconds.
 */
#include "app/screens/AppInitializer.h"

#include <fmt/format.h>

#include "app/GameManager.h"
#include "app/InactivityDetectionComponent.h"
#include "app/screens/ConfirmQuitGamePanel.h"
#include "app/screens/TransitionManager.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "foundation/RoutineHelperManager.h"
#include "foundation/Time.h"
#include "platform/input/Input.h"
#include "platform/system/Device.h"
#include "platform/system/Preferences.h"
#include "platform/system/Screen.h"
#include "proto/state/Profile.pb.h"
#include "services/device/BrambleDevice.h"
#include "services/device/DeviceBridge.h"
#include "services/notifications/Notifications.h"
#include "services/notifications/RemoteNotificationsComponent.h"
#include "telemetry/Analytics.h"
#include "telemetry/crashes/UnhandledExceptionLogger.h"
#include "telemetry/logs/DvConsoleLogger.h"
#include "telemetry/logs/LogstashLoggers.h"
#include "telemetry/screens/FpsRecorder.h"
#include "telemetry/support/SupportReport.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr char kChannel[] = "Initilizer";
constexpr char kNodeName[] = "AppInitializer";
constexpr int kFrameRate = 60;
constexpr int kEnergySavingFrameRate = 30;
// Time for the player to see that the village is all there before being asked about the crash.
constexpr float kCrashDialogDelay = 5;

Ref<AppInitializer>& Instance() { return AppWide<Ref<AppInitializer>>::Get(); }

void StartSessions() {
    Analytics::StartSession();
    Logger::StartSession();
}

void EndSessions() {
    Analytics::EndSession();
    Logger::EndSession();
}

// Declining sends nothing at all. A debug user's consent sends a CONN support report, anyone
// else's a Logstash report.
void OnCrashDialogClosed(bool sendReport) {
    if (!sendReport) return;
    if (GameManager::instance().IsDebugUser()) {
        SupportReport::SendReport(SupportReport::CONN);
    } else {
        SupportReport::SendLogstashReport();
    }
}

void OnBackKey() {
    if (GameManager::gameConfig()->FeatureEnabled(FeatureFlags::AndroidBackButtonLogic)) {
        RootUI::AndroidBackButtonClicked();
    } else {
        ConfirmQuitGamePanel::CreateAndAddToRoot();
    }
}

}  // namespace

BRAMBLE_COMPONENT(AppInitializer);

void AppInitializer::Describe(ComponentType<AppInitializer>& type) {
    type.Handler("ReceivedLocalNotification", &AppInitializer::ReceivedLocalNotification);
}

AppInitializer::AppInitializer() = default;
AppInitializer::~AppInitializer() = default;

AppInitializer& AppInitializer::initialize() {
    if (Instance()) return *Instance();
    // A root node of this name may already stand in the scene, and adopting it avoids making a
    // second one.
    Node* existing = Node::Find(std::string("/") + kNodeName);
    Logger::Debug(existing ? "App Initialize - already exists, re-using." : "App Initialize");
    // GetOrAdd covers both cases: a found node may already carry the component, while a new node
    // never does.
    Instance() = (existing ? *existing : Node::Create(kNodeName)).GetOrAdd<AppInitializer>();
    return *Instance();
}

// The class is written with its namespace because inside AppInitializer the bare name means this
// method. GetOrAdd lets callers ask at any time and still get the one component on this node.
TransitionManager& AppInitializer::TransitionManager() const { return node().GetOrAdd<bramble::TransitionManager>(); }

void AppInitializer::ApplySettings(const ProfileSettingsTO* settings) {
    // Null settings give the full 60 frames a second; only a profile with energySaving set brings
    // the rate down to 30.
    Time::SetTargetFrameRate(settings && settings->energySaving ? kEnergySavingFrameRate : kFrameRate);
}

void AppInitializer::ReceivedLocalNotification() { Notifications::FlushOpenedNotifications(); }

void AppInitializer::WhenCreated() {
    Logger::DebugCh("Initializer", "Initialising the application");
    // No profile is at hand yet, so null picks the default rate until AppPresenter passes real
    // settings.
    ApplySettings(nullptr);
    // The sinks go in before the sessions start and before the previous run is reported, so that
    // those records reach them.
    Logger::Init({std::make_shared<DvConsoleLogger>(), std::make_shared<LogstashLoggerNew>()});
    Logger::DebugCh(kChannel, "Initialising the application");
    StartSessions();

    node().Add<FpsRecorder>();
    watchdog = std::make_unique<InactivityDetectionComponent>();
    node().GetOrAdd<bramble::TransitionManager>();
    ReportPreviousRun();

    BrambleDevice::UpdateDeviceDetails();
    // Without this the next scene load would remove the node, and the frame step that updates the
    // GameManager would stop.
    node().survivesSceneLoads = true;
    Lang::Init();
}

void AppInitializer::WhenDestroyed() { RoutineHelperManager::Destroy(); }

void AppInitializer::ReportPreviousRun() {
    const UnhandledExceptionLogger& crashes = UnhandledExceptionLogger::Get();
    // Only queues the question. ConsiderShowingCrashDialog puts it to the player later, from the
    // frame step.
    queueErrorDialog = crashes.HasLog();
    if (queueErrorDialog) {
        Logger::Warn("Previously Unhandled Exception:");
        Logger::Error(ErrorCode::UNHANDLED_EXCEPTION, crashes.GetLog(), ErrorCode::UNHANDLED_EXCEPTION);
        // Returning here means that a start after a crash is tracked as OpenPreviousCrash instead
        // of Open, and sends neither the device nor the platform event.
        return Analytics::TrackEvent("OpenPreviousCrash");
    }
    Logger::Info("No previously unhandled exception.");
    Analytics::TrackEvent("Open");
    if (const std::string& model = Device::Get().info.model; !model.empty())
        Analytics::TrackEvent("user_device", {{"model", model}});
    Analytics::TrackEvent("user_platform_android");
}

void AppInitializer::Start() {
    if (Instance() && Instance() != this) {
        Logger::Error(ErrorCode::ASSET_ERROR,
                      "Seems like we have multiple AppInitializer game objects. Please delete from scene.");
    }
    ScreenRotation& rotation = ScreenRotation::Current();
    // Logged before the values are overwritten below, so the log keeps the settings the app
    // started with.
    Logger::Log(
        fmt::format("Auto-rotation: portrait {}, portrait upside down {}, landscape left {}, landscape right "
                    "{}; orientation {}",
                    rotation.toPortrait, rotation.toPortraitUpsideDown, rotation.toLandscapeLeft,
                    rotation.toLandscapeRight, EnumName(rotation.orientation)));
    Logger::Log("Fixing auto-rotation.");
    rotation.toLandscapeLeft = true;
    rotation.toLandscapeRight = true;
    rotation.toPortrait = false;
    rotation.toPortraitUpsideDown = false;
    // With both portrait directions switched off above, auto-rotation can only turn between the
    // two landscape sides.
    rotation.orientation = ScreenOrientation::AutoRotation;
}

void AppInitializer::FrameStep() {
    // The GameManager is updated first, so the crash check after it sees the active world as this
    // frame leaves it.
    GameManager::instance().Update();
    ConsiderShowingCrashDialog();
    if (Input::BackPressed()) OnBackKey();
    RemoteNotificationsComponent::RegisterForPush();
}

void AppInitializer::ConsiderShowingCrashDialog() {
    // Returning before the sum below means that only time with an active world counts. If the
    // world goes away the wait stands still, and it goes on from there with the next one.
    if (!queueErrorDialog || !GameManager::activeWorld()) return;
    errorLogWait += Time::Delta();
    // At 60 frames a second each frame adds about 0.017, so the dialog comes after roughly 300
    // frames.
    if (errorLogWait <= kCrashDialogDelay) return;
    // Cleared before the dialog opens, so the question is put once per run and not again on the
    // next frame.
    queueErrorDialog = false;
    BasicDialog::Show(Lang::GetString("ErrorWhenPreviouslyRunDialogText"), Lang::GetString("DialogOKButton"),
                      Lang::GetString("DialogCancelButton"), &OnCrashDialogClosed);
}

void AppInitializer::WhenApplicationFocused(bool focused) {
    // Android can bring the system bars back while another window has the focus, so immersive mode
    // is switched on again whenever the focus returns.
    if (focused) AndroidImmersive::EnableImmersive();
}

void AppInitializer::WhenApplicationPaused(bool paused) {
    Logger::DebugCh(kChannel, paused ? "PAUSED PAUSED PAUSED" : "NOT PAUSED");
    // A pause ends the sessions and does nothing else. Coming back opens new ones and clears the
    // notifications, which the player no longer needs once in the game.
    if (paused) return EndSessions();
    StartSessions();
    RemoteNotificationsComponent::ClearNotifications();
}

// The last records have left with the pause that comes first.
void AppInitializer::WhenApplicationQuits() {
    Logger::DebugCh(kChannel, "Quit");
    Preferences::Save();
    EndSessions();
    // A game on mocked comms leaves the connection alone. LoginSequence clears that flag before it
    // logs in.
    if (!GameManager::instance().mockedComms) GameManager::instance().CloseConnection();
}

}  // namespace bramble
