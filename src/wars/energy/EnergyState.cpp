/*
 * Keeps the energy for one war: spending can start a timer, and each finished period brings some
 * back until the cap is reached. SpendEnergy decides whether to start the timer, GetEndTime
 * derives the end of the period from the start time and caches it, and ConsiderRecharging runs a
 * RechargeEnergyCommand once that end has passed. The command calls ApplyRecharge between two
 * snapshots of the state. A start time of 0 means that no timer runs, and a change of start time
 * must drop the cached end.
 */
#include "wars/energy/EnergyState.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/ServerTime.h"
#include "services/notifications/Notifications.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/energy/EnergyScaleAlgorithm.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {

std::shared_ptr<EnergyState> EnergyState::CreateForNewTerritoryWar(const std::string& warTemplateId,
                                                                   const std::string& forWarId) {
    const GameConfig& config = *GameManager::gameConfig();
    const TerritoryWarTemplate* war = config.GetTerritoryWarTemplate(warTemplateId);
    // Only a war template that was found can say that it uses no energy; an unknown one goes on to
    // the error below.
    if (war && war->energy.empty()) return nullptr;
    const EnergyTemplate* energy = war ? config.FindEnergyTemplate(war->energy) : nullptr;
    if (!energy) {
        Logger::ErrorCh(LogChannels::Config, ErrorCode::TW_INIT_ENERGY_ERROR,
                        "Tried to init energy at start of territory war with template " + warTemplateId +
                            " but could not find template");
        return nullptr;
    }
    auto state = std::make_shared<EnergyState>();
    state->InitFromTemplate(*energy);
    state->warId = forWarId;
    return state;
}

// Leaves warId alone, so the caller has to set it: DoRecharge does nothing while it differs from
// the id of the player's war.
void EnergyState::InitFromTemplate(const EnergyTemplate& energy) {
    kind = energy;
    templateId = energy.id;
    quantity = energy.maxCount;
    rechargeStartTime = 0;
    ClearCachedEndTime();
}

void EnergyState::PopulateFromTo(const EnergyStateTO& to) {
    templateId = to.id;
    if (const EnergyTemplate* energy = GameManager::gameConfig()->FindEnergyTemplate(templateId)) kind = *energy;
    if (!kind)
        Logger::ErrorCh(LogChannels::Config, ErrorCode::ENERGY_POPULATE_ERROR,
                        "Could not find energy template with id " + templateId);
    SetRechargeTime(to.rechargeStartTime);
    quantity = to.quantity;
    warId = to.warId;
    Logger::LogCh(ENERGY_LOG_CHANNEL, "Init energy from to, quantity:", quantity, ", start time: ", rechargeStartTime);
}

EnergyStateTO EnergyState::CreateTo() const {
    if (!kind)
        Logger::ErrorCh(LogChannels::Config, ErrorCode::ENERGY_POPULATE_ERROR,
                        "Trying to create a TO from Energy State with no template");
    EnergyStateTO to;
    // Without a template the id that was read goes back out, so a state whose template the config
    // lacks keeps its identity.
    to.id = templateId.empty() ? "UNKNOWN" : templateId;
    if (kind) to.id = GetId();
    to.quantity = quantity;
    to.rechargeStartTime = rechargeStartTime;
    to.warId = warId;
    return to;
}

void EnergyState::SpendEnergy() {
    const int cost = kind ? kind->spendingNumber : 0;
    Logger::LogCh(ENERGY_LOG_CHANNEL, "Spending energy, subtracting ", cost, " from ", quantity);
    if (cost > quantity) {
        Logger::ErrorCh(LogChannels::Config, ErrorCode::NEGATIVE_ENERGY, "Spent more energy than can afford, had ",
                        quantity, " and spent ", cost);
    }
    // Overspending is logged but still takes effect: 3 energy and a cost of 5 leave 0.
    quantity = std::max(quantity - cost, 0);
    // Must follow the subtraction, since the "onDeplete" type looks for a quantity of 0.
    ConsiderStartingRechargeTimer();
    ClearCachedEndTime();
    Notifications::Invalidate();
}

void EnergyState::ConsiderStartingRechargeTimer() {
    // A running timer is left as it is, so spending again in the middle of a period doesn't lose
    // the time already waited.
    if (rechargeStartTime != 0 || !kind) return;
    const bool depleted = kind->rechargeType == "onDeplete" && quantity == 0;
    if (!depleted && kind->rechargeType != "continuous") return;
    Logger::LogCh(ENERGY_LOG_CHANNEL, depleted ? "Restarting Recharge Timer on deplete" : "Restarting Recharge Timer");
    SetRechargeTime(ServerTime::NowMs());
}

