/*
 * Answers what the village holds, can hold, and has free in troops, spells and carpenters. No
 * resource total is kept here: the amounts sit in the storage entities and are summed anew for
 * each question. Deposits and spending both go through ShareOut and then raise
 * onResourceAmountChanged, so listeners see the amounts after the move. The troop cap and the two
 * carpenter counts are cached instead, with a negative number meaning not yet counted, and need
 * refreshing when buildings change.
 */
#include "army/perks/UserPerks.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "profile/UserProfile.h"
#include "world/EntityLists.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// The member to read is passed as a pointer, so one loop serves amounts, caps and loot alike.
// WrappingAdd replaces plain addition because signed overflow is undefined in C++.
int SumOf(const EntityList& entities, int (TileEntity::*amount)(ResourceTypes) const, ResourceTypes resource) {
    int sum = 0;
    for (const TileEntity* entity : entities) sum = WrappingAdd(sum, (entity->*amount)(resource));
    return sum;
}

int SumOf(const EntityList& entities, int (BuildingTemplate::*value)() const) {
    int sum = 0;
    for (const TileEntity* entity : entities) {
        // Entities without a building template add nothing to the sum.
        if (const BuildingTemplate* building = entity->AsBuildingTemplate())
            sum = WrappingAdd(sum, (building->*value)());
    }
    return sum;
}

/// Offers every storage an equal share, then the rest to whoever has room, in order. `move` takes what it can of an
/// offer and says how much that was. Returns what nobody took.
template <typename Move>
int ShareOut(const EntityList& storages, int amount, int share, Move move) {
    int rest = amount;
    // The share is rounded down by the callers, so a remainder is normal: 100 among three storages
    // offers 33 each and leaves 1 for the second pass. A negative answer from `move` makes the
    // rest grow.
    for (std::size_t i = 0; i < storages.size(); ++i) rest -= move(storages[i], share);
    for (std::size_t i = 0; i < storages.size() && rest > 0; ++i) rest -= move(storages[i], rest);
    return rest;
}

int ClanBonus(const GameWorld& world, ClanPerkType perk) {
    // A world without an owner's profile has no clan bonus, and a fractional perk value loses its
    // fraction.
    return world.ownersProfile ? TruncateToInt(world.ownersProfile->Perks().GetPerkValue(perk, 0.0f)) : 0;
}

bool OccupiesCarpenter(const TileEntity* entity) {
    const StructureTileEntityComponent* structure = entity->StructureComponent();
    if (!structure) return false;
    const bool busy = structure->isBeingConstructed || structure->IsUpgrading() || structure->IsRemovingObstacle();
    // A building that is busy while switching mode takes a carpenter only if its settings ask for
    // one.
    return busy && (!structure->IsSwitchingMode() || entity->Settings().modeSwitchNeedsCarpenter == 1);
}

}  // namespace

int TileMap::GetStorageCount(ResourceTypes resource) const {
    return CountWhere(resourceStorages,
                      [resource](const TileEntity* storage) { return storage->IsResourceStorage(resource); });
}

int TileMap::DistributeResourceAmongStorages(ResourceTypes resource, int amount) {
    if (amount < 0) {
        Logger::Error(ErrorCode::ERROR, "Cannot distribute negative resources among storages.");
        return 0;
    }
    const int count = GetStorageCount(resource);
    // An empty count must return here, before the division by it below.
    if (amount == 0 || count == 0) return 0;

    const int rest = ShareOut(resourceStorages, amount, amount / count, [resource](TileEntity* storage, int offer) {
        // Negative for an overfull storage, which so passes its excess on.
        const int room = storage->GetResourceCap(resource) - storage->GetResourceAmount(resource);
        // With a cap of 100 and 120 stored, the room is -20: the storage loses 20, and the rest to
        // hand out grows by 20 for the others.
        const int stored = std::min(offer, room);
        storage->AddResource(resource, stored);
        return stored;
    });
    ChangedResource(resource);
    Logger::LogCh("world", fmt::format("Distributing {} {} among storages - successfully distributed {}", amount,
                                       ResourceTypesUtil::GetName(resource), amount - rest));
    return amount - rest;
}

// Without forceSpend nothing is touched unless the whole amount is there. With it the storages pay
// what they can, and the answer is still true; the unpaid part shows up only in the log.
bool TileMap::SpendResourceFromStorages(ResourceTypes resource, int amount, bool forceSpend) {
    if (!forceSpend && GetAmountAvailableToSpend(resource) < amount) return false;

    // Divided among the storages of every resource, so the first ones end up paying more.
    const int share = resourceStorages.empty() ? 0 : amount / static_cast<int>(resourceStorages.size());
    // Spending 100 with four storages, two of which hold the resource, asks 25 of each. The two
    // pay 50 together, and the second pass asks the first of them for the other 50.
    const int rest = ShareOut(resourceStorages, amount, share, [resource](TileEntity* storage, int asked) {
        const int given = std::min(asked, storage->GetResourceAmountAvailableToSpend(resource));
        storage->AddResource(resource, -given);
        return given;
    });
    ChangedResource(resource);
    Logger::LogCh("world", fmt::format("Spending {} {} from storage - amount left to spend = {}", amount,
                                       ResourceTypesUtil::GetName(resource), rest));
    return true;
}

