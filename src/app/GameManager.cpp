/*
 * Creates the single hub object on demand and runs the player's session around it: start-up,
 * regular updates, pause, inactivity, errors and the return to the login. The hub sits in an
 * application-wide holder, next to an error record and a flag that can be used before it exists.
 * EnsureInit stores the object and then runs init, which sets up version and environment, then
 * content, then feeds and triggers. Errors, inactivity and forced upgrades meet in GotoLogin,
 * which stops the running work and closes the connection before it starts the login scene.
 */
#include "app/GameManager.h"

#include <mutex>
#include <optional>
#include <stdexcept>

#include "app/AppPresenter.h"
#include "app/Navigation.h"
#include "clans/ClanHandler.h"
#include "config/EnvConfig.h"
#include "config/GameConfig.h"
#include "config/GameConfigRepository.h"
#include "config/VersionInfo.h"
#include "contests/ContestHelper.h"
#include "contests/tournaments/ClanTournamentHelper.h"
#include "foundation/AppWide.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "foundation/Ref.h"
#include "foundation/RoutineHelperManager.h"
#include "net/AuditChangeManager.h"
#include "net/Gateway.pb.h"
#include "net/MessageHubs.h"
#include "net/RequestManager.h"
#include "platform/system/Device.h"
#include "platform/system/Sound.h"
#include "profile/UserProfile.h"
#include "proto/state/Profile.pb.h"
#include "social/chat/ChatItems.h"
#include "social/feed/FeedCollection.h"
#include "social/news/NewsFeedHandler.h"
#include "telemetry/Analytics.h"
#include "triggers/TriggersManager.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// What must be reachable before the hub exists.
struct Hub {
    // The hub reads as absent to the destructors of what it owns.
    ~Hub() { manager.reset(); }

    // reset() nulls this pointer before it deletes the object, so ExistingManager() already
    // returns null while the members of the manager are being destroyed.
    std::unique_ptr<GameManager> manager;
    bool dontInstantiate = false;
    std::optional<ErrorCodeDetails> lastErrorCode;
    bool lastErrorMajor = false;
};

Hub& TheHub() { return AppWide<Hub>::Get(); }

GameManager* ExistingManager() {
    const Hub* hub = AppWide<Hub>::Find();
    return hub ? hub->manager.get() : nullptr;
}

}  // namespace

// Guards the server's version info, which another thread may replace. The lock covers only the
// pointer: readers leave with their own share, and a published object is const and is replaced,
// not edited.
struct GameManager::RemoteVersion {
    std::mutex lock;
    std::shared_ptr<const VersionInfoTO> info;
};

// The hub pointer is still null while this runs, so nothing made here may ask for instance():
// EnsureInit would start making another manager. Work that needs the hub belongs in init.
GameManager::GameManager()
    : notificationsManager(std::make_unique<NotificationsManager>()),
      sysMsgManager(std::make_unique<SystemMessageManager>()),
      navigation(std::make_unique<Navigation>()),
      worldRepository(std::make_shared<WorldRepository>()),
      remoteVersion(std::make_unique<RemoteVersion>()) {}

GameManager::~GameManager() = default;

GameManager& GameManager::instance() {
    if (!HasInstance()) EnsureInit();
    return *ExistingManager();
}

bool GameManager::HasInstance() { return ExistingManager() != nullptr; }

// Does nothing once a manager exists, so a config passed then is ignored. The dontInstantiate flag
// only causes a log entry; the manager is made all the same.
void GameManager::EnsureInit(std::shared_ptr<GameConfig> config) {
    Hub& hub = TheHub();
    if (hub.manager) return;
    if (hub.dontInstantiate) {
        Logger::Error(ErrorCode::BOOTSTRAP_ERROR,
                      "Instantiating GameManager before dontInstantiate boolean is cleared");
    }
    // Stored first, because what `init` makes asks for the hub in turn.
    hub.manager = std::make_unique<GameManager>();
    Application::AtShutdown([] {
        if (GameManager* manager = ExistingManager()) manager->CloseConnection();
    });
    hub.manager->init(std::move(config));
}

bool& GameManager::dontInstantiate() { return TheHub().dontInstantiate; }

// Shares the hub's copy once InitVersion has stored one. Before that each call reads the file into
// a new object, so a change made to one result is not seen in the next.
std::shared_ptr<EnvConfig> GameManager::safeEnvConfig() {
    const GameManager* manager = ExistingManager();
    return manager && manager->envConfig ? manager->envConfig
                                         : std::make_shared<EnvConfig>(EnvConfig::CreateFromFile());
}

std::shared_ptr<const VersionInfo> GameManager::safeVersionInfo() {
    const GameManager* manager = ExistingManager();
    if (manager && manager->versionInfo) return manager->versionInfo;
    return std::make_shared<VersionInfo>(LoadVersionConfigCommand::LoadLocalVersionInfo());
}

