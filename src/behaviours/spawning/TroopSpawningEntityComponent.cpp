/*
 * Spawns troops on a timer while active and below the cap, and replaces a loss at once if the cap
 * had been reached. The parent's destroy flag can turn the spawned troops into patrollers, and in
 * a battle or replay it also brings one out during Init. Every spawn goes through SpawnTroop,
 * which resets the timer, counts the troop and subscribes to its destruction.
 */
#include "behaviours/spawning/TroopSpawningEntityComponent.h"

#include <optional>

#include "behaviours/defence/PatrollerEntityComponent.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "world/GameWorld.h"

namespace bramble {

namespace {

struct PatrolFlag {
    int radius = 0;
    std::string script;
};

/// Level design asks for a patroller through the destroy flag: "patrol; 6; walk:3,4|wait:2".
std::optional<PatrolFlag> ReadPatrolFlag(const TileEntity& generator) {
    const std::vector<std::string> parts = StringUtils::SplitBySemicolon(generator.GetFlagOnDestroy());
    if (parts.size() != 3 || !EqualsIgnoreCase(parts[0], "patrol")) return std::nullopt;
    // A radius that cannot be read becomes 0, for which GetSpawnedPatrollerEntity makes no
    // patroller and SpawnTroop falls back to an ordinary troop.
    return PatrolFlag{NumberFormat::TryParseInt(parts[1]).value_or(0), parts[2]};
}

}  // namespace

void TroopSpawningEntityComponent::Init() {
    Logger::DebugCh(LogChannels::Battle, "Troop spawner init");
    if (parent->parentTileMap->IsBattleOrReplay() && ReadPatrolFlag(*parent)) SpawnTroop();
}

void TroopSpawningEntityComponent::Update(float timeDelta) {
    if (!active) return;
    timeSinceSpawn += timeDelta;
    if (SpawnDelay <= timeSinceSpawn && troopsAlive < SpawnCap) SpawnTroop();
}

void TroopSpawningEntityComponent::SetActive(bool isActive) {
    // A full timer makes the first troop due on the next Update. Switching on again while active
    // leaves the timer alone.
    if (isActive && !active) timeSinceSpawn = SpawnDelay;
    active = isActive;
}

TileEntity* TroopSpawningEntityComponent::SpawnTroop() {
    // Reset before anything can fail, so a missing template is retried after SpawnDelay and not on
    // every update.
    timeSinceSpawn = 0;
    const TroopTemplate* kind = parent->Config().getTroopTemplate(SpawnedUnitId);
    if (!kind) {
        Logger::WarnCh(LogChannels::Battle,
                       fmt::format("Couldn't find troop template to spawn for id {}", SpawnedUnitId));
        return nullptr;
    }
    TileEntityPtr troop = GetSpawnedPatrollerEntity(*kind);
    if (!troop) troop = kind->createEntity(SpawnedUnitOwner, parent->World()->mode());
    if (!troop) return nullptr;

    ++troopsAlive;
    parent->SetPositionOfCentreSpawnedEntity(troop.get());
    parent->World()->QueueForAdd(troop);
    troop->onDestroy.Add(this, [this](TileEntity* lost) { TroopWasDestroyed(*lost); });
    return troop.get();
}

TileEntityPtr TroopSpawningEntityComponent::GetSpawnedPatrollerEntity(const TroopTemplate& troop) const {
    const std::optional<PatrolFlag> patrol = ReadPatrolFlag(*parent);
    if (!patrol || patrol->radius == 0) return nullptr;
    return PatrollerEntityComponent::CreatePatroller(troop, patrol->script, static_cast<float>(patrol->radius));
}

void TroopSpawningEntityComponent::TroopWasDestroyed(TileEntity& troop) {
    troop.onDestroy.Remove(this);
    // Read before the decrement. With a cap of 10, a loss from 10 is replaced right here, while a
    // loss from 9 waits for the timer in Update.
    const bool wasAtCap = troopsAlive == SpawnCap;
    --troopsAlive;
    if (active && wasAtCap) SpawnTroop();
}

}  // namespace bramble
