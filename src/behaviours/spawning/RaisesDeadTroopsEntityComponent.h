/*
 * Keeps a queue of troops to raise and a count of those alive, both held against one cap. Callers
 * ask CanRessurectTroops before AddTroopToSpawn, and Update then works through the queue.
 */
#pragma once

#include <deque>
#include <string>

#include "army/troops/TroopRecords.h"
#include "foundation/Event.h"
#include "world/TileEntityComponent.h"
#include "world/TilePosition.h"

namespace bramble {

class TroopEntityParameters;

/// Raises a troop of its own kind of undead where a nearby ally died.
class RaisesDeadTroopsEntityComponent : public TileEntityComponent {
public:
    explicit RaisesDeadTroopsEntityComponent(const TroopEntityParameters* parameters);

    void Init() override;
    void Update(float timeDelta) override;

    int TroopCap() const { return troopCap; }
    float RangeTiles() const { return radius; }
    const std::string& TroopToSpawn() const { return troopToSpawn; }
    bool CanRessurectTroops() const;
    /// The caller checks the cap.
    bool AddTroopToSpawn(TileEntity* deadEntity);

    // Raised once for each successful raise, after the troop is queued for the world.
    Event<> OnResurrectDead;

private:
    TileEntity* SpawnTroop(const TroopToResurrect& entry);
    void TroopWasDestroyed(TileEntity& troop);

    // The constructor replaces this default and the radius with the template's values.
    int troopCap = 5;
    float radius = 5;
    std::string troopToSpawn;
    int troopsAlive = 0;
    std::deque<TroopToResurrect> troopsToResurrect;
    bool isCooling = false;
    // Seconds left; it has meaning only while isCooling is set.
    float cooldownTime = 0;
};

}  // namespace bramble