GameConfig* GameManager::gameConfig() { return instance().installedConfig.get(); }

UserProfile* GameManager::profile() { return HasInstance() ? ExistingManager()->playerProfile.get() : nullptr; }

UserProfile& GameManager::currentProfile() { return *Ref(profile()); }

GameWorld* GameManager::activeWorld() { return HasInstance() ? ExistingManager()->shownWorld.get() : nullptr; }

TriggersManager* GameManager::Triggers() { return instance().triggers.get(); }

FeedCollection* GameManager::FeedCollection() { return instance().feedCollection.get(); }

// The world must be read before newProfile is moved from. weak_from_this().lock() gives a share
// only if a shared_ptr owns the world; otherwise, or with a null profile, homeWorld becomes null.
void GameManager::setProfile(std::shared_ptr<UserProfile> newProfile) {
    homeWorld = newProfile && newProfile->world ? newProfile->world->weak_from_this().lock() : nullptr;
    playerProfile = std::move(newProfile);
}

void GameManager::setActiveWorld(std::shared_ptr<GameWorld> world) { shownWorld = std::move(world); }

SocketConfiguration& GameManager::GetSocketConfiguration() const { return envConfig->socket; }

RoutineHelper& GameManager::GetRoutineHelper() { return RoutineHelperManager::GetRoutineHelper(); }

void GameManager::init(std::shared_ptr<GameConfig> config) {
    if (std::exchange(initStartedButNotFinished, true)) {
        throw std::logic_error("Detected cyclic dependency in GameManager initalization.");
    }
    // The order matters: InitDeps reads both results of InitVersion, and it loads content only
    // when SetGameConfig was given none, a null config being a no-op there.
    InitVersion();
    SetGameConfig(std::move(config));
    InitDeps();

    notificationsManager->OnFeeds.Add(this,
                                      [this](const NotificationsTO& feeds) { OnNotificationsManagerOnFeeds(feeds); });
    // Qualified, because inside this class the plain name means the static method
    // FeedCollection().
    feedCollection = std::make_shared<bramble::FeedCollection>();
    feedCollection->OnChanged.Add(this, [this](const FeedItemPtr& item) {
        if (const auto* line = dynamic_cast<FeedGlobalChatMessageItem*>(item.get()))
            CheckLastGlobalChatId(line->Chat().id);
    });
    triggers = std::make_shared<TriggersManager>();
    triggers->Init(*navigation);
    ContestHelper::EnqueueNextStatusUpdate();
    ClanTournamentHelper::SetUpNextTournamentTrigger();

    Logger::Log("GameManager Initialized:", "GameManager");
    initStartedButNotFinished = false;
}

void GameManager::InitVersion() {
    versionInfo = safeVersionInfo();
    envConfig = safeEnvConfig();
}

void GameManager::InitDeps() {
    Logger::Log("EnvConfig = " + envConfig->ToLogString());
    localFilePath = std::make_shared<LiveLocalFilePath>();
    gameConfigRepository = std::make_shared<GameConfigRepository>(localFilePath);

    // Content handed to init wins. Otherwise a version that differs from the one stored with the
    // cached file means that the cache belongs to another release, so the bundled resources are
    // read instead.
    if (!installedConfig && HasGameBeenUpdated()) {
        Logger::DebugCh(LogChannels::Comms, "Loading config from resources as game has updated");
        SetGameConfig(gameConfigRepository->CreateFromResources());
    } else if (!installedConfig) {
        Logger::DebugCh(LogChannels::Comms, "Loading config from localfile");
        SetGameConfig(gameConfigRepository->CreateFromLocalFile());
    }
    Presenter<AppPresenter>().AppInitializing();
}

void GameManager::OnNotificationsManagerOnFeeds(const NotificationsTO& notifications) {
    if (!playerProfile) return;
    feedCollection->AddLiveFeed(notifications, false);
}

std::shared_ptr<const VersionInfoTO> GameManager::remoteVersionInfo() const {
    const std::scoped_lock guard(remoteVersion->lock);
    return remoteVersion->info;
}

void GameManager::setRemoteVersionInfo(const VersionInfoTO& info) {
    const std::scoped_lock guard(remoteVersion->lock);
    remoteVersion->info = std::make_shared<VersionInfoTO>(info);
}

// A fatal network error is handled once, because the restart ends in CloseConnection, which
// empties requestManager. Online, that also makes LoggedIntoGame() false, so the triggers rest
// until there is a new connection.
void GameManager::Update() {
    if (LoggedIntoGame()) triggers->Update();
    if (requestManager && requestManager->hasFatalNetworkError()) {
        RestartDueToError("Disconnected", false, ErrorCode::DISCONNECT);
    }
    // The version info stays stored after it has been acted on, so without shownUpgrade every
    // later update would go to the login again.
    if (const auto remote = remoteVersionInfo(); remote && remote->forcedUpgrade && !shownUpgrade) {
        shownUpgrade = true;
        GotoLogin();
    }
    // The local share keeps the object alive if its own update reports an error and
    // CloseConnection drops the member.
    if (const auto audits = auditChangeManager) audits->Update();
}

