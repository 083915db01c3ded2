#include "sandbox/Keeper.h"

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/GameConfig.h"
#include "economy/rewards/GachaClaimDetails.h"
#include "net/AuditChangeManager.h"
#include "platform/system/FrameScheduler.h"
#include "profile/UserProfile.h"
#include "triggers/OnboardingCommands.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"

namespace bramble::sandbox {
namespace {

// The client never tells a server these: it expects the server to know.
void AddAccount(const UserProfile& player, PlayerStateTO& state) {
    ProfileTO& profile = *state.profile;
    profile.onboardingFlags = player.GetPersistentOnboardingFlags();
    profile.claimedViralIds = player.claimedVirals;
    profile.clanId = player.GetClanId();
    profile.clanRole = player.GetClanRole();
    if (player.GetClan()) profile.clanJoinTime = player.GetClanJoinTime().ToUnixMs();

    ProfileDataTO& data = state.profileData.Ensure();
    data.settings = player.Settings();
    data.videoGachaClaimTimes = player.VideoGachaClaimTimes;
    for (const auto& chest : player.gachaClaims) {
        GachaClaimTimeTO& claim = data.gachaClaimTimes.emplace_back();
        claim.gachaTemplateId = chest->GetGachaId();
        claim.lastClaimedTime = chest->GetLastClaimedTime();
        for (const GachaRewardTemplate& reward : player.config().gachaRewards()) {
            if (chest->HasClaimedPrize(reward.id)) data.claimedGachaRewardIds.push_back(reward.id);
        }
    }
}

std::vector<BuildingTO> PaidBuildings(const TileMap& map) {
    std::vector<BuildingTO> records;
    map.ForEachEntity([&](TileEntity* entity) {
        if (!entity->AsBuildingTemplate() || entity->IsPlaceholder() || map.IsEntityQueuedForRemoval(entity)) return;
        BuildingTO& record = records.emplace_back(entity->ToTransferObject());
        // It describes a battle's snapshot. Read back at home, it would never run out.
        record.battleBoostActive = false;
        const StructureTileEntityComponent* structure = entity->StructureComponent();
        if (structure && structure->obstacleReward)
            record.removalReward = structure->obstacleReward->ToResourceTransferObject();
    });
    return records;
}

}  // namespace

void Keeper::Install() { AppWide<Keeper>::Get(); }

// The start-up decides when the hub is made, so we wait for it.
Keeper::Keeper() {
    FrameScheduler::OnFrame().Add(this, [this] { FollowHub(); });
}

void Keeper::FollowHub() {
    if (!GameManager::HasInstance()) return;
    FrameScheduler::OnFrame().Remove(this);
    GameManager::instance().OnBeforeAuditFlush.Add(this, &Keeper::Save);
}

void Keeper::Save() {
    const GameManager& game = GameManager::instance();
    const UserProfile* player = GameManager::profile();
    if (!player || !player->world || !game.AuditChangeManager() || !game.AuditChangeManager()->IsPolling()) return;
    // Edit mode has moves that may yet be undone and buildings that are off the map; the editor, another village.
    if (player->world->tilemap->IsEditMode() || game.editorMode) return;
    SaveProgress(Capture(*player)).execute();
}

PlayerStateTO Keeper::Capture(const UserProfile& player) {
    PlayerStateTO state;
    player.world->PopulateToTransferObject(state);
    state.world->buildings = PaidBuildings(*player.world->tilemap);
    AddAccount(player, state);
    return state;
}

}  // namespace bramble::sandbox
