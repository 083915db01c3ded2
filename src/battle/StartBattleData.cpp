/*
 * Copies a rival's stakes and power figures into the start data; the two player states come in
 * through the constructor, and the search and snapshot fields keep their values.
 */
#include "battle/StartBattleData.h"

#include "foundation/Rounding.h"

namespace bramble {

StartBattleData::StartBattleData(PlayerStateTO defender, PlayerStateTO attacker)
    : defender(std::move(defender)), attacker(std::move(attacker)) {}

void StartBattleData::SetDataFromRivalData(const PlayerRivalTO& player) {
    honourGain = static_cast<float>(player.attackerHonourGain);
    honourLoss = static_cast<float>(player.attackerhonourLoss);
    warPointsGain = player.attackerWarPointGain;
    warPointsLoss = player.attackerWarPointLoss;
    warPointsBonus = SumWarPointBonuses(player.weaponBonus);
    attackerMaximumSkillXpGain = player.attackerMaximumSkillXpGain;
    ltCushion = player.ltCushion;
    ltRatio = player.ltRatio;
    attackPower = player.attackPower;
    defencePower = player.defencePower;
}

int SumWarPointBonuses(const std::vector<WeaponBonusTO>& weaponBonus) {
    int sum = 0;
    // The sum wraps on overflow, where plain signed addition would be undefined; an empty list
    // gives 0.
    for (const WeaponBonusTO& weapon : weaponBonus) sum = WrappingAdd(sum, weapon.attackerWarPointGainBonus);
    return sum;
}

}  // namespace bramble
