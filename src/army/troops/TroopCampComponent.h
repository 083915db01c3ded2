#pragma once

#include "army/troops/TroopRecords.h"
#include "economy/Cost.h"
#include "foundation/DateTime.h"
#include "world/TileEntityComponent.h"

#include <optional>

namespace bramble {

// A bonus camp: lends a fixed group of troops to a raid, then cools down.
class TroopCampComponent : public TileEntityComponent {
public:
    explicit TroopCampComponent(int cooldownDurationSeconds) : cooldownDurationSeconds(cooldownDurationSeconds) {}

    void Init() override;
    void Update(float timeDelta) override;
    void PopulateFromTransferObject(const BuildingTO& to) override;
    void PopulateToTransferObject(BuildingTO& to) override;

    // These follow the building's boost.
    std::string GetTroopId() const;
    int GetTroopCount() const;
    const CampTroops& GetCampTroops();
    RarityType GetRarity() const;

    bool IsCampAvailable() const;
    // Negative once the cool-down has passed.
    int GetSecondsRemaining() const;
    int GetFullCooldownTime() const { return cooldownDurationSeconds; }
    void SpendTroops();

    Cost GetCostForTimeSkipCooldown() const;
    void SkipCooldown();
    void DoSkipCooldown(Cost cost);

private:
    bool BoostChangesTroopType() const;

    int cooldownDurationSeconds;
    std::optional<DateTime> cooldownEndTime;
    bool boosted = false;
    std::optional<CampTroops> details;
};

}  // namespace bramble
