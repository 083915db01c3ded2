/*
 * Runs one battle from the wait before the fight to its aftermath, whether live, as a watched
 * replay or as a recovery. Initialising captures both sides' starting states; Update then drives
 * the states and, during the fight, one or more frames. Actions from outside wait in a queue for
 * the next frame, and changes of state for the end of an update, so neither cuts into a running
 * step. Each frame reseeds the random generators from its number and applies inputs before moving
 * the world, which lets the same inputs play out the same way again.
 */
#include "battle/BattleManager.h"

#include <algorithm>

#include "app/GameManager.h"
#include "battle/BattleCommands.h"
#include "battle/BattleDebug.h"
#include "battle/BattleInputReplay.h"
#include "battle/BattleInputs.h"
#include "battle/BattleRandomGenerator.h"
#include "campaign/nodes/BattleNode.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "foundation/Console.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "profile/UserProfile.h"
#include "triggers/TriggersManager.h"
#include "wars/territory/TerritoryState.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr float defensivePreBattleSeconds = 0.5f;
constexpr int maxSpeed = 4;
// In percentage points: a recorded 60 against 55 played passes, 54 is reported.
constexpr int toleratedReplayDrift = 5;

// Draws depend only on the frame number and the order of calls within the frame, so extra draws in
// one frame do not disturb the next.
void Reseed(int frame) {
    BattleRandomGenerator::GetInstance().SetSeed(frame);
    BattleRandomGenerator::ForRandomTargets().SetSeed(frame);
}

void SetMood(const EntityList& units, bool won) {
    for (TileEntity* unit : units) unit->SetState(won ? TileEntityState_BattleWon : TileEntityState_BattleLost);
}

}  // namespace

BattleManager::BattleManager() = default;
BattleManager::~BattleManager() = default;

// ---- Setting up ----

void BattleManager::initWithGameWorld(std::shared_ptr<GameWorld> pWorld, std::shared_ptr<UserProfile> attacker,
                                      std::shared_ptr<BattleOutcome> replay) {
    BattleDebug::ClearLog();
    world = std::move(pWorld);
    attackerProfile = std::move(attacker);
    if (const ClanWar* war = attackerProfile->GetClanWar()) warStateAtStartOfBattle = war->clone();

    currentState = BattleState_PreBattle;
    battleTimer = IsDefensiveNode() ? defensivePreBattleSeconds : Content().globalSettings().preBattleTime;
    // Both sides are captured before the first tick or input, as a replay starts over from these
    // states.
    world->PopulateToTransferObject(initialDefenseState.Ensure());
    initialAttackState = attackerProfile->CreateTO();

    isCurrentlyReplay = replay != nullptr;
    recordedOutcome = std::move(replay);
    if (!recordedOutcome) {
        outcome = std::make_shared<BattleOutcome>();
    } else {
        // Playing fills the outcome in, and the recorded one may still have to be saved as it is.
        outcome = recovering ? recordedOutcome : recordedOutcome->Clone();
    }
    RecordParticipants();
    RecordStakes();
    outcome->buildingsDestroyed.clear();

    world->onAnyEntityDestroyed.Add(this, [this](TileEntity* entity) { EntityDestroyed(*entity); });
    ProcessEnteringState(BattleState_PreBattle);
}

void BattleManager::RecordParticipants() {
    outcome->defenderClide = initialDefenseState->profile.OrDefault().clide;
    outcome->attackerClide = attackerProfile->clide;
    outcome->attackerName = attackerProfile->username();
    outcome->isPve = IsPVE();
    outcome->defenderCastleLevel = defenderCastleLevel = world->tilemap->GetCommandCenterLevel();

    // A territory search that was cancelled leaves its node selected, and this battle is not for it.
    if (!isCurrentlyReplay && !IsTerritoryBattle()) attackerProfile->TerritoryNodeSelection.clear();
    if (TerritoryState* map = attackerProfile->TerritoryState(); map && attackerProfile->IsInActiveTerritoryWar()) {
        const std::string& selection = attackerProfile->TerritoryNodeSelection;
        if (TerritoryNode* node = selection.empty() ? nullptr : map->GetNode(selection, true))
            outcome->TerritoryNode = node->Shared();
    }

    if (const Clan* clan = attackerProfile->GetClan()) {
        outcome->attackerClanName = attackerProfile->GetClanName();
        if (clan->ClanSettings->HasFlagSettings())
            outcome->attackerClanFlag = clan->ClanSettings->flagSetting.CreateTO();
    }
}

