/*
 * Ties the player's energy to the war it was granted for. Queries that take a war id compare it
 * with the id stored in the energy and treat a mismatch as having none, while those for the
 * current war work on whatever energy is held. GetEnergyCountForCurrentWar first replaces missing
 * or outdated energy; the const getters change nothing and fall back to a default value.
 */
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "proto/state/Offers.pb.h"
#include "wars/energy/EnergyState.h"
#include "wars/territory/TerritoryState.h"
#include "world/GameWorld.h"

namespace bramble {

// Energy belongs to one war, and what is left of the last one must not pay for attacks in the next.
bool UserProfile::HasEnergyForWar(const std::string& warId, const char* purpose) const {
    const auto state = GetEnergyTo();
    if (!state) {
        Logger::ErrorCh(LogChannels::Config, ErrorCode::ENERGY_NOT_FOUND,
                        fmt::format("{} with war id {} but profile has no energy state", purpose, warId));
    } else if (state->warId != warId) {
        Logger::ErrorCh(
            LogChannels::Config, ErrorCode::ENERGY_MISMATCH,
            fmt::format("{} with war id {} but profile has energy with war id {}", purpose, warId, state->warId));
    }
    return state && state->warId == warId;
}

int UserProfile::GetEnergyCountForWar(const std::string& warId) const {
    return HasEnergyForWar(warId, "Looking for quantity of energy") ? GetEnergyTo()->quantity : 0;
}

void UserProfile::SpendEnergyForWar(const std::string& warId) {
    // A true answer implies that energy is set, because GetEnergyTo yields a value only then, so
    // the pointer needs no test of its own.
    if (!HasEnergyForWar(warId, "Looking to spend energy")) return;
    energy->SpendEnergy();
}

// A mismatch is an ordinary "no" here and is not logged as an error, unlike in HasEnergyForWar.
bool UserProfile::CanSpendEnergyForWar(const std::string& warId) const {
    return energy && energy->HasWarId(warId) && energy->CanSpend();
}

void UserProfile::ConsiderRechargingEnergy() {
    if (!world || world->IsPaused() || !TerritoryState() || !energy) return;
    energy->ConsiderRecharging();
}

void UserProfile::AddStarterEnergyForTerritoryWar(const std::string& warTemplateId, const std::string& warId) {
    energy = EnergyState::CreateForNewTerritoryWar(warTemplateId, warId);
}

void UserProfile::ForceEnergyToCurrentWar() {
    // Energy that already carries the current war's id is left alone, so repeated calls do not
    // refill it.
    if (!TerritoryState() || (energy && energy->HasWarId(GetClanWar()->id))) return;
    AddStarterEnergyForTerritoryWar(TerritoryState()->WarTemplateId, GetClanWar()->id);
}

int UserProfile::GetEnergyCountForCurrentWar() {
    ForceEnergyToCurrentWar();
    return energy ? energy->GetQuantity() : 0;
}

int UserProfile::GetEnergyCapForCurrentWar() const { return energy ? energy->GetCap() : 0; }

TimeSpan UserProfile::GetTimeUntilMoreEnergy() const {
    return energy ? energy->GetTimeUntilRecharge() : TimeSpan::Zero();
}

TimeSpan UserProfile::GetTimeUntilFullEnergyRecharge() const {
    // MinValue means that there is nothing to count down: no territory war, no energy, or a full
    // stock. With a cap of 5, a quantity of 4 gives a time and 5 gives MinValue.
    if (TerritoryState() && energy && energy->GetQuantity() < energy->GetCap())
        return energy->GetTimeUntilFullRecharge();
    return TimeSpan::MinValue();
}

void UserProfile::SetEnergyRechargeTime(std::int64_t rechargeStartTime) {
    if (energy) energy->SetRechargeTime(rechargeStartTime);
}

std::optional<EnergyStateTO> UserProfile::GetEnergyTo() const {
    return energy ? std::optional(energy->CreateTo()) : std::nullopt;
}

}  // namespace bramble
