/*
 * Gets a recorded battle onto the screen: obtain the recorded input, build a world around it, then
 * show that world. Both public ways in raise the cover and fill the shared `replay` member, from
 * the outcome at hand or from a fetched one, before the StartReplay that takes no outcome reads
 * it. That method builds the world from a village in memory or from the recorded defence, and
 * InitReplay completes it and starts the transition. The failures detected here end in
 * HandleReplayError, which takes the cover away and tells the player.
 */
#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "battle/BattleCommands.h"
#include "battle/BattleInputReplay.h"
#include "battle/BattleOutcome.h"
#include "campaign/nodes/BattleNode.h"
#include "campaign/villages/VillageManager.h"
#include "config/Lang.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseResp.pb.h"
#include "wars/territory/TerritoryNode.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// A reply that carries no replay takes the same path as a failed request, so `onReplay` only ever
// sees one that exists. The callbacks own what they need, because the reply may come after this
// function has returned.
void FetchReplay(const std::string& replayId, std::function<void(const BattleReplayTO&)> onReplay) {
    const auto fail = [](const BaseResp&) { GameManager::instance().HandleReplayError(); };
    const auto receive = [fail, onReplay = std::move(onReplay)](const BaseResp& response) {
        if (const auto& stored = response.respGetBattleReplay.OrDefault().replay) {
            onReplay(*stored);
        } else {
            fail(response);
        }
    };
    std::make_shared<GetBattleReplay>(replayId)->Send(receive, fail);
}

// Null when the node's template names no village, which sends the caller on to the recorded
// defence state.
std::shared_ptr<const Village> LoadedVillageOf(const BattleNode& node) {
    const std::string& name = node.nodeTemplate->battleVillageId;
    return name.empty() ? nullptr : VillageManager::GetInstance().GetVillageInMemory(name);
}

}  // namespace

void GameManager::StartReplay(std::shared_ptr<BattleOutcome> outcome, bool shareable, bool snapshot, bool isRecovery,
                              std::shared_ptr<BattleNode> node) {
    Presenter<AppPresenter>().ShowCover();
    majorActivity = true;
    replay = outcome;
    // An outcome that already holds its input needs no request.
    if (outcome->inputReplay) return StartReplay(shareable, snapshot, isRecovery, std::move(node));

    FetchReplay(outcome->replayId, [this, outcome, shareable, snapshot, isRecovery](const BattleReplayTO& stored) {
        outcome->PopulateReplayFromTO(stored);
        // Set again, because another replay may have taken the member while the request was under
        // way, and the next call reads only the member.
        replay = outcome;
        StartReplay(shareable, snapshot, isRecovery, nullptr);
    });
}

void GameManager::StartRepayFromId(const std::string& replayId, std::int64_t replayContentTime) {
    Presenter<AppPresenter>().ShowCover();
    FetchReplay(replayId, [this, replayContentTime](const BattleReplayTO& stored) {
        replay = std::make_shared<BattleOutcome>();
        replay->outcomeKnown = false;
        replay->PopulateReplayFromTO(stored);
        replay->contentTime = replayContentTime;
        // With no node the world is built from the recorded defence state, as a snapshot that
        // cannot be shared.
        StartReplay(false, true, false, nullptr);
    });
}

void GameManager::StartReplay(bool shareable, bool snapshot, bool isRecovery, std::shared_ptr<BattleNode> node) {
    // InitReplay dereferences the attack state without a check of its own, so a replay lacking it
    // must stop here.
    if (!replay || !replay->inputReplay || !replay->inputReplay->initialAttackState.OrDefault().profile)
        return HandleReplayError();
    if (const auto village = node ? LoadedVillageOf(*node) : nullptr) {
        return InitReplay(CreateVillageWorld(*village, node, TileWorldMode::Replay), shareable, isRecovery, node);
    }
    // Not fatal: a node without a loaded village is logged, and the recorded defence is used
    // instead.
    if (node) {
        Logger::ErrorCh(
            LogChannels::World, ErrorCode::PVE_NODE_NOT_FOUND,
            "Node did not have an associated village when loading replay: " + node->nodeTemplate->id.Text());
    }
    const auto& defence = replay->inputReplay->initialDefenseState;
    // Checked only on this route, since a world made from a village does not read the recorded
    // defence.
    if (!defence.OrDefault().profile) return HandleReplayError();

    auto world = std::make_shared<GameWorld>(WorldSetup::FromTransferObject(*defence, TileWorldMode::Replay));
    world->PopulateFromTransferObject(*defence, snapshot);
    InitReplay(std::move(world), shareable, isRecovery, std::move(node));
}

void GameManager::InitReplay(std::shared_ptr<GameWorld> world, bool shareable, bool isRecovery,
                             std::shared_ptr<BattleNode> node) {
    world->replayIsShareable = shareable;
    world->isRecoveryReplay = isRecovery;
    // A world from CreateVillageWorld already has this node; one made from the recorded defence
    // gets it here.
    world->battleNode = std::move(node);
    if (replay->TerritoryNode) world->forcedTerritoryNodeId = replay->TerritoryNode->Template.id.Text();
    // ShowTileWorld is not told which world to show, so this has to be set before it is called.
    shownWorld = world;
    world->attackerProfile = UserProfile::FromTransferObject(*replay->inputReplay->initialAttackState, true);
    // The flag follows the two kinds of battle start, which pass true for a village and false for
    // another player. As there, the attacker is in place first.
    world->CalculateStealableAmounts(replay->isPve);
    ShowTileWorld();
    // Last, because starting a transition brings the content up to the present.
    TemporarySetGameConfigDiff(replay->contentTime);
}

void GameManager::HandleReplayError() {
    Presenter<AppPresenter>().TransitionOut();
    Presenter<AppPresenter>().ShowDialog({.message = Lang::GetString("ReplayNotAvailableDialogText")});
}

}  // namespace bramble
