/*
 * Rebuilds an interrupted battle from its recorded inputs and simulates it to its end.
 * ProcessSyncedProfile turns a synced state into storedOutcome; RecoverBattle then starts a
 * routine that advances the battle by framesPerUpdate fixed steps at a time and yields in between,
 * so that the loading panel can keep moving. The half-simulated battle stays in the battle member
 * between steps, while storedOutcome is kept until the run succeeds. RunBattleTest uses the same
 * construction and stepping, but blocks until the battle is over and touches neither member.
 */
#include "battle/BattleRecoverer.h"

#include <limits>

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "battle/BattleCommands.h"
#include "battle/BattleInputReplay.h"
#include "battle/BattleManager.h"
#include "config/Lang.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

/// A battle together with the attacker's village, which its profile only watches.
struct Reconstruction {
    // Members are destroyed in reverse order, so battle goes first, while this struct still holds
    // both worlds, and the home world is let go after the attacker's world that borrows its
    // tilemap.
    std::shared_ptr<GameWorld> homeWorld;
    std::shared_ptr<GameWorld> attackerWorld;
    BattleManager battle;
};

std::shared_ptr<GameWorld> MakeReplayWorld(const PlayerStateTO& state) {
    return std::make_shared<GameWorld>(WorldSetup::FromTransferObject(state, TileWorldMode::Replay));
}

std::shared_ptr<UserProfile> RebuildAttacker(PlayerStateTO state, Reconstruction& reconstruction) {
    if (state.clan) {
        state.clan->clanSettings.Reset();
        state.clan->clanRecruitment.Reset();
    }
    auto attacker = UserProfile::FromTransferObject(state, /*dettached=*/true);
    reconstruction.attackerWorld = MakeReplayWorld(state);
    reconstruction.attackerWorld->PopulateFromTransferObject(state, /*snapshot=*/true, attacker);

    const UserProfile* player = GameManager::profile();
    // When the attacker is the logged-in player and their world is loaded, the rebuilt world uses
    // the live tilemap. For another attacker, or without a loaded world, it keeps what the state
    // gave it.
    if (player && player->world && player->clide == attacker->clide) {
        // Only lent: the home world goes on owning its map.
        reconstruction.homeWorld = player->world->shared_from_this();
        reconstruction.attackerWorld->tilemap = player->world->tilemap;
    }
    return attacker;
}

void SetStakes(GameWorld& world, const BattleOutcome& outcome) {
    world.honourGain = outcome.potentialHonourGain;
    world.honourLoss = outcome.potentialHonourLoss;
    world.warPointsGain = outcome.potentialWarPointsGain;
    world.warPointsBonus = outcome.potentialWarPointsBonus;
    world.warPointsLoss = outcome.potentialWarPointsLoss;
    world.attackerMaximumSkillXpGain = outcome.attackerMaximumSkillXpGain;
}

}  // namespace

BattleRecoverer& BattleRecoverer::GetInstance() { return AppWide<BattleRecoverer>::Get(); }

void BattleRecoverer::ProcessSyncedProfile(const PlayerStateTO& to) {
    const PlayerRivalTO& rival = to.battleSession.OrDefault();
    // OrDefault lets absent messages be tested without a null check. Past this line the profile,
    // the ongoing battle and the rival's profile are all present, so the dereferences below hold.
    // A state without a battle leaves an earlier storedOutcome as it is.
    if (!to.profile.OrDefault().ongingBattle || !rival.playerState.OrDefault().profile) return;
    const OngoingBattleTO& ongoing = *to.profile->ongingBattle;
    const std::string& defenderClide = rival.playerState->profile->clide;
    // A mismatch is only logged; recovery goes on with the clide from the rival's state.
    if (ongoing.defenderClide != defenderClide) {
        Logger::ErrorCh(LogChannels::Battle, ErrorCode::BATTLE_RECOVERY_ERROR,
                        "Mismatching clides in ongoing battle: " + ongoing.defenderClide + " vs " + defenderClide);
    }

    storedOutcome = std::make_shared<BattleOutcome>();
    BattleOutcome& outcome = *storedOutcome;
    outcome.attackTime = ongoing.startTime;
    outcome.attackerClide = to.profile->clide;
    outcome.attackerName = to.profile->username;
    outcome.defenderClide = defenderClide;
    outcome.potentialHonourGain = static_cast<float>(rival.attackerHonourGain);
    outcome.potentialHonourLoss = static_cast<float>(rival.attackerhonourLoss);
    outcome.potentialWarPointsGain = rival.attackerWarPointGain;
    outcome.potentialWarPointsLoss = rival.attackerWarPointLoss;
    outcome.attackerMaximumSkillXpGain = rival.attackerMaximumSkillXpGain;
    outcome.AddBonusWarPoints(rival.weaponBonus);
    outcome.inputReplay = std::make_shared<BattleInputReplay>();
    outcome.inputReplay->initialAttackState = to;
    outcome.inputReplay->initialDefenseState = rival.playerState;
    outcome.inputReplay->PopulateFromBattleInputToList(&ongoing.battleInputs);
}

