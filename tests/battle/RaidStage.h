/*
 * Lets tests and tools open a battle and drive it by hand. LogIn comes first, since the other
 * calls work on the game's current profile and world; then Attack starts a raid or Watch a replay,
 * and both return a BattleManager bound to the active world. From there Drop queues inputs and
 * Tick carries them out.
 */
#pragma once

#include <memory>
#include <string>

#include "app/GameManager.h"
#include "battle/BattleInputReplay.h"
#include "battle/BattleInputs.h"
#include "battle/BattleManager.h"
#include "battle/StartBattleData.h"
#include "foundation/Constants.h"
#include "profile/UserProfile.h"
#include "tests/support/PlayerStates.h"
#include "world/GameWorld.h"

/// Opens battles the way the world runner does, without a screen or a test framework.
namespace bramble::RaidStage {

using PlayerStates::AddBuilding;
using PlayerStates::NewPlayer;

/// Makes this the player of an offline game.
inline void LogIn(const PlayerStateTO& player) {
    GameManager& game = GameManager::instance();
    game.mockedComms = true;
    // The profile is taken from the home world, so that world has to be filled before setProfile
    // and loadHomeWorld.
    const auto home = std::make_shared<GameWorld>(WorldSetup::FromTransferObject(player, TileWorldMode::Canvas));
    home->PopulateFromTransferObject(player, false);
    game.setProfile(home->ownersProfile);
    game.loadHomeWorld();
}

/// The battle of the world that the game has just moved to.
inline std::shared_ptr<BattleManager> BindLive() {
    GameManager& game = GameManager::instance();
    auto battle = std::make_shared<BattleManager>();
    battle->initWithGameWorld(game.sharedActiveWorld(), game.sharedProfile());
    // Without this step the battle would not be given the player's troop counts.
    game.sharedProfile()->ApplyTroopCountsToBattle(*battle);
    return battle;
}

// Needs a logged-in player, whose profile is copied into the battle data as it is at this moment.
inline std::shared_ptr<BattleManager> Attack(const PlayerRivalTO& rival) {
    StartBattleData data(*rival.playerState, GameManager::profile()->CreateTO());
    data.SetDataFromRivalData(rival);
    data.isSnapshot = true;
    GameManager::instance().startBattle(data);
    return BindLive();
}

/// A campaign battle's replay is shown on its node's own village.
inline std::shared_ptr<BattleManager> Watch(const std::shared_ptr<BattleOutcome>& outcome,
                                            std::shared_ptr<BattleNode> node = nullptr) {
    GameManager& game = GameManager::instance();
    game.StartReplay(outcome, /*shareable=*/false, /*snapshot=*/true, /*isRecovery=*/false, std::move(node));
    auto battle = std::make_shared<BattleManager>();
    // The attacker is rebuilt from the state stored with the replay and not taken from the
    // logged-in profile, whose army may have changed since.
    battle->initWithGameWorld(game.sharedActiveWorld(),
                              UserProfile::FromTransferObject(*outcome->inputReplay->initialAttackState, true),
                              outcome);
    return battle;
}

inline std::shared_ptr<BattleManager> Watch(const BattleReplayTO& replay) {
    const auto outcome = std::make_shared<BattleOutcome>();
    // Only the inputs are given, so the result has to come from playing them.
    outcome->outcomeKnown = false;
    outcome->PopulateReplayFromTO(replay);
    return Watch(outcome);
}

// One tick is one fixed step of time, which covers several frames at a higher battle speed and
// none during a pause.
inline void Tick(BattleManager& battle, int ticks = 1) {
    for (; ticks > 0; --ticks) battle.Update(Constants::DEFAULT_FIXED_UPDATE);
}

inline bool IsOver(const BattleManager& battle) { return battle.GetState() == BattleState_PostBattle; }

inline void Drop(BattleManager& battle, const std::string& troopId, TilePosition tile,
                 SpendTroopType source = SpendTroopType::Regular) {
    // Only queues the drop; whether it is accepted shows after a Tick. The flag before the source
    // is true for any source but Regular.
    battle.QueueInput(
        std::make_shared<AddUnitBattleInput>(troopId, "", tile, source != SpendTroopType::Regular, source));
}

}  // namespace bramble::RaidStage
