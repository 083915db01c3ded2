/*
 * Gives a building two separate behaviours. In friendly mode it only shows an active look for a
 * few seconds after SetActiveOnCanvas. Otherwise it reads its donated troops once, scans until an
 * opponent is in range, and then releases the troops one by one until the list is empty.
 */
#include "behaviours/defence/GuildHallTileEntityComponent.h"

#include <algorithm>

#include "behaviours/BehaviourSupport.h"
#include "config/EntityTemplate.h"
#include "proto/content/GlobalSettings.pb.h"

namespace bramble {

namespace {

constexpr float kActiveLookSeconds = 5.0f;

}  // namespace

void GuildHallTileEntityComponent::SetActiveOnCanvas() {
    if (parent->state == TileEntityState_Underconstruction) return;
    // Another call while the look is showing starts the five seconds again.
    deactivateTimer = kActiveLookSeconds;
    parent->SetState(TileEntityState_Active);
}

void GuildHallTileEntityComponent::Update(float timeDelta) {
    if (parent->World()->IsFriendlyMode()) {
        UpdateActiveLook(timeDelta);
        return;
    }
    // Done even during construction, which only holds back the scan and the release.
    if (first) ReadDonatedTroops();
    if (!active || parent->state == TileEntityState_Underconstruction) return;

    if (scanning) {
        if (FindTarget()) SpawnUnits();
    } else if (deploying) {
        Deploy(timeDelta);
    }
}

void GuildHallTileEntityComponent::UpdateActiveLook(float timeDelta) {
    // Once the timer has run out, the state is left alone, so Idle is set only once for each
    // activation.
    if (deactivateTimer <= 0) return;
    deactivateTimer -= timeDelta;
    // An upgrade may have begun meanwhile, and it only ever finishes from the construction state.
    if (deactivateTimer <= 0 && parent->state != TileEntityState_Underconstruction)
        parent->SetState(TileEntityState_Idle);
}

void GuildHallTileEntityComponent::ReadDonatedTroops() {
    entities = parent->GetDefensiveUnitsToBeSpawned();
    deployTimer = 0;
    // With no troops the building stays inactive and never searches for targets.
    active = !entities.empty();
    first = false;
}

bool GuildHallTileEntityComponent::FindTarget() const {
    return !parent->parentTileMap->GetPotentialTargetsForEntityWithRange(parent, parent->Template()->attackRangeTiles())
                .empty();
}

void GuildHallTileEntityComponent::SpawnUnits() {
    scanning = false;
    deploying = true;
    parent->SetState(TileEntityState_Active);
}

void GuildHallTileEntityComponent::Deploy(float timeDelta) {
    const float rate = parent->Settings().portalSpawnRate;
    deployTimer += timeDelta;
    // Time left over is carried on, and a long step can release several troops: with a rate of 0.5
    // and 1.2 on the timer, two come out and 0.2 remains. An empty list ends the loop at any rate.
    while (deploying && rate < deployTimer) {
        deployTimer -= rate;
        deploying = SpawnNextUnit();
    }
}

bool GuildHallTileEntityComponent::SpawnNextUnit() {
    // Also keeps size() - 1 below from wrapping around.
    if (entities.empty()) return false;
    // The draw leaves the last troop out, so it always comes last. Stored replays depend on that.
    const TroopTemplate* troop = entities[DrawIndex(entities.size() - 1)];
    // Erasing keeps the order of the rest, so the last troop stays last. Equal entries are
    // interchangeable, so removing the first match is enough.
    entities.erase(std::ranges::find(entities, troop));
    parent->parentTileMap->SpawnDefensiveUnitAtEntity(parent, troop);
    return true;
}

}  // namespace bramble