void BattleManager::RecordStakes() {
    outcome->potentialHonourGain = world->honourGain;
    outcome->potentialHonourLoss = world->honourLoss;
    outcome->potentialWarPointsGain = WrappingAdd(world->warPointsGain, attackerProfile->GetWpBonusFromBuildings());
    outcome->potentialWarPointsBonus = world->warPointsBonus;
    outcome->potentialWarPointsLoss = world->warPointsLoss;
    if (Content().FeatureEnabled(FeatureFlags::EarningSkillXP)) {
        outcome->attackerMaximumSkillXpGain = TruncateToInt(static_cast<float>(world->attackerMaximumSkillXpGain) *
                                                            attackerProfile->GetSkillXpMultiplierFromBuildings());
    }
    // A replay keeps the pick that came with its outcome, since picking again could put something
    // else at stake.
    if (!isCurrentlyReplay && !IsPVE() && GetDefenderProfile()) {
        const RewardedCollectable pick = CollectableRewardPicker::PickCollectablePreBattle(
            *attackerProfile, *GetDefenderProfile(), world->forcedCollectionId.value_or(""));
        if (pick.collectable) outcome->stolenCollectable = pick;
    }
    outcome->resourcesStealable = {world->tilemap->GetStealableResourceAmount(ResourceTypes::Solid),
                                   world->tilemap->GetStealableResourceAmount(ResourceTypes::Liquid)};
}

// ---- Queries and controls ----

const GameConfig& BattleManager::Content() const { return world ? world->Config() : *GameManager::gameConfig(); }

float BattleManager::GetPercentageComplete100() const { return world ? world->GetScorePercentage() : 0.0f; }

BattleNode* BattleManager::GetBattleNode() const { return world ? world->battleNode.get() : nullptr; }

const NodeTemplate* BattleManager::GetNodeTemplate() const { return IsPVE() ? GetBattleNode()->nodeTemplate : nullptr; }

bool BattleManager::IsDefensiveNode() const { return world && world->IsDefensiveCampaignBattle(); }

bool BattleManager::IsTerritoryBattle() const { return world && !world->forcedTerritoryNodeId.value_or("").empty(); }

UserProfile* BattleManager::GetDefenderProfile() const { return world ? world->ownersProfile.get() : nullptr; }

bool BattleManager::IsBattleRecovery() const { return world && world->isRecoveryReplay; }

bool BattleManager::CanShareReplay() const { return world && world->replayIsShareable; }

// Nothing is applied here. During the pre-battle wait a queued input also ends the wait, and is
// then applied in the first frame of the fight.
void BattleManager::QueueInput(std::shared_ptr<BattleInput> input) { queuedInputs.push_back(std::move(input)); }

// There is one slot, so a later call before the end of the update replaces an earlier one.
void BattleManager::QueueState(BattleState nextState) {
    queuedState = nextState;
    newStateQueued = true;
}

void BattleManager::SetStolenCollectableForReconstruction(const std::string& collectable) {
    if (!recovering) return;
    // Cleared first, so an id that the content does not know leaves the recovery without a
    // collectable and not with the wrong one.
    outcome->stolenCollectable.reset();
    if (const Collectable* found = Content().FindCollectableById(collectable))
        outcome->stolenCollectable = {found, false};
}

void BattleManager::Pause(bool pause) {
    Console::Log(std::string("Pause battle: ") + (pause ? "true" : "false"));
    paused = pause;
    world->Pause(pause);
}

