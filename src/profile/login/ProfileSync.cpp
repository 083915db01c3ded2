#include "app/GameManager.h"
#include "app/InitializeGameServiceStartupStep.h"
#include "app/SceneDestination.h"
#include "battle/BattleRecoverer.h"
#include "campaign/NodeProgression.h"
#include "campaign/nodes/NodeCommands.h"
#include "config/GameConfig.h"
#include "config/GameConfigRepository.h"
#include "config/Lang.h"
#include "contests/ContestHelper.h"
#include "economy/notifications/BaseMessageNotificationItem.h"
#include "foundation/Base64.h"
#include "foundation/Compression.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "foundation/Routine.h"
#include "foundation/ServerTime.h"
#include "net/AuditChangeManager.h"
#include "platform/system/Preferences.h"
#include "profile/UserProfile.h"
#include "profile/login/LoginPresenter.h"
#include "profile/login/LoginProcessBase.h"
#include "profile/login/VillageLayoutRepair.h"
#include "proto/messages/BaseResp.pb.h"
#include "services/notifications/Notifications.h"
#include "services/streaming/StreamingContentLoader.h"
#include "social/feed/FeedCollection.h"
#include "telemetry/Analytics.h"
#include "telemetry/AnalyticsTimer.h"
#include "telemetry/logs/LogstashLoggers.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// The cache is written last, so that content which cannot be read never replaces content which can.
void InstallContent(const Box<GameContentTO>& content) {
    if (!content) return Logger::DebugCh(LogChannels::Comms, "Config missing");
    Logger::DebugCh(LogChannels::Comms, "Reloading config");
    const std::string bytes = Compression::Decompress(Base64::Decode(content->rawGameConfig));
    GameManager::instance().SetGameConfig(std::make_shared<GameConfig>(GameConfigRepository::ParseBytes(bytes)));
    GameManager::instance().CacheGameConfigToLocal(bytes);
}

void InstallLocale(const Box<LocaleTO>& locale, const std::string& profileKey) {
    const std::string selectedKey = Lang::GetSelectedLocaleKey();
    Logger::DebugCh(LogChannels::Lang, fmt::format("respSyncProfile.locale {}", locale.OrDefault().localeKey));
    Logger::DebugCh(LogChannels::Lang, fmt::format("selected local {}loaded local {}", selectedKey, profileKey));
    if (locale) {
        Logger::LogCh(LogChannels::Lang,
                      fmt::format("Got new locale from server. {} {}", locale->localeKey, locale->lang.size()));
        Lang::SetLanguageUsingLocale(locale.Get());
    } else if (!profileKey.empty() && profileKey != selectedKey) {
        Logger::DebugCh(
            LogChannels::Lang,
            "Server and local Locale did not match and server didn't send the localeTo. Something is not right... ");
        Lang::SoftSetLanguageKey(profileKey);
    }
}

void InstallPlayer(const PlayerStateTO& state) {
    const auto home = std::make_shared<GameWorld>(WorldSetup::FromTransferObject(state, TileWorldMode::Canvas));
    home->PopulateFromTransferObject(state, false);
    GameManager& game = GameManager::instance();
    game.setProfile(home->ownersProfile);
    game.ApplySettings(home->ownersProfile->Settings());
    Preferences::SetString(Constants::PREF_CACHED_CLIDE, home->ownersProfile->clide);
    BattleRecoverer::GetInstance().ProcessSyncedProfile(state);
}

void TrackTestGroups(const UserProfile& profile) {
    Analytics::FirstTimeUserAnalytics();
    Analytics::TrackEvent("tutorial_group_setup_" + std::to_string(profile.tutorialABGroup), true);
    Analytics::TrackEvent("node_group_setup_" + std::to_string(profile.nodeABGroup), true);
}

void StartDownloads(const UserProfile& profile) {
    const bool identifyPlayer = profile.config().globalSettings().clideInStreamDownload >= 1;
    StreamingContentLoader::Init(identifyPlayer ? profile.clide : std::string());
    ContestHelper::PreloadNearbyContestImages();
}

}  // namespace

