#pragma once

#include <vector>

#include "world/TileEntityComponent.h"

namespace bramble {

class TroopTemplate;

/// The clan hall: lets the donated troops out one by one once an attacker comes within range.
class GuildHallTileEntityComponent : public TileEntityComponent {
public:
    void Init() override { first = true; }
    void Update(float timeDelta) override;
    void StartBattle() override { scanning = true; }

    /// Shows the hall busy for a few seconds, as when a donation arrives.
    void SetActiveOnCanvas();

private:
    void UpdateActiveLook(float timeDelta);
    void ReadDonatedTroops();
    bool FindTarget() const;
    void SpawnUnits();
    void Deploy(float timeDelta);
    bool SpawnNextUnit();

    bool active = false;
    bool scanning = false;
    bool deploying = false;
    /// The donated troops still inside.
    std::vector<const TroopTemplate*> entities;
    float deployTimer = 0;
    bool first = false;
    float deactivateTimer = 0;
};

}  // namespace bramble
