/*
 * Builds what the client tells the server around a raid. A request fills one branch of a BaseReq
 * and an audit change one branch of a BaseAuditChange, with the type naming the branch. The
 * payment, the battle start and the saved result also change the local profile in the same call,
 * while giving up a defender and a battle update only report. The territory node travels through
 * the profile: the search stores it there and the battle start takes it out again.
 */
#include "battle/BattleCommands.h"

#include "app/GameManager.h"
#include "battle/BattleCostAlgorithm.h"
#include "battle/BattleInputReplay.h"
#include "battle/BattleInputs.h"
#include "battle/BattleOutcome.h"
#include "config/TroopTemplate.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"
#include "telemetry/Analytics.h"
#include "wars/ClanWar.h"

namespace bramble {
namespace {

// Leaves the field as it was when the profile has no energy to report.
void WriteEnergy(Box<EnergyStateTO>& field, const UserProfile& player) {
    if (auto energy = player.GetEnergyTo()) field = std::move(*energy);
}

// The selection is taken out of the profile before any check, so it serves one battle at most: a
// second start finds it empty and returns at once, even if the first one failed below.
void SpendTerritoryEnergy(UserProfile& player, BattleStartAuditChange& start) {
    const std::string node = std::exchange(player.TerritoryNodeSelection, {});
    if (node.empty()) return;
    // Without a war the node is dropped: the start still goes out, but with no node id and no
    // energy spent.
    if (!player.GetTerritoryWarTemplate() || !player.GetClanWar()) {
        Logger::ErrorCh(LogChannels::Battle, ErrorCode::TW_BATTLE_START_ERROR,
                        "Tried to start battle with territory node " + node + " selected, but no active territory war");
        return;
    }
    start.territoryNodeId = node;
    if (const ClanWar* war = player.GetClanWar()) player.SpendEnergyForWar(war->id);
    // Read after the spending, as the counterpart of energyBefore. A raid without a node has
    // returned by now, so its energyAfter stays unset.
    WriteEnergy(start.energyAfter, player);
}

// Marks each open defence against this attacker, but tracks a single event. With three defences by
// the same player, one of them already revenged, two are marked and one event goes out.
void MarkRevenge(UserProfile& player, const std::string& victim) {
    bool revenge = false;
    for (const auto& defence : player.defendedBattles) {
        if (defence->attackerClide == victim && !defence->revenged) revenge = defence->revenged = true;
    }
    if (revenge) Analytics::TrackEvent("PvP_revenge");
}

}  // namespace

// ---- Requests ----

void PlayersToAttack::execute() {
    GameManager::profile()->RemoveShield();
    AuthRequiredCommand::execute();
}

BaseReq PlayersToAttack::buildReq() {
    BaseReq request;
    request.type = ReqRepType::PlayersToAttack;
    ReqPlayersToAttack& search = request.reqPlayersToAttack.Ensure();
    search.territoryNodeId = territory;
    UserProfile& player = *GameManager::profile();
    // Spells are listed beside the troops, with one entry for each template.
    for (const TroopTemplate* troop : player.GetAvailableTroopTemplates(/*excludeSpells=*/false)) {
        TroopTO& entry = search.troops.emplace_back();
        entry.type = troop->type;
        entry.level = troop->level();
        entry.count = player.GetTroopTypeCount(troop->type);
    }
    return request;
}

// Answers with a single rival whose village holds one building. The playerState has to be there,
// because BattleHelper discards a rival without one and would report that nobody was found.
void PlayersToAttack::HandleMocked() {
    BaseResp envelope;
    envelope.status = ReqRepStatus::OK;
    PlayerStateTO& rival = envelope.respPlayersToAttack.Ensure().otherPlayers.emplace_back().playerState.Ensure();
    rival.profile.Ensure();
    BuildingTO& cannon = rival.world.Ensure().buildings.emplace_back();
    cannon.id = 1;
    cannon.refID = "DEF_cannon_1";
    cannon.x = 10;
    cannon.y = 10;
    onResponseSuccess(envelope);
}

BaseReq AttackPlayerCommand::buildReq() {
    BaseReq request;
    request.type = ReqRepType::AttackPlayer;
    ReqAttackPlayer& attack = request.reqAttackPlayer.Ensure();
    attack.clide = victimClide;
    attack.sequenceTime = sequenceTime;
    return request;
}

BaseReq GetBattleReplay::buildReq() {
    BaseReq request;
    request.type = ReqRepType::GetBattleReplay;
    request.reqGetBattleReplay.Ensure().replayID = replayID;
    return request;
}

// The answer branch is present but empty, so the caller gets a success whose replay holds nothing.
void GetBattleReplay::HandleMocked() {
    BaseResp envelope;
    envelope.status = ReqRepStatus::OK;
    envelope.respGetBattleReplay.Ensure();
    onResponseSuccess(envelope);
}

// ---- Audit changes ----

void PayForBattleCommand::PayForBattle(UserProfile& payer, std::optional<std::string> requiredCollectableId,
                                       std::vector<std::string> released) {
    // Only stores the arguments. It has to be called before the command executes, because
    // userProfile starts as null and is dereferenced without a check. The pointer does not own the
    // profile, which must live until then.
    userProfile = &payer;
    collectableId = std::move(requiredCollectableId);
    defendersToRelease = std::move(released);
}

void PayForBattleCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    // The price is worked out when the command runs, from the profile as it is then. The message
    // carries the collectable id and not the amount.
    const Cost cost = BattleCostAlgorithm::GetBattleCost(*userProfile, collectableId);
    userProfile->SpendResource(cost.resource, cost.amount, /*forceSpend=*/false);
    change.type = AuditChangeType::PayForBattleType;
    PayForBattleAuditChange& payment = change.payForBattle.Ensure();
    // A search without a collectable is sent as an empty text, since the message field is not
    // optional here.
    payment.collectableId = collectableId.value_or("");
    payment.defendersToRelease = defendersToRelease;
}

void GiveUpPickedDefenderCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::GiveUpPickedDefenderType;
    change.giveUpPickedDefender.Ensure().defenderClide = defenderClide;
}

void BattleStartCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::BattleStartType;
    BattleStartAuditChange& start = change.battleStart.Ensure();
    start.defenderClide = defenderClide;
    if (UserProfile* player = GameManager::profile()) {
        // Has to come before SpendTerritoryEnergy, or energyBefore would already show the energy
        // after the attack. With no profile the message carries just the type and the defender.
        WriteEnergy(start.energyBefore, *player);
        SpendTerritoryEnergy(*player, start);
    }
}

// Converts the batch in list order. The pointers are dereferenced unchecked, so none may be null.
void BattleUpdateCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::BattleUpdateType;
    BattleUpdateAuditChange& update = change.battleUpdate.Ensure();
    update.defenderClide = clide;
    for (const auto& input : inputs) update.battleInputs.push_back(input->PopulateToTransferObject());
}

void SaveBattleResult::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    UserProfile& player = *GameManager::profile();
    // The profile is settled first, revenge marks and then the result, and the outcome is
    // converted for the server after that. The outcome must not be null, whereas its replay may
    // be.
    MarkRevenge(player, battleOutcome->defenderClide);
    player.ProcessBattleOutcomeAsAttacker(*battleOutcome);

    change.type = AuditChangeType::SaveBattleType;
    SaveBattleAuditChange& save = change.saveBattle.Ensure();
    save.battleResult = battleOutcome->PopulateToTransferObject();
    // The server has its own copy of the defender.
    if (battleOutcome->inputReplay)
        save.battleReplay = battleOutcome->inputReplay->PopulateToTransferObject(/*includeDefender=*/false);
}

}  // namespace bramble
