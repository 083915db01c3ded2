#pragma once

#include "foundation/Event.h"
#include "foundation/Tracked.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace bramble {

class AuditChangeManager;
class BattleNode;
class BattleOutcome;
class BuildingTemplate;
struct ErrorCodeDetails;
class FeedCollection;
class GameConfig;
class GameConfigRepository;
class GameWorld;
class INetworkCall;
class LocalFilePath;
class LoginStrategy;
class Navigation;
class NotificationsManager;
class RequestManager;
class RoutineHelper;
class ServerCommand;
class SystemMessageManager;
class TriggersManager;
class UserProfile;
class VideoGachaManager;
class Village;
class WorldRepository;
struct AuditChangeConfiguration;
struct BaseAuditChange;
struct BaseReq;
struct BaseResp;
struct EnvConfig;
struct NodeTemplate;
struct NotificationsTO;
struct PlayerStateTO;
struct ProfileSettingsTO;
struct SocketConfiguration;
struct StartBattleData;
struct VersionInfo;
struct VersionInfoTO;
enum class TileWorldMode;
enum class TransitionType;

using ShowWorldMapCallback = std::function<void(const NodeTemplate*)>;

// The hub of the game: it owns the content, the connection, the player's profile and the world on screen, and it
// outlives every scene. Nearly every file includes this header, so it holds forward declarations only.
class GameManager : public Tracked {
public:
    GameManager();
    ~GameManager();

    // Made on first use.
    static GameManager& instance();
    static bool HasInstance();
    // Without content, the cached or the built-in copy is loaded.
    static void EnsureInit(std::shared_ptr<GameConfig> config = nullptr);
    // Set while the start scene loads, when making the hub would be premature.
    static bool& dontInstantiate();
    // These two never make the hub.
    static std::shared_ptr<EnvConfig> safeEnvConfig();
    static std::shared_ptr<const VersionInfo> safeVersionInfo();

    // The installed content; never null.
    static GameConfig* gameConfig();
    // Null until the login has synced one. Asking does not make the hub.
    static UserProfile* profile();
    // The same, for screens that cannot be open without one: throws when there is none.
    static UserProfile& currentProfile();
    static UserProfile* profileDoNotCreate() { return profile(); }
    // The world being shown or simulated, or null. Asking does not make the hub.
    static GameWorld* activeWorld();
    static TriggersManager* Triggers();
    static bramble::FeedCollection* FeedCollection();

    // For those who must keep these alive after the hub has moved on.
    const std::shared_ptr<GameConfig>& sharedGameConfig() const { return installedConfig; }
    const std::shared_ptr<UserProfile>& sharedProfile() const { return playerProfile; }
    const std::shared_ptr<GameWorld>& sharedActiveWorld() const { return shownWorld; }

    // Also takes a share of the profile's world, which is the home village from then on.
    void setProfile(std::shared_ptr<UserProfile> newProfile);
    void setActiveWorld(std::shared_ptr<GameWorld> world);

    LocalFilePath* GetLocalFilePath() const { return localFilePath.get(); }
    SocketConfiguration& GetSocketConfiguration() const;
    static RoutineHelper& GetRoutineHelper();
    VideoGachaManager* videoGacha();

    // Content

    void SetGameConfig(std::shared_ptr<GameConfig> config);
    // Tells whether any diff came into or went out of force.
    bool RunContentDiffUsingCurrentTime();
    // Tells whether the diffs that came due need a restart.
    bool RefreshGameConfigDiff(bool handleRestart);
    void TemporarySetGameConfigDiff(std::int64_t time);
    void RestoreFromTemporaryGameConfigDiff();
    void CacheGameConfigToLocal(const std::string& bytes);
    bool HasGameBeenUpdated() const;
    void ApplyCommsCmsConfig(AuditChangeConfiguration& auditConfig);
    static void AddTroopGeneratorBuildingsToConfig(GameConfig& config);
    static const BuildingTemplate* AddTroopGeneratorIfAbsent(GameConfig& config, const std::string& troopType,
                                                             int level);

    // Connection

    // Made on first use; null in offline mode.
    RequestManager* getRequestManager();
    // Never makes one.
    RequestManager* currentRequestManager() const { return requestManager.get(); }
    void setRequestManager(std::shared_ptr<RequestManager> manager);
    bramble::AuditChangeManager* AuditChangeManager() const { return auditChangeManager.get(); }
    // Safe to call from an answer handler. Records that have not been sent are dropped.
    void CloseConnection();
    // Null when nothing was sent.
    std::shared_ptr<INetworkCall> sendRpcRequest(BaseReq& rpcReq, std::shared_ptr<ServerCommand> listener);
    bool sendAuditChange(BaseAuditChange change);
    void SendCachedAuditChanges();
    void updateAuthenticationToken(const std::string& token);
    const std::string& GetLastGlobalChatId() const { return lastGlobalChatId; }
    // Remembers the id of a global chat message when it is the newest so far.
    void CheckLastGlobalChatId(const std::string& chatId);
    bool LoggedIntoGame() const;
    // True while no connection is being made and no call waits for its answer.
    bool IsNetworkSettled() const;
    // Written by the threaded transport too, hence not a plain field.
    std::shared_ptr<const VersionInfoTO> remoteVersionInfo() const;
    void setRemoteVersionInfo(const VersionInfoTO& info);

    // Flow

    void Update();
    void RestartDueToError(const std::string& errorstring, bool major, const ErrorCodeDetails& code);
    void GotoLogin();
    void Shutdown();
    void OnUserPaused();
    void OnUserResumed();
    void OnUserInactive(bool wasasleep);
    void ResetSession();

