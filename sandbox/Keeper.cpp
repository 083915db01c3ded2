#include "sandbox/Keeper.h"

#include "app/GameManager.h"
#include "battle/BattleInputReplay.h"
#include "battle/BattleManager.h"
#include "battle/BattleOutcome.h"
#include "battle/BattleRecoverer.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/GameConfig.h"
#include "economy/rewards/GachaClaimDetails.h"
#include "net/AuditChangeManager.h"
#include "platform/system/FrameScheduler.h"
#include "profile/UserProfile.h"
#include "sandbox/Gateway.h"
#include "triggers/OnboardingCommands.h"
#include "wars/ClanWar.h"
#include "wars/territory/TerritoryState.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"

#include <limits>

namespace bramble::sandbox {
namespace {

// The clan's points on every territory of the map that the client holds.
TerritoryWarTO SiegeOf(TerritoryState& map, const std::string& clanId) {
    TerritoryWarTO siege;
    siege.territoryWarTemplateId = map.WarTemplateId;
    for (const TerritoryNodeTemplate& row : GameManager::gameConfig()->territoryNodes()) {
        const TerritoryNode* node = map.GetNode(row.id, false);
        if (!node) continue;
        TerritoryNodeTO& record = siege.nodes.emplace_back();
        record.nodeId = row.id;
        TerritoryNodeClanTO& ours = record.clans.emplace_back();
        ours.clanId = clanId;
        ours.points = node->GetPointsForClanId(clanId);
    }
    return siege;
}

// The client never tells a server these: it expects the server to know.
void AddAccount(const UserProfile& player, PlayerStateTO& state) {
    ProfileTO& profile = *state.profile;
    profile.onboardingFlags = player.GetPersistentOnboardingFlags();
    profile.claimedViralIds = player.claimedVirals;
    profile.clanId = player.GetClanId();
    profile.clanRole = player.GetClanRole();
    if (player.GetClan()) profile.clanJoinTime = player.GetClanJoinTime().ToUnixMs();

    // What the player's battles have earned in the war under way, which a server counts from the battles: the clans'
    // war points, which place them in either kind of war, and in a conquest the clan's points on each territory.
    if (const ClanWar* war = player.GetClanWar(); war && war->Status == ClanWarStatusTO::InProgress) {
        ClanWarTO& tally = state.clanWar.Ensure();
        tally.warId = war->id;
        tally.rivals = war->Rivals();
        if (war->IsTerritoryWar() && war->TerritoryState)
            state.territoryWarTO = SiegeOf(*war->TerritoryState, player.GetClanId());
    }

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

// As the rival's own client would have fought it, and as a replay of it will play.
std::optional<FoughtRaid> FightRaid(const DueRaid& raid) {
    BattleOutcome outcome;
    const ProfileTO& attacker = *raid.attacker.profile;
    outcome.attackTime = raid.attackTime;
    outcome.attackerClide = attacker.clide;
    outcome.attackerName = attacker.username;
    outcome.defenderClide = raid.defender.playerState->profile->clide;
    outcome.potentialHonourGain = static_cast<float>(raid.defender.attackerHonourGain);
    outcome.potentialHonourLoss = static_cast<float>(raid.defender.attackerhonourLoss);
    outcome.potentialWarPointsGain = raid.defender.attackerWarPointGain;
    outcome.potentialWarPointsLoss = raid.defender.attackerWarPointLoss;
    outcome.attackerMaximumSkillXpGain = raid.defender.attackerMaximumSkillXpGain;
    outcome.inputReplay = std::make_shared<BattleInputReplay>();
    outcome.inputReplay->initialAttackState = raid.attacker;
    outcome.inputReplay->initialDefenseState = raid.defender.playerState;
    outcome.inputReplay->PopulateFromBattleInputToList(&raid.inputs);

    const auto battle = BattleRecoverer::CreateRecoveryBattle(outcome);
    if (!BattleRecoverer::SimulateBattle(*battle, std::numeric_limits<int>::max())) return std::nullopt;
    const std::shared_ptr<BattleOutcome> fought = battle->GetOutcome();
    return FoughtRaid{fought->PopulateToTransferObject(), fought->inputReplay->PopulateToTransferObject(true)};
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
    // Before the login, whose sync brings the news of it.
    if (Gateway* gateway = Gateway::Serving()) gateway->RecordRaidsWhileAway(&FightRaid);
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
