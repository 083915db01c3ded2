/*
 * Sets up an attacker and a rival with known numbers, and offers short steps for running a raid
 * between them. Attack starts the game and the battle; Tick, Drop, PlayOut and the others then
 * work on that battle, so a battle has to be there first. Inputs and states are queued and take
 * effect as ticks run. Tests may change the state or the village before the start.
 */
#pragma once

#include <gmock/gmock.h>

#include "tests/battle/RaidStage.h"
#include "tests/support/GameFixture.h"

namespace bramble {

/// A player with ten swordsmen, and a rival whose village is a castle and a storage, with 30 honour at stake.
class SimulatedRaidFixture : public GameFixture {
public:
    static constexpr char swordsman[] = "TRP_swordsman_1";

    SimulatedRaidFixture() {
        state.troops = {{.type = "swordsman", .count = 10, .level = 1}};
        state.profile->trophy = 100;
        AddResource(state, ResourceTypes::Solid, 50);
        // The rival's state must exist before Village is used, since that dereferences it.
        rival.playerState = PlayerState("rival");
        // Tests refer to these buildings by the ids 1 and 2, so their order matters.
        AddBuilding(Village(), "BLD_castle_1", {20, 20});
        AddBuilding(Village(), "BLD_solidStorage_1", {26, 20});
        AddResource(Village(), ResourceTypes::Solid, 600);
        rival.attackerHonourGain = 30;
        rival.attackerhonourLoss = -12;
        rival.attackerWarPointGain = 3;
        rival.attackerWarPointLoss = -1;
    }

    PlayerStateTO& Village() { return *rival.playerState; }

    void Attack() {
        Start();
        battle = RaidStage::Attack(rival);
    }

    void Tick(int ticks = 1) { RaidStage::Tick(*battle, ticks); }

    void Drop(int count, TilePosition tile = {15, 21}) {
        for (; count > 0; --count) RaidStage::Drop(*battle, swordsman, tile);
    }

    BattleOutcome& PlayOut() {
        // The limit turns a battle that never ends into a failed expectation instead of an endless
        // loop.
        for (int i = 0; i < 5000 && !RaidStage::IsOver(*battle); ++i) Tick();
        EXPECT_TRUE(RaidStage::IsOver(*battle));
        return *battle->outcome;
    }

    BattleOutcome& Retreat() {
        battle->QueueInput(std::make_shared<RetreatBattleInput>());
        return PlayOut();
    }

    /// Destroys a building of the rival, and lets the battle notice.
    void Raze(int buildingId) {
        battle->world->FindTileEntityById(buildingId)->TakeDamage(1e6f, nullptr);
        Tick();
    }

    void SkipPreBattle() {
        // The state is only queued here; the tick lets the battle take it up.
        battle->QueueState(BattleState_Battle);
        Tick();
    }

    EntityList Attackers() const { return battle->world->tilemap->FindAttackingTroops(true); }

    PlayerRivalTO rival;
    std::shared_ptr<BattleManager> battle;
};

}  // namespace bramble
