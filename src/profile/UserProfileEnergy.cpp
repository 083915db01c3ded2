#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "proto/state/Offers.pb.h"
#include "world/GameWorld.h"

namespace bramble {

// Energy belongs to one war, and what is left of the last one must not pay for attacks in the next.
bool UserProfile::HasEnergyForWar(const std::string& warId, const char* purpose) const {
    const auto state = GetEnergyTo();
    if (!state) {
        Logger::ErrorCh(LogChannels::Config, ErrorCode::ENERGY_NOT_FOUND, purpose, " with war id ", warId,
                        " but profile has no energy state");
    } else if (state->warId != warId) {
        Logger::ErrorCh(LogChannels::Config, ErrorCode::ENERGY_MISMATCH, purpose, " with war id ", warId,
                        " but profile has energy with war id ", state->warId);
    }
    return state && state->warId == warId;
}

int UserProfile::GetEnergyCountForWar(const std::string& warId) const {
    return HasEnergyForWar(warId, "Looking for quantity of energy") ? GetEnergyTo()->quantity : 0;
}

void UserProfile::SpendEnergyForWar(const std::string& warId) {
    if (!HasEnergyForWar(warId, "Looking to spend energy")) return;
    // TODO(wars): energy->SpendEnergy()
}

bool UserProfile::CanSpendEnergyForWar([[maybe_unused]] const std::string& warId) const {
    // TODO(wars): energy && energy->HasWarId(warId) && energy->CanSpend()
    return false;
}

void UserProfile::ConsiderRechargingEnergy() {
    if (!world || world->IsPaused() || !TerritoryState() || !energy) return;
    // TODO(wars): energy->ConsiderRecharging()
}

void UserProfile::AddStarterEnergyForTerritoryWar([[maybe_unused]] const std::string& warTemplateId,
                                                  [[maybe_unused]] const std::string& warId) {
    // TODO(wars): energy = EnergyState::CreateForNewTerritoryWar(warTemplateId, warId)
}

void UserProfile::ForceEnergyToCurrentWar() {
    // TODO(wars): with a clan war whose id the energy does not have (or no energy) and a TerritoryState():
    //   AddStarterEnergyForTerritoryWar(the state's WarTemplateId, the war's id)
}

int UserProfile::GetEnergyCountForCurrentWar() {
    ForceEnergyToCurrentWar();
    const auto state = GetEnergyTo();
    return state ? state->quantity : 0;
}

int UserProfile::GetEnergyCapForCurrentWar() const {
    // TODO(wars): if (energy) return energy->GetCap()
    return 0;
}

TimeSpan UserProfile::GetTimeUntilMoreEnergy() const {
    // TODO(wars): if (energy) return energy->GetTimeUntilRecharge()
    return TimeSpan::Zero();
}

TimeSpan UserProfile::GetTimeUntilFullEnergyRecharge() const {
    // TODO(wars): if (TerritoryState() && energy && its quantity < its cap) return energy->GetTimeUntilFullRecharge()
    return TimeSpan::MinValue();
}

void UserProfile::SetEnergyRechargeTime([[maybe_unused]] std::int64_t rechargeStartTime) {
    // TODO(wars): if (energy) energy->SetRechargeTime(rechargeStartTime)
}

std::optional<EnergyStateTO> UserProfile::GetEnergyTo() const {
    // TODO(wars): if (energy) return energy->CreateTo()
    return std::nullopt;
}

}  // namespace bramble