void BattleManager::IncSpeed(int increment) {
    // The inner clamp keeps a huge increment from overflowing the sum, the outer one holds the
    // speed between 1 and 4: from 3, an increment of 9 gives 7 and so 4, and -9 gives -1 and so 1.
    speedMultiplier = std::clamp(speedMultiplier + std::clamp(increment, -maxSpeed, maxSpeed), 1, maxSpeed);
}

void BattleManager::QuitBeforeStart() {
    UserExited = true;
    Pause(true);
    if (IsPVE()) {
        GetBattleNode()->QuitBattleBeforeStart();
        return;
    }
    const UserProfile* player = GameManager::profile();
    const std::string& defender = outcome->defenderClide;
    // A defender is given up only when one was picked, it is not the player and the world is no
    // ghost. A missing player profile counts as somebody else.
    if (!defender.empty() && !(player && player->clide == defender) && !world->ghost) {
        GiveUpPickedDefenderCommand(defender).execute();
    }
}

// ---- The tick ----

void BattleManager::Update(float timeDelta) {
    if (paused) return;
    if (currentState == BattleState_PreBattle) {
        UpdatePreBattle(timeDelta);
    } else if (currentState == BattleState_Battle) {
        const bool wasInVarrowMode = varrowModeStarted;
        // Higher speed means more frames of the same length, not longer ones, so frame numbers and
        // seeds match those at speed 1.
        for (int step = 0; step < speedMultiplier; ++step) SimulateFrame(timeDelta);
        if (varrowModeStarted && !wasInVarrowMode) onVarrowModeStarted.Raise();
    }

    if (!newStateQueued) return;
    // Cleared before the handlers run, so a state that one of them queues is kept for the next
    // update.
    newStateQueued = false;
    ProcessLeavingState(currentState);
    currentState = queuedState;
    ProcessEnteringState(currentState);
}

void BattleManager::UpdatePreBattle(float timeDelta) {
    Reseed(0);
    // An attack on a node has no countdown; it waits for the first input and counts its ticks so
    // that a replay can repeat them.
    if (!IsPVE() || IsDefensiveNode()) {
        battleTimer -= timeDelta;
    } else if (!isCurrentlyReplay) {
        ++GetBattleNode()->NumPrebattleUpdates;
    }
    if (!queuedInputs.empty() || isCurrentlyReplay || battleTimer <= 0) {
        if (isCurrentlyReplay && IsPVE()) {
            // Patrols walked while the player looked the village over, and must start from where they got to.
            for (int i = 1; i < GetBattleNode()->NumPrebattleUpdates; ++i) world->PreBattleUpdate(timeDelta);
        }
        QueueState(BattleState_Battle);
    }
    // Runs on the starting tick too, which is why the catch-up loop begins at 1: for 5 counted
    // updates it makes 4 calls and this is the fifth.
    world->PreBattleUpdate(timeDelta);
}

void BattleManager::SimulateFrame(float timeDelta) {
    battleTimeTaken += timeDelta;
    // The counter goes up first, so the seed, the replayed inputs and the stamp on each input all
    // use the same number within a frame.
    ++frameCount;
    Reseed(frameCount);

    if (!IsPVE()) battleTimer -= timeDelta;
    if (battleTimer <= 0 || world->GetScorePercentage() >= 100) EndBattleNow();

    // Recorded inputs join the queue before it is emptied below, so they land in their own frame,
    // and the world then moves with the new troops in it.
    if (isCurrentlyReplay) outcome->ReplayInputs(frameCount, *this);
    ProcessQueuedInputs();
    world->Update(timeDelta);
    if (queueStartVarrowMode) StartVarrowMode();

    timeSinceSave += timeDelta;
    if (timeSinceSave > SAVE_PROGRESS_TIME) {
        timeSinceSave = 0;
        recorder.SaveProgress();
    }
}