void BattleRecoverer::RecoverBattle(OutcomeReceivedDelegate onOutcome) {
    // An unexpired currentRun means that a routine still holds its token, so a second call returns
    // instead of having two routines step the same battle.
    if (!storedOutcome || !currentRun.expired()) return;
    // A restart may have stopped the last run half-way.
    battle.reset();
    auto run = std::make_shared<Tracked>();
    currentRun = run;
    GameManager::GetRoutineHelper().StartRoutine(ProcessOutcome(std::move(onOutcome), std::move(run)));
}

Routine BattleRecoverer::ProcessOutcome(OutcomeReceivedDelegate onOutcome,
                                        [[maybe_unused]] std::shared_ptr<Tracked> run) {
    Presenter<AppPresenter>().ShowLoadingPanel(Lang::GetString("BattleRecoveryLoading"));
    Presenter<AppPresenter>().SetLoadingProgress(0);
    co_await NextFrame();

    const UserProfile* player = GameManager::profile();
    bool giveUp = !player || !storedOutcome || storedOutcome->attackerClide != player->clide;
    float updates = 0;
    while (!giveUp) {
        const auto outcome = SimulateToEnd(*storedOutcome, framesPerUpdate, giveUp);
        updates += static_cast<float>(framesPerUpdate);
        if (outcome) {
            // Cleared first: should anything the handler starts end this run (a restart stops every routine), a
            // delivered battle left stored would be finished and saved a second time.
            storedOutcome.reset();
            if (onOutcome) onOutcome(outcome);
            break;
        }
        if (giveUp) break;
        // With the defaults, the first step shows 20 / 3600, about 0.006, and the value reaches 1
        // after 180 steps.
        Presenter<AppPresenter>().SetLoadingProgress(updates / maxPossibleFrames);
        co_await NextFrame();
    }
    Presenter<AppPresenter>().HideLoadingPanel();
}

std::shared_ptr<BattleManager> BattleRecoverer::CreateRecoveryBattle(const BattleOutcome& battleOutcome) {
    // SimulateToEnd catches this and reports an error; RunBattleTest lets it through to its
    // caller.
    if (!battleOutcome.inputReplay) throw std::invalid_argument("The battle has no replay");
    const BattleInputReplay& replay = *battleOutcome.inputReplay;
    const auto reconstruction = std::make_shared<Reconstruction>();
    const auto village = MakeReplayWorld(*replay.initialDefenseState);
    village->PopulateFromTransferObject(*replay.initialDefenseState, /*snapshot=*/true);

    const auto attacker = RebuildAttacker(*replay.initialAttackState, *reconstruction);
    village->attackerProfile = attacker;
    village->CalculateStealableAmounts(/*pve=*/false);

    // On a copy, so that a failed attempt leaves nothing behind for the next one to count twice.
    BattleManager& battle = reconstruction->battle;
    battle.recovering = true;
    SetStakes(*village, battleOutcome);
    battle.initWithGameWorld(village, attacker, battleOutcome.Clone());
    attacker->ApplyTroopCountsToBattle(battle);
    // This shared_ptr owns the whole Reconstruction but points at its battle, so the worlds are
    // held for as long as anyone holds the battle.
    return {reconstruction, &battle};
}

std::shared_ptr<BattleOutcome> BattleRecoverer::SimulateToEnd(const BattleOutcome& battleOutcome, int numFrames,
                                                              bool& error) {
    // Null is returned both for a battle still running and for a failed one, so this flag is what
    // tells them apart.
    error = false;
    try {
        if (!battle) battle = CreateRecoveryBattle(battleOutcome);
        if (!SimulateBattle(*battle, numFrames)) return nullptr;
        // The member is emptied for the next run, while the temporary keeps the battle alive until
        // its outcome has been fetched.
        return std::exchange(battle, nullptr)->GetOutcome();
    } catch (const std::exception& failure) {
        // The broken battle is dropped, so the next attempt builds a new one instead of continuing
        // from a failed update.
        battle.reset();
        error = true;
        Logger::ErrorCh(LogChannels::Battle, ErrorCode::BATTLE_RECOVERY_ERROR,
                        std::string("Error processing recovered battle: ") + failure.what());
        return nullptr;
    }
}

bool BattleRecoverer::SimulateBattle(BattleManager& battle, int numFrames) {
    // The state is tested before each update, so a battle that ends on the seventh of 20 frames
    // gets no further updates. The constant step keeps the simulated time independent of the real
    // frame rate.
    for (int i = 0; i < numFrames && battle.GetState() != BattleState_PostBattle; ++i)
        battle.Update(Constants::DEFAULT_FIXED_UPDATE);
    return battle.GetState() == BattleState_PostBattle;
}

void BattleRecoverer::SaveCompletedBattleResultToServer(std::shared_ptr<BattleOutcome> outcome) {
    SaveBattleResult(std::move(outcome)).execute();
    GameManager::instance().SendCachedAuditChanges();
}

float BattleRecoverer::RunBattleTest(const BattleOutcome& battleOutcome) {
    const auto test = CreateRecoveryBattle(battleOutcome);
    SimulateBattle(*test, std::numeric_limits<int>::max());
    return test->GetPercentageComplete100();
}

}  // namespace bramble
