#pragma once

#include "economy/Cost.h"
#include "foundation/DateTime.h"
#include "foundation/Event.h"
#include "foundation/Tracked.h"

#include <optional>
#include <string>

namespace bramble {

class TroopTemplate;
struct HeroTemplate;
struct HeroTO;

// One of the player's heroes, with its two independent timers: the recharge after a battle, and the upgrade.
class OwnedHero : public Tracked {
public:
    explicit OwnedHero(std::string type);
    explicit OwnedHero(const HeroTO& to);

    const HeroTemplate* GetTemplate() const;
    const HeroTemplate* GetNextLevelTemplate() const;
    const TroopTemplate* GetTroopTemplate() const;
    // The id of the current level's template.
    std::string GetHeroId() const;
    const std::string& GetHeroType() const { return heroType; }
    int GetHeroLevel() const { return heroLevel; }

    bool IsFullyCharged() const;
    // Stays true after the end time, until ConsiderFinishingUpgrade has run.
    bool IsCurrentlyUpgrading() const { return finishUpgradingTime.has_value(); }
    bool IsAvailableForBattle() const { return IsFullyCharged() && !IsCurrentlyUpgrading(); }

    void SetPostBattleHealth(int healthRemaining);
    TimeSpan GetTimeUntilRecharge() const;
    int GetInitialFullRechargeTimeSeconds() const { return initialFullRechargeTimeSeconds; }
    Cost GetCostToSkipHeal() const;
    void PayToSkipHeal();

    bool CanUpgrade() const;
    Cost GetCostToUpgrade() const;
    void StartUpgrading();
    bool ConsiderFinishingUpgrade();
    TimeSpan GetTimeUntilFinishedUpgrade() const;
    int GetTotalSecondsForUpgrade() const { return secondsToUpgrade; }
    Cost GetCostToSkipUpgrade() const;
    void PayToSkipUpgrade();

    // The skip commands call these once their record is queued.
    void DoPayToSkipHeal();
    void DoPayToSkipUpgrade();

    HeroTO PopulateToTO() const;

    Event<> OnHeroStatusChanged;

private:
    void FinishUpgrade();
    void FireStatusChangeEvent();

    std::string heroType;
    int heroLevel = 1;
    std::optional<DateTime> fullRechargeTime;
    std::optional<DateTime> finishUpgradingTime;
    int secondsToUpgrade = 0;
    int initialFullRechargeTimeSeconds = 0;
};

}  // namespace bramble