// The order matters throughout: each step reads what the ones before it have installed.
void LoginProcessBase::onSyncProfile(const BaseResp& response) {
    AddLoadingProgress(0.2f);
    try {
        InstallSyncedState(*response.respSyncProfile);
    } catch (const std::exception& error) {
        BaseResp unreadable;
        unreadable.status = ReqRepStatus::ERROR;
        unreadable.errorMessage = std::string("The synced state could not be read: ") + error.what();
        GameManager::instance().setProfile(nullptr);
        return onFailure(unreadable);
    }
    GameManager& game = GameManager::instance();
    const std::shared_ptr<UserProfile> profile = game.sharedProfile();
    TrackTestGroups(*profile);
    StartDownloads(*profile);
    ProfileLoadedNotNeedNaming();

    profile->synchronizeDefendedBattles(response.respSyncProfile->playerState->battleResults);
    Analytics::TrackLogin(profile.get());
    Notifications::Invalidate();
    syncProfileLoaded();
    GameManager::FeedCollection()->AddHistoryFeed(response.respSyncProfile->historicNotifications.OrDefault(), true);
    GameManager::FeedCollection()->AddLiveFeed(response.notifications.OrDefault(), true);
    if (AuditChangeManager* audits = game.AuditChangeManager()) audits->StartPolling();
    SyncMissingTokenRewards();
    Logger::DebugCh(LogChannels::Tapjoy, "Initialising Game Systems (From Login)");
    InitializeGameServiceStartupStep::InitializeGameSystems();
    profile->OnClientUserProfileLoaded();
}

void LoginProcessBase::InstallSyncedState(const RespSyncProfile& sync) {
    ServerTime::GetInstance().SetCurrentTime(sync.serverTime);
    GameManager::FeedCollection()->Clear();
    BaseMessageNotificationItem::ClearClaimedNotificationList();
    Logger::DebugCh(LogChannels::Comms, fmt::format("onSyncProfile waiting time {}", sync.waitingTime));
    Analytics::TrackEvent("tutorial_first_getconfig", true);

    InstallContent(sync.gameContent);
    if (GameManager::gameConfig()->FeatureEnabled(FeatureFlags::UseLegacyLogstash)) LogstashLogger::SwapToOldLogstash();
    InstallLocale(sync.locale, sync.playerState->profile->localeKey);
    InstallPlayer(*sync.playerState);
}

void LoginProcessBase::ProfileLoadedNotNeedNaming() { GameManager::GetRoutineHelper().StartRoutine(LoadWorldMap()); }

Routine LoginProcessBase::LoadWorldMap() {
    if (GameManager::gameConfig()->FeatureEnabled(FeatureFlags::FixBuildingsOnLoad)) {
        const auto validated = std::make_shared<bool>(false);
        VillageLayoutRepair::EnsureValidVillageLayout([validated] { *validated = true; });
        while (!*validated) co_await NextFrame();
    }
    SetLoadingMessage(Lang::GetString("LoadingHomeworld"));
    AddLoadingProgress(0.2f);
    // Long enough for that text to be drawn before building the village holds up a frame.
    co_await WaitSeconds(0.1);
    Presenter<LoginPresenter>().OfferConsent(&HomeWorld);
}

void LoginProcessBase::HomeWorld() {
    GameManager::instance().GotoHomeWorld(TransitionType::Instant, [] { AnalyticsTimer::End(kLoadProfileTimer); });
}

// A node may have been given its token after the player had completed it.
void LoginProcessBase::SyncMissingTokenRewards() {
    UserProfile& profile = *GameManager::profile();
    for (const NodeTemplate& node : profile.config().nodes()) {
        if (profile.HasRewardToken(node.rewardTokenId) || !profile.NodeProgression().HasCompletedNode(node.id))
            continue;
        profile.AddRewardToken(node.rewardTokenId);
        RefreshNodeRewardCommand(node.id).execute();
    }
}

}  // namespace bramble
