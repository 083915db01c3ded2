/*
 * Keeps one hero's level and its two timers, each stored as an optional end time that is compared
 * with server time. Every price is worked out from the time left or the next level's template and
 * passed to a command, which spends and records it. Starting an upgrade sets its end; nothing here
 * ends it by itself, so ConsiderFinishingUpgrade has to be called repeatedly to raise the level.
 * Most state changes end in FireStatusChangeEvent, which tells the hero's own listeners and then
 * the profile.
 */
#include "army/heroes/OwnedHero.h"

#include "app/GameManager.h"
#include "army/heroes/HeroCommands.h"
#include "army/heroes/HeroRechargeAlgorithm.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/costs/PriceAlgorithms.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "foundation/ServerTime.h"
#include "platform/system/Sound.h"
#include "profile/UserProfile.h"
#include "proto/state/Army.pb.h"

namespace bramble {
namespace {

constexpr Cost kNothingToPay(0, ResourceTypes::Gas);

// No end time gives exactly zero, while an end that has passed gives a negative span.
// ConsiderFinishingUpgrade depends on that difference.
TimeSpan TimeUntil(const std::optional<DateTime>& end) { return end ? *end - ServerTime::Now() : TimeSpan::Zero(); }

}  // namespace

OwnedHero::OwnedHero(std::string type) : heroType(std::move(type)) {}

OwnedHero::OwnedHero(const HeroTO& to) : heroType(to.type), heroLevel(to.level) {
    if (to.rechargeFinishTime != 0) {
        fullRechargeTime = DateTime::FromUnixMs(to.rechargeFinishTime);
        // The full length is not saved, so the bar starts again from what is left.
        const std::int64_t secondsLeft = fullRechargeTime->ToUnixMs() / 1000 - ServerTime::NowMs() / 1000;
        // Both times are cut to whole seconds before the subtraction: an end at 10,900 ms seen at
        // 4,100 ms gives 10 - 4 = 6.
        initialFullRechargeTimeSeconds = TruncateToInt(static_cast<double>(secondsLeft));
    }
    if (to.upgradeFinishTime != 0) {
        finishUpgradingTime = DateTime::FromUnixMs(to.upgradeFinishTime);
        // The length is not part of the saved state, so it is read again from the next level, as
        // in StartUpgrading. Without that template it stays 0.
        if (const HeroTemplate* next = GetNextLevelTemplate()) secondsToUpgrade = next->upgradeTime;
    }
}

HeroTO OwnedHero::PopulateToTO() const {
    HeroTO to;
    to.type = heroType;
    to.level = heroLevel;
    if (fullRechargeTime) to.rechargeFinishTime = fullRechargeTime->ToUnixMs();
    if (finishUpgradingTime) to.upgradeFinishTime = finishUpgradingTime->ToUnixMs();
    return to;
}

const HeroTemplate* OwnedHero::GetTemplate() const {
    return GameManager::gameConfig()->FindHeroByTypeAndLevel(heroType, heroLevel);
}

const HeroTemplate* OwnedHero::GetNextLevelTemplate() const {
    // Null when the content has no further level, which is how CanUpgrade recognises the top one.
    return GameManager::gameConfig()->FindHeroByTypeAndLevel(heroType, WrappingAdd(heroLevel, 1));
}

const TroopTemplate* OwnedHero::GetTroopTemplate() const {
    const HeroTemplate* hero = GetTemplate();
    return hero ? GameManager::gameConfig()->getTroopTemplate(hero->troopTemplateId) : nullptr;
}

std::string OwnedHero::GetHeroId() const {
    if (const HeroTemplate* hero = GetTemplate()) return hero->id;
    Logger::ErrorCh(LogChannels::Config, ErrorCode::HERO_ERROR,
                    fmt::format("Hero template not found: {} level {}", heroType, heroLevel));
    return "INVALID_HERO";
}

// The end time may stay set after it has passed, so having a value does not by itself mean that
// the hero is still healing.
bool OwnedHero::IsFullyCharged() const { return !fullRechargeTime || *fullRechargeTime < ServerTime::Now(); }

void OwnedHero::SetPostBattleHealth(int healthRemaining) {
    const int seconds = HeroRechargeAlgorithm::GetNumberOfSecondsToRecharge(GetTemplate(), healthRemaining);
    // Less than a second of healing starts no timer, raises no event and leaves an earlier timer
    // as it was.
    if (seconds < 1) return;
    fullRechargeTime = ServerTime::Now().AddSeconds(seconds);
    initialFullRechargeTimeSeconds = seconds;
    FireStatusChangeEvent();
}

TimeSpan OwnedHero::GetTimeUntilRecharge() const { return TimeUntil(fullRechargeTime); }

Cost OwnedHero::GetCostToSkipHeal() const {
    const TimeSpan left = GetTimeUntilRecharge();
    if (left <= TimeSpan::Zero()) return kNothingToPay;
    // Part of a second is not charged: 90.7 seconds left are priced as 90.
    return HeroRechargeAlgorithm::GetCostForTimeToRechargeHero(TruncateToInt(left.TotalSeconds()));
}

void OwnedHero::PayToSkipHeal() { SkipHeroRechargeCommand(*this, GetCostToSkipHeal()).execute(); }

void OwnedHero::DoPayToSkipHeal() {
    fullRechargeTime.reset();
    FireStatusChangeEvent();
}

bool OwnedHero::CanUpgrade() const { return GetNextLevelTemplate() && !IsCurrentlyUpgrading(); }

Cost OwnedHero::GetCostToUpgrade() const {
    const HeroTemplate* next = GetNextLevelTemplate();
    return next ? Cost(next->upgradePrice, ResourceTypesUtil::ResourceFromString(next->upgradeResource))
                : kNothingToPay;
}

void OwnedHero::StartUpgrading() {
    if (!CanUpgrade()) return;
    // The price and the length both belong to the level after the current one, so they are read
    // before heroLevel changes. CanUpgrade has already shown that its template exists, which is
    // why the next line needs no null check.
    StartUpgradingHeroCommand(*this, GetCostToUpgrade()).execute();
    secondsToUpgrade = GetNextLevelTemplate()->upgradeTime;
    finishUpgradingTime = ServerTime::Now().AddSeconds(secondsToUpgrade);
    FireStatusChangeEvent();
}

bool OwnedHero::ConsiderFinishingUpgrade() {
    // Zero has to count as not finished, because it is also the answer when no upgrade is running;
    // otherwise every call would give an idle hero a level.
    if (GetTimeUntilFinishedUpgrade() >= TimeSpan::Zero()) return false;
    FinishUpgradingHeroCommand(*this).execute();
    // Clears the end time as well, so the next call returns false and one upgrade gives one level.
    FinishUpgrade();
    return true;
}

// A new level comes fully healed.
void OwnedHero::FinishUpgrade() {
    ++heroLevel;
    fullRechargeTime.reset();
    finishUpgradingTime.reset();
    secondsToUpgrade = 0;
    Sound::Get().PostEvent("researchtraining_finish");
    FireStatusChangeEvent();
}

TimeSpan OwnedHero::GetTimeUntilFinishedUpgrade() const { return TimeUntil(finishUpgradingTime); }

Cost OwnedHero::GetCostToSkipUpgrade() const {
    const TimeSpan left = GetTimeUntilFinishedUpgrade();
    if (left <= TimeSpan::Zero()) return kNothingToPay;
    return {TimeCostAlgorithm::GetCostForTime(TruncateToInt(left.TotalSeconds())), ResourceTypes::Premium};
}

// The upgrade may have ended while the confirmation was open; setting its end again would give a second level.
void OwnedHero::PayToSkipUpgrade() {
    if (IsCurrentlyUpgrading()) SkipUpgradingHeroCommand(*this, GetCostToSkipUpgrade()).execute();
}

// Leaves the level alone and raises no event. Once the clock has moved past this moment,
// ConsiderFinishingUpgrade takes the normal path, with its record, sound and event.
void OwnedHero::DoPayToSkipUpgrade() { finishUpgradingTime = ServerTime::Now(); }

void OwnedHero::FireStatusChangeEvent() {
    OnHeroStatusChanged.Raise();
    // The hero can change while there is no profile; its own listeners have been told by then.
    if (UserProfile* profile = GameManager::profile()) profile->FireStateChangeForHero(*this);
}

}  // namespace bramble
