#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/DateTime.h"
#include "net/AuditChangeCommand.h"
#include "proto/Content.h"
#include "proto/State.h"

namespace bramble {

/// The player's energy for one territory war: each attack spends some, and it comes back period by period.
class EnergyState {
public:
    static constexpr char ENERGY_LOG_CHANNEL[] = "energy";

    /// Full. Null for a war that uses no energy, and with an error for a missing template.
    static std::shared_ptr<EnergyState> CreateForNewTerritoryWar(const std::string& warTemplateId,
                                                                 const std::string& forWarId);
    void InitFromTemplate(const EnergyTemplate& energy);
    void PopulateFromTo(const EnergyStateTO& to);
    EnergyStateTO CreateTo() const;

    bool HasId(const std::string& energyId) const { return kind && kind->id == energyId; }
    std::string GetId() const { return kind ? kind->id.Text() : "NO_TEMPLATE"; }
    bool HasWarId(const std::string& id) const { return warId == id; }
    const std::string& GetWarId() const { return warId; }
    int GetQuantity() const { return quantity; }
    int GetCap() const { return kind ? kind->maxCount : 0; }

    bool CanSpend() const { return kind && quantity >= kind->spendingNumber; }
    void SpendEnergy();

    /// In Unix milliseconds; 0 stops the timer.
    void SetRechargeTime(std::int64_t startTime);
    void ClearCachedEndTime() { _cachedEndTime.reset(); }
    /// The end of the running period; DateTime::MaxValue if none runs.
    DateTime GetEndTime() const;
    DateTime GetEnergyChargeTimeStartingAt(DateTime start) const;
    TimeSpan GetTimeUntilRecharge() const;
    /// TimeSpan::MinValue if it will not be full before the war ends.
    TimeSpan GetTimeUntilFullRecharge() const;

    /// Called every fixed step: records a recharge when a period has ended.
    void ConsiderRecharging();
    /// Adds the energy of every period that has ended, each starting where the last one ended.
    void ApplyRecharge();

private:
    DateTime CalculateEndTime() const;
    bool IsRechargeDue() const;
    void ConsiderStartingRechargeTimer();
    void DoRecharge();

    std::string templateId;
    std::optional<EnergyTemplate> kind;
    int quantity = 0;
    std::int64_t rechargeStartTime = 0;
    std::string warId;
    mutable std::optional<DateTime> _cachedEndTime;
};

class RechargeEnergyCommand : public AuditChangeCommand {
public:
    explicit RechargeEnergyCommand(EnergyState& state) : energy(state) {}

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

    EnergyState& energy;
};

}  // namespace bramble