void EnergyState::SetRechargeTime(std::int64_t startTime) {
    rechargeStartTime = startTime;
    ClearCachedEndTime();
    Logger::LogCh(ENERGY_LOG_CHANNEL, "Setting energy recharge start time to ", startTime, " (",
                  DateTime::FromUnixMs(startTime), ")");
}

DateTime EnergyState::GetEndTime() const {
    if (!_cachedEndTime) _cachedEndTime = CalculateEndTime();
    return *_cachedEndTime;
}

DateTime EnergyState::CalculateEndTime() const {
    return rechargeStartTime == 0 ? DateTime::MaxValue()
                                  : GetEnergyChargeTimeStartingAt(DateTime::FromUnixMs(rechargeStartTime));
}

DateTime EnergyState::GetEnergyChargeTimeStartingAt(DateTime start) const {
    // Without a template the end is never reached, so nothing falls due.
    if (!kind) return DateTime::MaxValue();
    const TerritoryState* map = TerritoryWarHelper::PlayersTerritoryState();
    auto scales = TerritoryWarHelper::GetEnergyScalesForTemplate(map ? map->FindTerritoryWarTemplate() : nullptr);
    if (scales.empty()) return start.AddSeconds(kind->rechargeTimeSeconds);
    return EnergyScaleAlgorithm::CalculateScaledEndTime(start, TerritoryWarHelper::PlayersWar()->StartTime, scales,
                                                        kind->rechargeTimeSeconds);
}

// Negative when the period has ended but its energy has not been added yet.
TimeSpan EnergyState::GetTimeUntilRecharge() const {
    return rechargeStartTime == 0 ? TimeSpan::Zero() : GetEndTime() - ServerTime::Now();
}

TimeSpan EnergyState::GetTimeUntilFullRecharge() const {
    // At least 1, or the loop below would never end for a template that brings nothing.
    const int gain = std::max(kind ? kind->rechargeNumber : 1, 1);
    DateTime full = GetEndTime();
    // The running period already counts as one gain. With a cap of 10, a quantity of 4 and a gain
    // of 2, missing starts at 4 and two more periods are added. They are chained one by one
    // because the scales can give each a different length.
    for (int missing = GetCap() - quantity - gain; missing > 0; missing -= gain)
        full = GetEnergyChargeTimeStartingAt(full);
    const ClanWar* war = TerritoryWarHelper::PlayersWar();
    return war && full > war->EndTime ? TimeSpan::MinValue() : full - ServerTime::Now();
}

bool EnergyState::IsRechargeDue() const {
    if (!kind || quantity >= kind->maxCount || GetEndTime() >= ServerTime::Now()) return false;
    // Periods that take no time and bring nothing would never catch up with the clock.
    return kind->rechargeNumber >= 1 || GetEndTime().ToUnixMs() > rechargeStartTime;
}

void EnergyState::ConsiderRecharging() {
    if (IsRechargeDue()) DoRecharge();
}

void EnergyState::DoRecharge() {
    const ClanWar* war = TerritoryWarHelper::PlayersWar();
    // Energy of another war, or of one not in progress, is not recharged.
    if (!war || war->Status != ClanWarStatusTO::InProgress || war->id != warId) return;
    Logger::LogCh(ENERGY_LOG_CHANNEL, "Executing recharge energy command");
    RechargeEnergyCommand(*this).execute();
}

void EnergyState::ApplyRecharge() {
    while (IsRechargeDue()) {
        Logger::LogCh(ENERGY_LOG_CHANNEL, "Applying energy recharge - adding ", kind->rechargeNumber, " to ", quantity);
        // Example: cap 10, quantity 7, gain 2, unscaled periods of 600 seconds, started 1500
        // seconds ago. The first pass gives 9 and a start 900 seconds ago, the second gives 10
        // instead of 11, and the loop stops.
        quantity = std::min(quantity + kind->rechargeNumber, kind->maxCount);
        SetRechargeTime(GetEndTime().ToUnixMs());
    }
    // Full energy stops the timer. Left set, the old start time would keep
    // ConsiderStartingRechargeTimer from starting a new period at the next spending.
    if (kind && quantity >= kind->maxCount) SetRechargeTime(0);
}

void RechargeEnergyCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::RechargeEnergyType;
    auto& record = change.rechargeEnergy.Ensure();
    record.oldEnergyState = energy.CreateTo();
    energy.ApplyRecharge();
    record.newEnergyState = energy.CreateTo();
}

}  // namespace bramble
