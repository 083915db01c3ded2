/*
 * Answers questions about a battle and makes its bulk changes, working over the entity lists the
 * map keeps for attacker and defender. Counts and sums are worked out afresh on each call by
 * filtering those lists on entity type and, in places, on whether the entity is alive. The changes
 * write straight to the entities: state and buffs for attackers, type and owner for defenders.
 * Donated troops take a path of their own, from the world owner's profile through their templates
 * into the map's add queue.
 */
#include "config/TroopTemplate.h"
#include "foundation/Constants.h"
#include "profile/UserProfile.h"
#include "world/EntityLists.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// With alive false the life test is dropped, so living and dead troops both come back. Units with
// no move speed are left out either way.
EntityList MobileTroops(const EntityList& entities, bool alive) {
    return AllWhere(entities, [alive](const TileEntity* entity) {
        return entity->entityType == EntityType_Unit && entity->Parameters->moveTilePerSec() > 0.0f &&
               (!alive || entity->IsAlive());
    });
}

// Leans on the order of the EntityType enum: every type up to and including lastType is summed, so
// inserting or moving a type there changes the totals.
float SumUpTo(EntityType lastType, const EntityList& entities, float (TileEntity::*value)() const) {
    float sum = 0.0f;
    for (const TileEntity* entity : entities) {
        if (entity->entityType <= lastType) sum += (entity->*value)();
    }
    return sum;
}

}  // namespace

int TileMap::GetNumTroopsAliveBelongingTo(OwnerType owner) const {
    const int fighting = CountWhere(getAllEntitiesByOwnerType(owner), [](const TileEntity* entity) {
        const bool armedUnit = entity->entityType == EntityType_Unit && entity->Template()->damagePerHit() > 0.0f;
        return entity->IsAlive() && (armedUnit || entity->entityType == EntityType_TroopGenerator);
    });
    // Whatever waits in the add queue counts too, without a look at its type or damage: three
    // living fighters and two queued entities give five.
    return fighting + static_cast<int>(LayerOf(owner).addQueue.size());
}

int TileMap::GetNumDefensesAlive() const {
    return CountWhere(Defenders(), [](const TileEntity* entity) {
        const EntityType type = entity->entityType;
        // FakeDecoration counts as a defence but Decoration does not, so whatever
        // SetAllNonDefencesToDecorations has converted drops out of this count.
        const bool fights =
            type == EntityType_DefensiveBuilding || type == EntityType_FakeDecoration || type == EntityType_Unit;
        return fights && entity->IsAlive() && entity->Template()->id != Constants::VILLAGER_ID;
    });
}

EntityList TileMap::FindProjectiles() const {
    EntityList projectiles;
    for (const OwnerType owner : {Owner_Offence, Owner_Defence}) {
        for (TileEntity* entity : getAllEntitiesByOwnerType(owner)) {
            if (entity->entityType == EntityType_Projectile) projectiles.push_back(entity);
        }
    }
    return projectiles;
}

EntityList TileMap::FindAttackingTroops(bool alive) const {
    return MobileTroops(getAllEntitiesByOwnerType(Owner_Offence), alive);
}

EntityList TileMap::FindDefendingTroops(bool alive) const { return MobileTroops(Defenders(), alive); }

void TileMap::StopAllUnits() {
    // Walks a copy, so a state change that adds or removes entities cannot upset the loop. Only
    // the attacker's list is halted.
    for (TileEntity* attacker : EntityList(getAllEntitiesByOwnerType(Owner_Offence))) {
        attacker->SetVelocity({});
        attacker->SetState(TileEntityState_PostBattle);
    }
}

void TileMap::ApplyBuffToAllAttackUnits(const std::string& buffId, int seconds) {
    for (TileEntity* attacker : EntityList(getAllEntitiesByOwnerType(Owner_Offence))) {
        attacker->ApplyBuff(buffId, static_cast<float>(seconds));
    }
}

float TileMap::GetSumOfHealthForOwner(OwnerType owner) const {
    return SumUpTo(EntityType_AnyBuilding, getAllEntitiesByOwnerType(owner), &TileEntity::GetHealth);
}

float TileMap::GetSumOfBuildingHealthForOwner(OwnerType owner) const {
    return SumUpTo(EntityType_AnyNonWallBuilding, getAllEntitiesByOwnerType(owner), &TileEntity::GetHealth);
}

float TileMap::GetTotalAvailableScore() const {
    return SumUpTo(EntityType_AnyBuilding, Defenders(), &TileEntity::GetScoreValue);
}

const TrapCharges& TileMap::GetTrapsRemaining() {
    // Filling comes first because trapsLeft is dereferenced right after. The caller gets the map's
    // own charges by reference.
    PopulateTrapsLeft();
    return *trapsLeft;
}

std::vector<const TroopTemplate*> TileMap::GetDefensiveUnits() const {
    // A world whose owner has no profile yields an empty list, which makes
    // SpawnDefensiveUnitsAtEntity do nothing.
    const UserProfile* owner = ownerWorld->ownersProfile.get();
    return owner ? owner->GetDonatedTroopTemplates() : std::vector<const TroopTemplate*>();
}

void TileMap::SpawnDefensiveUnitAtEntity(const TileEntity* parent, const TroopTemplate* troopTemplate) {
    if (const TileEntityPtr troop = troopTemplate->createEntity(Owner_Defence, ownerWorld->mode())) {
        troop->SetTilePosition(parent->GetCentrePos());
        troop->SetTileOffset({0.4f, 0.0f});
        // Not through the world: a donated troop's death earns the attacker no score.
        QueueForAdd(troop);
    }
    ownerWorld->defenceTroopsWereUsed = true;
}

void TileMap::SpawnDefensiveUnitsAtEntity(const TileEntity* parent) {
    for (const TroopTemplate* troop : GetDefensiveUnits()) SpawnDefensiveUnitAtEntity(parent, troop);
}

// These two change owners in place: the buildings stay in the defender's list and on the defender's tiles.
void TileMap::SetAllNonDefencesToDecorations() {
    for (TileEntity* entity : Defenders()) {
        if (entity->entityType == EntityType_DefensiveBuilding || entity->entityType == EntityType_TroopGenerator ||
            entity->Template()->type == Constants::CastleBuildingTypeName) {
            continue;
        }
        // The old type is overwritten and kept nowhere here. Converted entities stay in this list,
        // so a second call would process them again.
        entity->entityType = EntityType_Decoration;
        entity->owner = entity->GetOppositeOwner();
    }
}

void TileMap::SetAllTroopGeneratorsToOffence() {
    if (!ownerWorld->IsDefensiveCampaignBattle()) return;
    for (TileEntity* entity : Defenders()) {
        // Counts that go by list, such as GetNumTroopsAliveBelongingTo, still find these
        // generators under the defender.
        if (entity->entityType == EntityType_TroopGenerator) entity->owner = Owner_Offence;
    }
}

}  // namespace bramble
