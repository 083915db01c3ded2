#pragma once

#include "economy/Cost.h"

namespace bramble {

struct HeroTemplate;

// How long a hurt hero heals. Without a template, or its troop, there is nothing to heal.
class HeroRechargeAlgorithm {
public:
    HeroRechargeAlgorithm() = delete;

    static int GetNumberOfSecondsToRecharge(const HeroTemplate* hero, int hpRemaining);
    static int GetMaximumRechargeTimeInSeconds(const HeroTemplate* hero);
    // The share of a recharge from death that is done; not clamped.
    static float GetPercentFromSeconds(const HeroTemplate* hero, int secondsRemaining);
    static Cost GetCostForTimeToRechargeHero(int totalSeconds);
};

}  // namespace bramble