int TileMap::GetAmountAvailableToSpend(ResourceTypes resource) const {
    return SumOf(resourceStorages, &TileEntity::GetResourceAmountAvailableToSpend, resource);
}

int TileMap::GetTotalResourceStorageCap(ResourceTypes resource) const {
    return SumOf(resourceStorages, &TileEntity::GetResourceCap, resource);
}

// Sums over all defenders and not just the storages, so loot in any other building counts too.
int TileMap::GetStealableResourceAmount(ResourceTypes resource) const {
    return SumOf(Defenders(), &TileEntity::GetStealableResourceAmount, resource);
}

void TileMap::ClearResource(ResourceTypes resource) {
    bool heldAny = false;
    for (TileEntity* storage : resourceStorages) {
        // Must be read before the clearing, which would leave nothing to see. Storages that were
        // already empty cause no change event.
        heldAny |= storage->GetResourceAmount(resource) > 0;
        storage->ClearResourceStorage(resource);
    }
    if (heldAny) ChangedResource(resource);
}

void TileMap::ChangedResource(ResourceTypes resource) { onResourceAmountChanged.Raise(resource); }

void TileMap::TakeResourceFromBuilding(ResourceTypes resource, int buildingId, int quantity) {
    // Storages are searched before mines, and the first entity with the id ends the search.
    for (const EntityList* list : {&resourceStorages, &resourceMines}) {
        if (TileEntity* building =
                FirstWhere(*list, [=](const TileEntity* entity) { return entity->id == buildingId; })) {
            building->AddResource(resource, WrappingMultiply(quantity, -1));
            return;
        }
    }
    Logger::ErrorCh("gamelogic", ErrorCode::GAMELOGIC_ERROR,
                    fmt::format("Failed to find storage with id {} to spennd {} {}", buildingId, quantity,
                                ResourceTypesUtil::GetName(resource)));
}

int TileMap::GetTroopCap() {
    // -1 marks a cap that was never worked out. Later calls return the stored number, so a change
    // of camps shows only after UpdateTroopCap has run.
    if (troopCap == -1) UpdateTroopCap();
    return troopCap;
}

void TileMap::UpdateTroopCap() {
    int cap = ClanBonus(*ownerWorld, ClanPerkType::TroopSpace);
    for (const TileEntity* entity : Defenders()) cap = WrappingAdd(cap, entity->GetTroopSpaceGiven());
    // A camp that waits in the holding area while another finishes still houses its troops.
    for (const auto& [id, held] : editModeHoldingArea) {
        for (const TileEntity* entity : held) cap = WrappingAdd(cap, entity->GetTroopSpaceGiven());
    }
    troopCap = cap;
}

int TileMap::GetSpellCap() const {
    return SumOf(Defenders(), &BuildingTemplate::spellSpaceGiven) + ClanBonus(*ownerWorld, ClanPerkType::SpellSpace);
}

int TileMap::GetCarpenterSlots() {
    // Counted once and then kept until the number is negative again.
    if (carpenterSlots < 0) carpenterSlots = SumOf(Defenders(), &BuildingTemplate::carpenterSlots);
    return carpenterSlots;
}

int TileMap::GetCarpenterSlotsUsed() {
    if (carpenterSlotsUsed < 0) carpenterSlotsUsed = CountWhere(Defenders(), OccupiesCarpenter);
    return carpenterSlotsUsed;
}

// Both getters above go on returning their stored counts until this resets them, so it has to
// follow whatever changes the buildings' slots or the outcome of OccupiesCarpenter.
void TileMap::InvalidateCachedCarpenter() { carpenterSlots = carpenterSlotsUsed = -1; }

// Uses the same test as GetCarpenterSlotsUsed, so that the list and a fresh count agree.
EntityList TileMap::GetAllEntitiesUnderConstruction() const { return AllWhere(Defenders(), OccupiesCarpenter); }

// Without a command center the level counts as 1.
int TileMap::GetCommandCenterLevel() const { return commandCenter ? commandCenter->Template()->level() : 1; }

int TileMap::GetWpBonusFromBuildings() const { return SumOf(Defenders(), &BuildingTemplate::bonusWarPoints); }

// The bonuses add up: 1.5 and 1.2 make 1.7.
float TileMap::GetSkillXpMultiplierFromBuildings() const {
    float multiplier = 1.0f;
    for (const TileEntity* entity : Defenders()) {
        const BuildingTemplate* building = entity->AsBuildingTemplate();
        // Only the part above 1 is added. A building whose value is 0 has to be skipped, or it
        // would take a whole 1 off the multiplier.
        if (building && building->skillXpMultiplier() > 0.0f) multiplier += building->skillXpMultiplier() - 1.0f;
    }
    return multiplier;
}

int TileMap::GetTotalDonationSpace() const { return SumOf(Defenders(), &BuildingTemplate::donatedTroopCapacity); }

}  // namespace bramble
