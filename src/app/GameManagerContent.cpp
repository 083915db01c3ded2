/*
 * Installs game content, brings it in line with the time and hands its settings to the rest of the
 * game. SetGameConfig is the entry: it applies the timed diffs before it derives or passes on a
 * value, since a diff may change what is read afterwards. RefreshGameConfigDiff applies them again
 * later and may ask for a restart. Some settings end up in the shared socket configuration, and
 * troops that are not spells get a hidden generator building for each level.
 */
#include <algorithm>
#include <cmath>

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/GameConfigRepository.h"
#include "config/GameContentDiffProcessor.h"
#include "config/Lang.h"
#include "config/VersionInfo.h"
#include "foundation/Console.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "net/AuditChangeManager.h"
#include "net/SocketConfiguration.h"
#include "platform/system/Preferences.h"
#include "services/device/BrambleDevice.h"
#include "services/notifications/Notifications.h"

namespace bramble {
namespace {

constexpr int kRetriesWhenEnabled = 3;
constexpr int kShortestRpcTimeout = 4000;

// A debug time above 0 replaces the server's clock; 0 or less does not. An empty result means that
// no diff changed anything.
std::optional<GameContentDiffProcessor::DiffList> ApplyDueDiffs(GameManager& game) {
    game.contentTime = game.debugContentTime > 0 ? game.debugContentTime : ServerTime::NowMs();
    return GameContentDiffProcessor::Run(game.sharedGameConfig().get(), game.contentTime);
}

// Path costs are part of every replay, so the product wraps at 32 bits and the root is cut, on every machine alike.
int DiagonalOf(int side) {
    const auto bits = static_cast<std::uint32_t>(side);
    // Unsigned arithmetic, because signed overflow is undefined. Side 10 gives 200, whose root
    // 14.14 is cut to 14. Side 40000 gives 3200000000, which wraps to -1094967296 as a signed
    // value, so the result is 0.
    const auto square = static_cast<std::int32_t>(2 * bits * bits);
    return square > 0 ? static_cast<int>(std::sqrt(static_cast<double>(square))) : 0;
}

// A hidden building that releases one troop when an attacker comes near. Hand-made villages are garrisoned with these.
BuildingTemplateTo TroopGeneratorRecord(const std::string& id, const TroopTemplate& troop) {
    BuildingTemplateTo building;
    building.category = "TroopGen";
    building.shopCategory = "catArmy";
    building.buildSec = 0;
    building.reconstructionTime = 0;
    building.destroyOnProximity = 1;

    EntityTemplateTo& entity = building.entityTo.Ensure();
    entity.id = id;
    entity.nameKey = id;
    entity.type = "gen_" + troop.type;
    entity.level = troop.level();
    entity.baseSprite = troop.baseSprite();
    entity.spriteScale = troop.GetScaleFactor();
    entity.hideInShop = 1;
    entity.sortOrder = 9999;
    entity.transportedTroopId = troop.id;
    entity.transportedTroopQuantity = 1;
    entity.HP = 100;
    entity.attackRangeTiles = 11;
    return building;
}

}  // namespace

void GameManager::SetGameConfig(std::shared_ptr<GameConfig> config) {
    if (!config) return;
    installedConfig = std::move(config);
    // It pointed into the content that has just been replaced.
    worldMapNode = nullptr;
    // Comes before the settings are read, so the costs and timeouts below come from the content in
    // force now. The result is ignored: no restart is asked for here.
    RunContentDiffUsingCurrentTime();

    GlobalSettings& settings = installedConfig->globalSettings();
    settings.emptyTileDiagonalWalkCost = DiagonalOf(settings.emptyTileWalkCost);
    // Without an audit manager this can wait, as setRequestManager applies the same settings when
    // it makes one.
    if (auditChangeManager) ApplyCommsCmsConfig(auditChangeManager->Config);
    UpdateDeviceFilteringFromConfig();
    AddTroopGeneratorBuildingsToConfig(*installedConfig);
    Notifications::InitConfig(*installedConfig);
    BrambleDevice::SetSafeRegions(*installedConfig);
    Lang::OnConfigChanged(installedConfig.get());
    Logger::Log("GameConfig set: ", installedConfig->getVersion());
}

void GameManager::UpdateDeviceFilteringFromConfig() { BrambleDevice::UpdateSettingsUsingConfig(*installedConfig); }

bool GameManager::RunContentDiffUsingCurrentTime() { return ApplyDueDiffs(*this).has_value(); }

// With handleRestart the restart has already been started when this returns true; without it the
// caller has to decide.
bool GameManager::RefreshGameConfigDiff(bool handleRestart) {
    if (debugContentTime < 0) {
        Logger::LogCh(LogChannels::Config, "RefreshGameConfigDiff ignored as it is disabled from debug.");
        return false;
    }
    const auto changed = ApplyDueDiffs(*this);
    Logger::LogCh(LogChannels::Config, "RefreshGameConfigDiff: ", contentTime);

    const bool needsRestart = changed && GameContentDiffProcessor::DiffsRequireRestart(*changed);
    if (needsRestart && handleRestart)
        RestartDueToError("ContentDiffRequiresRestart", false, ErrorCode::CONTENT_TIME_RELOAD);
    return needsRestart;
}

// Leaves contentTime alone, so that it still tells the regular time, and
// RestoreFromTemporaryGameConfigDiff can get back by running the diffs for the present once more.
void GameManager::TemporarySetGameConfigDiff(std::int64_t time) {
    Logger::LogCh(LogChannels::Config, fmt::format("TemporarySetGameConfigDiff {}", time));
    GameContentDiffProcessor::Run(installedConfig.get(), time);
}

void GameManager::RestoreFromTemporaryGameConfigDiff() {
    Logger::LogCh(LogChannels::Config, "RestoreFromTemporaryGameConfigDiff");
    RefreshGameConfigDiff(false);
}

void GameManager::CacheGameConfigToLocal(const std::string& bytes) {
    // After a failed write the file is still an older version's, and must not be marked as ours.
    if (gameConfigRepository->SaveToLocalFile(bytes) && versionInfo->version) {
        Console::Log("Cached Game Config App Version: " + *versionInfo->version);
        // HasGameBeenUpdated compares against this at the next start; a match makes InitDeps read
        // the cached file rather than the bundled resources.
        Preferences::SetString(Constants::PREF_CACHED_GAMECONFIG_APP_VERSION, *versionInfo->version);
    }
}

bool GameManager::HasGameBeenUpdated() const {
    return versionInfo->version != Preferences::GetString(Constants::PREF_CACHED_GAMECONFIG_APP_VERSION);
}

void GameManager::ApplyCommsCmsConfig(AuditChangeConfiguration& auditConfig) {
    if (!installedConfig) return;
    const GlobalSettings& settings = installedConfig->globalSettings();
    // Zero or less means not set here, so the value already in auditConfig stays. The socket
    // values below are taken over as they are, apart from the retry switch and the floor under
    // rpcTimeout, which raises 2500 to 4000 and leaves 6000 alone.
    if (settings.commsUpdateActivitySeconds > 0)
        auditConfig.updateActivityFrameSeconds = settings.commsUpdateActivitySeconds;
    if (settings.commsAuditFrameSeconds > 0) auditConfig.auditTimeFrameSecs = settings.commsAuditFrameSeconds;

    SocketConfiguration& socket = GetSocketConfiguration();
    socket.retryCount = settings.commsRetryEnabled == 1 ? kRetriesWhenEnabled : 0;
    socket.commandTimeout = settings.commsCommandTimeout;
    socket.auditCommandTimeout = settings.commsAuditCommandTimeout;
    socket.rpcTimeout = std::max(kShortestRpcTimeout, settings.commsRPCTimeout);
    socket.autoRetryInterval = settings.commsWaitTime;
}

void GameManager::AddTroopGeneratorBuildingsToConfig(GameConfig& config) {
    for (const std::string& type : config.FindAllTroopTypes()) {
        const TroopTemplate* best = config.FindMaxLevelTroop(type, true);
        if (!best || best->isSpell()) continue;
        // A best level of 3 gives generators for levels 1, 2 and 3. Ones already present are kept,
        // so running this again on the same content adds none twice.
        for (int level = 1; level <= best->level(); ++level) AddTroopGeneratorIfAbsent(config, type, level);
    }
}

const BuildingTemplate* GameManager::AddTroopGeneratorIfAbsent(GameConfig& config, const std::string& troopType,
                                                               int level) {
    // Troop type "archer" at level 2 gives "gen_archer2".
    const std::string id = "gen_" + troopType + std::to_string(level);
    if (const BuildingTemplate* existing = config.getBuildingTemplate(id, false)) return existing;
    const TroopTemplate* troop = config.FindTroopByTypeAndLevel(troopType, level);
    if (!troop) return nullptr;

    BuildingTemplate* generator = config.AddBuildingTemplate(TroopGeneratorRecord(id, *troop));
    generator->SetPurchaseCost(Cost(0, ResourceTypes::Solid));
    return generator;
}

}  // namespace bramble