    // The error that the start scene will show, or null.
    static const ErrorCodeDetails* lastErrorCode();
    static bool lastErrorMajor();
    static void SetLastError(const ErrorCodeDetails& code, bool major = false);
    static void ClearLastErrors();

    // Moving between worlds

    void loadHomeWorld();
    void GotoHomeWorld(TransitionType type = {}, std::function<void()> onComplete = {});
    void GotoWorldMap(const NodeTemplate* node, TransitionType type = {});
    void GotoTerritoryMap();
    void StartVillageEditor(const Village& village);
    void startVisit(const std::string& playerId, std::function<void()> onFail = {});
    void startVisit(const PlayerStateTO& state);
    void StartVisitSelf();
    void startBattle(std::shared_ptr<BattleNode> node, const Village& village, bool returnToCanvas);
    void startBattle(const StartBattleData& startData);
    void StartBattleSelf(const std::string& territoryNodeId = {});
    void StartReplay(std::shared_ptr<BattleOutcome> outcome, bool shareable, bool snapshot, bool isRecovery,
                     std::shared_ptr<BattleNode> node);
    void StartReplay(bool shareable, bool snapshot, bool isRecovery, std::shared_ptr<BattleNode> node);
    void StartRepayFromId(const std::string& replayId, std::int64_t replayContentTime);
    void HandleReplayError();
    static void ValidateBuildingsForProfile(const UserProfile* owner, GameWorld* world);

    // Small services

    bool IsDebugUser() const;
    bool IsDebugUserNoCreateProfile() const { return IsDebugUser(); }
    void SetDebugUser(bool value) { debugUser = value; }
    bool ShouldLogEverythingToLogstash() const;
    bool IsChristmasDay() const;
    bool IsCampSplittingActive() const;
    void ApplySettings(const ProfileSettingsTO& settings);
    void ScreenSleep();
    void ScreenNoSleep();
    void RegisterToShowWorldMap(ShowWorldMapCallback listener) { showWorldMapDelegate = std::move(listener); }
    void ShowWorldMap(const NodeTemplate* node);
    void AnnounceLanguageChanged();

    Event<> OnLanguageChanged;
    // Raised between two player actions, just before their records leave: ahead of a timed batch and of the flush at a
    // pause or a quit. A record queued by a listener travels in the same batch.
    Event<> OnBeforeAuditFlush;
    // Every record that is queued for the server.
    Event<const BaseAuditChange&> OnAuditChangeQueued;

    std::shared_ptr<const VersionInfo> versionInfo;
    std::shared_ptr<EnvConfig> envConfig;
    std::shared_ptr<GameConfigRepository> gameConfigRepository;
    // Server time, in ms, at which the timed content diffs were last applied.
    std::int64_t contentTime = 0;
    // Above 0 it fixes the content time; below 0 it stops the diffs from being applied again.
    std::int64_t debugContentTime = 0;

    const std::unique_ptr<NotificationsManager> notificationsManager;
    const std::unique_ptr<SystemMessageManager> sysMsgManager;
    const std::unique_ptr<Navigation> navigation;
    std::shared_ptr<WorldRepository> worldRepository;

    // Offline mode: there is no connection and every command answers itself.
    bool mockedComms = false;
    bool outOfSyncTolerable = false;
    int LastNetworkType = 0;
    std::string LastIpAddress;

    std::string clide;
    std::string deviceToken;
    bool debugUser = false;
    std::shared_ptr<LoginStrategy> gameCenterLogin;
    std::shared_ptr<LoginStrategy> googlePlayLogin;

    std::shared_ptr<BattleOutcome> replay;
    const NodeTemplate* worldMapNode = nullptr;

    bool editorMode = false;
    bool debugShowEntityState = false;
    // Set by every move to another place; the inactivity watchdog consumes it.
    bool majorActivity = false;

private:
    struct RemoteVersion;

    void init(std::shared_ptr<GameConfig> config);
    void InitVersion();
    void InitDeps();
    void UpdateDeviceFilteringFromConfig();
    void OnAuditError(const BaseResp& response);
    void OnNotificationsManagerOnFeeds(const NotificationsTO& notifications);
    void FlushAuditsAndWait();
    void ShowTileWorld(std::function<void()> onComplete = {});
    static std::shared_ptr<GameWorld> CreateVillageWorld(const Village& village, std::shared_ptr<BattleNode> node,
                                                         TileWorldMode mode);
    void InitReplay(std::shared_ptr<GameWorld> world, bool shareable, bool isRecovery,
                    std::shared_ptr<BattleNode> node);

    std::shared_ptr<LocalFilePath> localFilePath;
    std::shared_ptr<GameConfig> installedConfig;
    std::shared_ptr<UserProfile> playerProfile;
    std::shared_ptr<GameWorld> homeWorld;
    std::shared_ptr<GameWorld> shownWorld;
    std::shared_ptr<TriggersManager> triggers;
    std::shared_ptr<bramble::FeedCollection> feedCollection;
    std::shared_ptr<VideoGachaManager> videoGachaManager;
    const std::unique_ptr<RemoteVersion> remoteVersion;
    std::shared_ptr<RequestManager> requestManager;
    std::shared_ptr<bramble::AuditChangeManager> auditChangeManager;
    ShowWorldMapCallback showWorldMapDelegate;
    std::string lastGlobalChatId;
    bool initStartedButNotFinished = false;
    bool shownUpgrade = false;
};

}  // namespace bramble
