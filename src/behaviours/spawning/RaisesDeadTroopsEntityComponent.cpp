/*
 * Dead entities handed to AddTroopToSpawn wait in a queue, and Update raises a replacement for one
 * entry at a time, oldest first, with a cooldown after each attempt. Living raised troops are
 * counted on spawning and discounted through their destroy event. That count and the queue length
 * together decide whether CanRessurectTroops lets more in.
 */
#include "behaviours/spawning/RaisesDeadTroopsEntityComponent.h"

#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "foundation/Logger.h"
#include "world/GameWorld.h"
#include "world/parameters/TroopEntityParameters.h"

namespace bramble {

namespace {

constexpr float kSecondsBetweenRaises = 2.0f;

}  // namespace

RaisesDeadTroopsEntityComponent::RaisesDeadTroopsEntityComponent(const TroopEntityParameters* parameters)
    : troopCap(parameters->resurrectTroopCap()),
      radius(parameters->resurrectTroopTileRange()),
      troopToSpawn(parameters->resurrectTroopId()) {}

void RaisesDeadTroopsEntityComponent::Init() { Logger::DebugCh(LogChannels::Battle, "Dead troop resurrector init"); }

bool RaisesDeadTroopsEntityComponent::CanRessurectTroops() const {
    // Waiting entries count as if already alive: with a cap of 5, 3 alive and 2 queued leave no
    // room.
    return troopsAlive + static_cast<int>(troopsToResurrect.size()) < troopCap;
}

bool RaisesDeadTroopsEntityComponent::AddTroopToSpawn(TileEntity* deadEntity) {
    if (!deadEntity || !deadEntity->Template()->HasTag(EntityTemplateTags::canResurrect)) return false;
    troopsToResurrect.emplace_back(troopToSpawn, *deadEntity);
    return true;
}

void RaisesDeadTroopsEntityComponent::Update(float timeDelta) {
    if (isCooling) {
        cooldownTime -= timeDelta;
        // The update that ends the cooldown raises nothing; the next one does.
        isCooling = cooldownTime > 0;
    } else if (!troopsToResurrect.empty()) {
        isCooling = true;
        cooldownTime = kSecondsBetweenRaises;
        SpawnTroop(troopsToResurrect.front());
        // SpawnTroop reads the entry by reference, so it is removed only afterwards. It goes even
        // when the spawn failed, so an unknown id cannot block the queue.
        troopsToResurrect.pop_front();
    }
}

TileEntity* RaisesDeadTroopsEntityComponent::SpawnTroop(const TroopToResurrect& entry) {
    const TroopTemplate* kind = parent->Config().getTroopTemplate(entry.TroopId);
    if (!kind) {
        Logger::WarnCh(LogChannels::Battle,
                       fmt::format("Couldn't find troop template to spawn for id {}", entry.TroopId));
        return nullptr;
    }
    const TileEntityPtr troop = kind->createEntity(entry.SpawnedUnitOwner, parent->World()->mode());
    if (!troop) return nullptr;

    // Counted only once creation has succeeded, so that every increment has a troop whose
    // destruction can undo it.
    ++troopsAlive;
    troop->SetInitialTilePosition(parent->parentTileMap, entry.SpawnPos);
    parent->World()->QueueForAdd(troop);
    troop->onDestroy.Add(this, [this](TileEntity* lost) { TroopWasDestroyed(*lost); });
    OnResurrectDead.Raise();
    troop->TriggerResurrected();
    return troop.get();
}

void RaisesDeadTroopsEntityComponent::TroopWasDestroyed(TileEntity& troop) {
    troop.onDestroy.Remove(this);
    --troopsAlive;
}

}  // namespace bramble