void BattleManager::ProcessQueuedInputs() {
    // Taken out first: the pools discount queued drops, so the last troop of a type would refuse itself.
    for (const auto& input : std::exchange(queuedInputs, {})) {
        input->frameNumber = frameCount;
        // Recorded before the battle has its say, so the recorder sees refused inputs too; the
        // inputs list keeps only those that took effect.
        recorder.RecordInput(input);
        if (input->InputToBattle(*this)) inputs.push_back(input);
    }
}

// ---- Changes of state ----

void BattleManager::ProcessEnteringState(BattleState state) {
    switch (state) {
        case BattleState_PreBattle:
            if (!isCurrentlyReplay) TrackBattleOpened();
            world->StartPreBattle();
            break;
        case BattleState_Battle: StartFighting(); break;
        case BattleState_PostBattle:
            ShowWinnersAndLosers();
            for (TileEntity* projectile : world->tilemap->FindProjectiles()) projectile->ImmediateDestroy();
            break;
    }
}

void BattleManager::ProcessLeavingState(BattleState state) {
    if (state == BattleState_Battle) StopFighting();
}

void BattleManager::StartFighting() {
    if (!IsPVE() && !outcome->IsBattleSelf() && !isCurrentlyReplay) {
        recorder.RecordStartOfBattle(*initialDefenseState);
        if (outcome->stolenCollectable) {
            // Sent as an ordinary input so that it is recorded with the rest;
            // SetStolenCollectableForReconstruction takes it up again in a recovery.
            QueueInput(
                std::make_shared<SelectStolenCollectableBattleInput>(outcome->stolenCollectable->collectable->id));
        }
    }
    world->StartBattle();
    // The same timer served the pre-battle wait, so it has to be set anew, or a wait that ran out
    // would end the fight in its first frame.
    battleTimer = Content().globalSettings().battleTime;
    battleTimeTaken = 0;
    if (isCurrentlyReplay) {
        outcome->StartReplay();
    } else {
        TrackBattleStarted();
    }
}

void BattleManager::StopFighting() {
    // A recovery plays recorded inputs but finishes like a live battle, so it is not treated as
    // merely watched.
    const bool onlyWatched = isCurrentlyReplay && !recovering;
    if (onlyWatched && !IsBattleRecovery()) CheckReplayInSync();
    world->EndBattle();
    if (!onlyWatched) {
        if (!outcome->IsBattleSelf() || IsPVE()) {
            recorder.EndOfBattle();
            BuildOutcome();
            if (!recovering) SaveOutcome();
        } else {
            // A fight against oneself gets no built or saved outcome here; its replay is only kept
            // on the outcome in memory.
            outcome->inputReplay = MakeReplay();
        }
        isCurrentlyReplay = true;
    }
    world->Pause(true);
}

void BattleManager::CheckReplayInSync() const {
    const int expected = outcome->percentageComplete;
    const int actual = TruncateToInt(GetPercentageComplete100());
    // The outcome still holds the recorded percentage, as BuildOutcome does not run for a watched
    // replay. Widening to 64 bits keeps the difference of two ints from overflowing.
    if (!outcome->outcomeKnown || std::abs(int64_t{expected} - actual) <= toleratedReplayDrift) return;

    const std::string defenderName = GetDefenderProfile() ? GetDefenderProfile()->username() : "";
    std::string report = "Replay out of sync:\nExpected damage: " + std::to_string(expected) +
                         " actual: " + std::to_string(actual) + "\n";
    report += "Attacker: " + outcome->attackerName + " " + outcome->attackerClide + "\n";
    report += "Defender: " + defenderName + " " + outcome->defenderClide + "\n";
    if (const UserProfile* viewer = GameManager::profile()) {
        report += "Replay being watched by: " + viewer->username() + " " + viewer->clide + "\n";
    }
    Logger::ErrorCh(LogChannels::Battle, ErrorCode::REPLAY_OUT_OF_SYNC, report,
                    NamedErrorParameter{"attacker", outcome->attackerClide});
}