void GameManager::RestartDueToError(const std::string& errorstring, bool major, const ErrorCodeDetails& code) {
    Logger::Info(fmt::format("RestartDueToError: {}", errorstring));
    SetLastError(code, major);
    GotoLogin();
}

// Drops the records not yet sent, where Shutdown flushes them first. Profile and world stay in
// place; clearing them is left to ResetSession.
void GameManager::GotoLogin() {
    NewsFeedHandler::GetInstance().Invalidate();
    majorActivity = true;
    GetRoutineHelper().StopAllRoutines();
    ClanTournamentHelper::ForgetRequestInFlight();
    triggers->Reset();
    Presenter<AppPresenter>().TransitionOut();
    CloseConnection();
    Presenter<AppPresenter>().StartTransition(SceneDestination::Login, {}, TransitionType::Auto);
}

void GameManager::Shutdown() {
    Logger::DebugCh("Initilizer", "Shutdown");
    FlushAuditsAndWait();
    Analytics::FlushSession();
    Analytics::EndSession();
    Logger::EndSession();
    GetRoutineHelper().StopAllRoutines();
    ClanTournamentHelper::ForgetRequestInFlight();
    triggers->Reset();
    CloseConnection();
    Presenter<AppPresenter>().StartTransition(SceneDestination::Quit, {}, TransitionType::Auto);
}

void GameManager::OnUserPaused() {
    FlushAuditsAndWait();
    if (requestManager) requestManager->Pause();
}

void GameManager::OnUserResumed() {
    if (requestManager) requestManager->Resume();
}

// Does nothing offline. Otherwise both paths end at the login and differ only in the stored error:
// none after a sleep, a minor INACTIVITY without one.
void GameManager::OnUserInactive(bool wasasleep) {
    if (mockedComms) return;
    // Somebody who comes back from a long pause just wants to play, not to read why the game reloaded.
    if (wasasleep) {
        ClearLastErrors();
    } else {
        SetLastError(ErrorCode::INACTIVITY);
    }
    ScreenSleep();
    GotoLogin();
}

// setProfile(nullptr) also gives up homeWorld. The world on screen has a share of its own, which
// must go as well before the world can be freed.
void GameManager::ResetSession() {
    setProfile(nullptr);
    shownWorld.reset();
    Presenter<AppPresenter>().ClearResourceCaches();
    ClanHandler::GetInstance().Clean();
}

// Points into the hub's own storage, so ClearLastErrors ends its use; copy the details to keep
// them longer.
const ErrorCodeDetails* GameManager::lastErrorCode() {
    const auto& error = TheHub().lastErrorCode;
    return error ? &*error : nullptr;
}

bool GameManager::lastErrorMajor() { return TheHub().lastErrorMajor; }

void GameManager::SetLastError(const ErrorCodeDetails& code, bool major) {
    TheHub().lastErrorCode = code;
    TheHub().lastErrorMajor = major;
}

void GameManager::ClearLastErrors() {
    TheHub().lastErrorCode.reset();
    TheHub().lastErrorMajor = false;
}

// A loaded profile overrides the debugUser flag, so SetDebugUser counts only while there is none.
bool GameManager::IsDebugUser() const { return playerProfile ? playerProfile->IsDebugUser() : debugUser; }

bool GameManager::ShouldLogEverythingToLogstash() const { return playerProfile && playerProfile->IsLoggingUser(); }

bool GameManager::IsChristmasDay() const { return installedConfig->isSeasonActive("xmasDay"); }

bool GameManager::IsCampSplittingActive() const {
    return installedConfig->FeatureEnabled(FeatureFlags::CampSplitting) && playerProfile &&
           playerProfile->Settings().campSplitting;
}

void GameManager::ApplySettings(const ProfileSettingsTO& settings) {
    Sound::Get().ApplySettings(settings.music, settings.sfx);
    Presenter<AppPresenter>().ApplySettings(settings);
}

void GameManager::ScreenSleep() { Device::Get().KeepScreenAwake(false); }

void GameManager::ScreenNoSleep() { Device::Get().KeepScreenAwake(true); }

void GameManager::ShowWorldMap(const NodeTemplate* node) {
    // Calls a copy, so the listener stays alive even if it registers another in its place while
    // running.
    if (const auto show = showWorldMapDelegate) show(node);
}

void GameManager::AnnounceLanguageChanged() { OnLanguageChanged.Raise(); }

}  // namespace bramble
