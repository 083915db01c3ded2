/*
 * Turns lost health into healing time, and time into a premium price for skipping it. Both time
 * methods go through SecondsToHeal, one with the actual loss and one with all health lost plus the
 * extra time for death. That longest time is also the base of the progress share. A missing
 * template or troop gives 0 seconds, and so a share of 1.
 */
#include "army/heroes/HeroRechargeAlgorithm.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/costs/PriceAlgorithms.h"
#include "foundation/Rounding.h"

namespace bramble {
namespace {

const TroopTemplate* TroopOf(const HeroTemplate* hero) {
    return hero ? GameManager::gameConfig()->getTroopTemplate(hero->troopTemplateId) : nullptr;
}

float SecondsToHeal(const HeroTemplate& hero, int hpLost, bool died) {
    // The whole-second rate is the older field, kept for content that has not moved on.
    const float rate =
        hero.rechargeTimeSecsPerHp != 0.0f ? hero.rechargeTimeSecsPerHp : static_cast<float>(hero.rechargeTimePerHp);
    // At 0.5 seconds per hp, 200 lost hp take 100 seconds; a death time of 60 makes it 160.
    const float seconds = rate * static_cast<float>(hpLost);
    return died ? seconds + static_cast<float>(hero.rechargeTimeForDeath) : seconds;
}

float SecondsFromDeath(const HeroTemplate* hero) {
    const TroopTemplate* troop = TroopOf(hero);
    return troop ? SecondsToHeal(*hero, troop->HP(), true) : 0.0f;
}

}  // namespace

int HeroRechargeAlgorithm::GetNumberOfSecondsToRecharge(const HeroTemplate* hero, int hpRemaining) {
    const TroopTemplate* troop = TroopOf(hero);
    if (!troop || hpRemaining >= troop->HP()) return 0;
    // Exactly 0 hp counts as a death. Fractions are dropped, so 99.9 seconds become 99.
    return FloorToInt(SecondsToHeal(*hero, troop->HP() - hpRemaining, hpRemaining == 0));
}

int HeroRechargeAlgorithm::GetMaximumRechargeTimeInSeconds(const HeroTemplate* hero) {
    return FloorToInt(SecondsFromDeath(hero));
}

float HeroRechargeAlgorithm::GetPercentFromSeconds(const HeroTemplate* hero, int secondsRemaining) {
    const float full = SecondsFromDeath(hero);
    // With 160 seconds from death and 40 remaining, 120 / 160 gives 0.75. A full time of 0 cannot
    // be divided by and reads as done.
    return full == 0.0f ? 1.0f : (full - static_cast<float>(secondsRemaining)) / full;
}

Cost HeroRechargeAlgorithm::GetCostForTimeToRechargeHero(int totalSeconds) {
    return ScaledPremiumCost(TimeCostAlgorithm::GetCostForTime(totalSeconds),
                             GameManager::gameConfig()->globalSettings().heroRechargeSkipCostFactor);
}

}  // namespace bramble