void BattleManager::ShowWinnersAndLosers() {
    const bool playerWon = GetStarsEarned() > 0;
    const TileMap& map = *world->tilemap;
    // In a defence the player's troops are the defenders, so the moods are handed out the other
    // way round.
    if (IsDefensiveNode()) {
        SetMood(map.FindDefendingTroops(/*alive=*/false), playerWon);
        SetMood(map.FindAttackingTroops(/*alive=*/false), !playerWon);
    } else {
        SetMood(map.FindAttackingTroops(/*alive=*/true), playerWon);
        SetMood(map.FindDefendingTroops(/*alive=*/false), !playerWon);
    }
}

// ---- Losses ----

void BattleManager::EntityDestroyed(TileEntity& entity) {
    destroyedEntities.push_back(&entity);
    const EntityType kind = entity.entityType;
    if (entity.owner == Owner_Defence && entity.IsBuildingType())
        lastBuildingDestroyPosition = entity.GetRenderPosition();
    // Losses outside the attacking side drive the mode: until it has started, each one may start
    // it; afterwards each one sends in troops at its centre, except for walls, traps and units.
    if (entity.owner == Owner_Offence) {
        if (kind == EntityType_Unit) outcome->RecordAttackerTroopDeath(entity.Template()->id);
    } else if (!varrowModeStarted) {
        ConsiderStartingVarrowMode();
    } else if (kind != EntityType_Wall && kind != EntityType_Trap && kind != EntityType_Unit) {
        AddBuildingDestroyedVarrowTroops(entity.GetCentrePos());
    }

    // Outside the fight a loss must not queue a retreat or end the battle again.
    if (currentState == BattleState_Battle) {
        CheckAllPlayerTroopsDead();
        // In replays too: a node runs no timer, so the replay of a held defence never ended.
        CheckDefensiveBattleWon();
    }
    if (!entity.GetHeroId().empty()) outcome->SetHeroDamage(entity.owner, entity.GetHeroId(), 0);
}

void BattleManager::CheckAllPlayerTroopsDead() {
    if (world->tilemap->GetNumTroopsAliveBelongingTo(IsDefensiveNode() ? Owner_Defence : Owner_Offence) > 0) return;
    // The gang fights on after a defender's last troop, so a replay of a defence ended early and out of step; the
    // live battle's own retreat is in the replay.
    const bool moreToCome =
        isCurrentlyReplay ? IsDefensiveNode() || outcome->HasInputsRemaining() : GetNumDeployableTroops(true) != 0;
    // Replenishing is tried last because it shows a prompt and hands out troops, which must happen
    // only when nothing is left to send. The retreat goes in as an input, so a live battle records
    // it for its replay.
    if (!moreToCome && !ReplenishNodeTroops()) QueueInput(std::make_shared<RetreatBattleInput>());
}

bool BattleManager::ReplenishNodeTroops() {
    const NodeTemplate* node = GetNodeTemplate();
    if (!node) return false;
    const std::string& promptId = node->replenishTroopsPrompt;
    Logger::DebugCh(LogChannels::Battle, "All troops dead! " + promptId);
    const PromptTemplate* prompt = promptId.empty() ? nullptr : Content().GetPromptById(promptId);
    // A prompt id that is empty or unknown to the content means no fresh troops, and the caller
    // retreats.
    if (!prompt) return false;

    Logger::LogCh(LogChannels::Battle, "Replenishing troops " + promptId);
    GameManager::Triggers()->ShowPrompt(promptId);
    GetBattleNode()->ApplyPlayerTroopAvailabilityToBattle(*this);
    return true;
}

void BattleManager::CheckDefensiveBattleWon() {
    // Other kinds of battle are left alone here; an attack ends through its score, its timer or a
    // retreat.
    if (IsDefensiveNode() && world->tilemap->GetNumAttackersAlive() < 1) EndBattleNow();
}

}  // namespace bramble
