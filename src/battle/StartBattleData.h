#pragma once

#include <optional>
#include <string>
#include <vector>

#include "proto/state/PlayerState.pb.h"

namespace bramble {

/// What a battle against a player is started from: both sides, and what is at stake.
struct StartBattleData {
    StartBattleData(PlayerStateTO defender, PlayerStateTO attacker);

    /// Takes over the stakes and the matchmaking figures.
    void SetDataFromRivalData(const PlayerRivalTO& player);

    PlayerStateTO defender;
    PlayerStateTO attacker;
    /// The collectable group searched for.
    std::optional<std::string> collectionId;
    std::string territoryNodeId;
    float honourGain = 0;
    float honourLoss = 0;
    int warPointsGain = 0;
    int warPointsLoss = 0;
    int warPointsBonus = 0;
    int attackerMaximumSkillXpGain = 0;
    float ltCushion = 0;
    float ltRatio = 0;
    float defencePower = 0;
    float attackPower = 0;
    bool isSnapshot = false;
    /// A ghost is not released when the player leaves before the battle.
    bool isGhost = false;
};

/// The extra war points that war weapons put on a battle.
int SumWarPointBonuses(const std::vector<WeaponBonusTO>& weaponBonus);

}  // namespace bramble
