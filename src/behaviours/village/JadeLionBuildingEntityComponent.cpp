/*
 * Decides once, in `Init`, whether the statue will come to life, then counts down and spawns its
 * units a single time.
 */
#include "behaviours/village/JadeLionBuildingEntityComponent.h"

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "behaviours/village/VillageSupport.h"

namespace bramble {

void JadeLionBuildingEntityComponent::Init() {
    spawnTimer = ShouldDoSpawn() ? VillageRandom().Range(5.0f, 30.0f) : -1.0f;
}

bool JadeLionBuildingEntityComponent::ShouldDoSpawn() const {
    const StructureTileEntityComponent* structure = parent->StructureComponent();
    if (structure && (structure->isBeingConstructed || structure->IsUpgrading())) return false;
    if (parent->World()->mode() != TileWorldMode::Canvas) return false;
    // One number in a hundred lets the lion out, and a debug user skips the draw. A refusal leaves
    // the timer at -1, so `Update` returns at once from then on.
    return GameManager::instance().debugUser || VillageRandom().Range(0, 100) == 50;
}

void JadeLionBuildingEntityComponent::Update(float timeDelta) {
    if (spawnTimer <= 0) return;
    spawnTimer -= timeDelta;
    if (spawnTimer > 0 || hasSpawned) return;
    hasSpawned = true;
    Spawn();
}

void JadeLionBuildingEntityComponent::Spawn() { parent->SpawnTransportedUnits(true); }

}  // namespace bramble
