/*
 * Runs the grid and entity registry of one world, with a layer of tiles, live entities and pending
 * changes for each owner. Init has to precede ticks and resizes, because it creates the grid and
 * the walk-cost map they use. A tick first applies the queues, then, unless the world is paused,
 * updates the entities, the flow field and the village events. Queueing a building alters the
 * walk-cost map at once, while its registration waits for the next drain. Shared pointers in the
 * kept list back the raw pointers in tiles, queues and lists, so these outlast an entity's
 * removal; outside battles, spent projectiles are eventually let go.
 */
#include "world/TileMap.h"

#include "campaign/NodeTemplateHelper.h"
#include "campaign/nodes/BattleNode.h"
#include "config/GameConfig.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "village/ambience/CongaManager.h"
#include "village/ambience/FootballManager.h"
#include "world/EntityLists.h"
#include "world/GameWorld.h"
#include "world/pathing/WalkCostMap.h"

namespace bramble {
namespace {

constexpr std::array owners = {Owner_Defence, Owner_Offence};

/// More sweeps than the flow field of any village needs to settle.
constexpr int sweepsToSettle = 1000;

/// A spent projectile outlives this many later ones, by when its buffs and chains are long over.
constexpr std::size_t spentProjectilesKept = 256;

}  // namespace

TileMap::TileMap(GameWorld* world) : ownerWorld(world) {}

// The managers go first, while the grid and entities they may refer to still exist.
TileMap::~TileMap() {
    congaManager.reset();
    footballManager.reset();
    // A panel may still share an entity; it must not lead back here.
    const auto release = [this](const TileEntityPtr& entity) {
        // An entity may have joined another map since, and that map's pointer must survive this
        // one's end.
        if (entity->parentTileMap == this) entity->parentTileMap = nullptr;
        if (entity->keeper == this) entity->keeper = nullptr;
    };
    std::for_each(kept.begin(), kept.end(), release);
    std::for_each(spentProjectiles.begin(), spentProjectiles.end(), release);
}

void TileMap::Init() {
    // The walk-cost map and the deployability map take their dimensions from the size that this
    // call sets.
    BuildGrid(ownerWorld->size());
    walkMap = std::make_unique<WalkCostMap>(size.x, size.y, this);
    // At home nothing depends on a fresh field, so it may settle at half the cost a tick.
    if (ownerWorld->mode() == TileWorldMode::Canvas) walkMap->regenerationIterations = 1;
    walkMap->Generate();
    deployabilityMap.Resize(size.x, size.y);
}

// Builds both tile lists anew but reuses the containers already in place, so entities standing on
// them stay registered. New containers go to the end of a deque, which leaves the addresses of the
// older ones unchanged.
void TileMap::BuildGrid(TilePosition newSize) {
    for (const OwnerType owner : owners) {
        std::vector<TileContainer*> tiles;
        ForEachTile({}, newSize, [&](TilePosition pos) {
            // The lookup still uses the old size, and so the old column height. Growing from 2x2
            // to 3x3, tile (1, 0) is read at index 1 * 2 + 0 = 2 and lands at index 1 * 3 + 0 = 3.
            TileContainer* old = GetTileContainerAtPosition(owner, pos);
            tiles.push_back(old ? old : &containers.emplace_back());
        });
        LayerOf(owner).tiles = std::move(tiles);
    }
    // Must wait until both layers are rebuilt: set earlier, it would make the lookups above index
    // the old lists with the new height.
    size = newSize;
}

void TileMap::Resize(TilePosition newSize) {
    // Each axis grows on its own: asking for 30x50 on a 40x40 map gives 40x50.
    BuildGrid({std::max(newSize.x, size.x), std::max(newSize.y, size.y)});
    ownerWorld->Setup.Size = size;
    walkMap->Resize(size.x, size.y);
    deployabilityMap.Resize(size.x, size.y);
    RegenerateWalkabilityMap();
}

GameConfig& TileMap::Config() const { return ownerWorld->Config(); }

const GlobalSettings& TileMap::Settings() const { return Config().globalSettings(); }

bool TileMap::FeatureEnabled(FeatureFlags flag) const {
    // Outside UpdateEntities nothing clears the cache, so the config is asked directly. A flag
    // that changes during a tick takes effect for cached answers at the next one.
    if (!ticking) return Config().FeatureEnabled(flag);
    for (const auto& [known, enabled] : flagsOfThisTick) {
        if (known == flag) return enabled;
    }
    const bool enabled = Config().FeatureEnabled(flag);
    flagsOfThisTick.emplace_back(flag, enabled);
    return enabled;
}

// ---- The tick ----

void TileMap::Update(float timeDelta) {
    // Runs even when paused, so entities queued during a pause still appear and disappear.
    ApplyQueues();
    if (ownerWorld->IsPaused()) return;
    UpdateEntities(timeDelta);
    walkMap->Update(timeDelta);
    if (congaManager && congaManager->IsActive()) congaManager->Update(timeDelta);
    if (footballManager) UpdateFootball(timeDelta);
}

void TileMap::PreBattleUpdate(float timeDelta) {
    ApplyQueues();
    ForEachEntity([timeDelta](TileEntity* entity) { entity->PreBattleUpdate(timeDelta); });
    walkMap->Update(timeDelta);
}

// The queues may grow while they are drained.
void TileMap::ApplyQueues() {
    // Within a layer, removals come before additions. Something queued for the first layer while
    // the second is drained waits for the next call.
    for (Layer& layer : allEntities) {
        for (std::size_t i = 0; i < layer.removalQueue.size(); ++i) {
            TileEntity* entity = layer.removalQueue[i];
            // Listeners hear of the removal while the entity is still on its tiles and in the
            // lists. They may queue more, which is why the loop indexes and rereads the size.
            entity->onDestroy.Raise(entity);
            RemoveEntity(entity);
        }
        // A separate pass, after the last onDestroy, because retiring takes the entity out of the
        // kept list. The pointers stay valid here, since nothing is freed before
        // FreeOldProjectiles.
        for (TileEntity* removed : layer.removalQueue) {
            if (removed->entityType == EntityType_Projectile && !IsBattleOrReplay()) RetireProjectile(removed);
        }
        layer.removalQueue.clear();

        for (std::size_t i = 0; i < layer.addQueue.size(); ++i) AddEntity(layer.addQueue[i]);
        layer.addQueue.clear();
    }
    FreeOldProjectiles();
}

void TileMap::UpdateEntities(float timeDelta) {
    // The destructor clears the flag even when an entity's update throws, so FeatureEnabled does
    // not go on answering from a stale cache.
    struct Tick {
        bool& ticking;
        ~Tick() { ticking = false; }
    } const tick{ticking};
    ticking = true;
    flagsOfThisTick.clear();

    for (const Layer& layer : allEntities) {
        const EntityList& entities = layer.entities;
        // The count is taken before the loop, so entities appended by an update wait until the
        // next tick. The second test covers a list that shrinks meanwhile: with 10 at the start
        // and 8 left, the loop ends after index 7.
        for (std::size_t i = 0, count = entities.size(); i < count && i < entities.size(); ++i) {
            entities[i]->Update(timeDelta);
        }
    }
}

void TileMap::UpdateFootball(float timeDelta) {
    try {
        // A false return means the match is over, and the manager is dropped.
        if (!footballManager->Update(timeDelta)) footballManager.reset();
    } catch (const std::exception& error) {
        Logger::ErrorCh("world", ErrorCode::FOOTBALL_ERROR,
                        std::string("Error updating football manager: ") + error.what());
        // A match that failed once is in no state to go on.
        footballManager.reset();
    }
}

void TileMap::StartPreBattle() {
    RegenerateWalkabilityMap();
    PopulateTrapsLeft();
}

void TileMap::PopulateTrapsLeft() {
    if (!trapsLeft) trapsLeft.emplace();
    for (const TileEntity* entity : Defenders()) RememberTrapCharges(entity);
}

void TileMap::RememberTrapCharges(const TileEntity* entity) {
    const BuildingTemplate* building = entity->AsBuildingTemplate();
    // Does nothing until PopulateTrapsLeft has created the table. After that,
    // RemoveEntityFromPosition also calls this, so a trap taken off the map leaves its last count
    // behind under its id.
    if (trapsLeft && building && building->trapRecharges() > 0) (*trapsLeft)[entity->id] = entity->trapChargesAvailable;
}

void TileMap::InvalidateCachedValues() {
    cachedDojos.reset();
    cachedSpellDojos.reset();
    InvalidateCachedCarpenter();
}

// ---- Keeping entities alive ----

TileEntity* TileMap::Adopt(TileEntity* entity) {
    // The keeper mark spares a search through the kept list and prevents a second entry. The
    // entity must already be owned by a shared pointer, or shared_from_this fails.
    if (entity->keeper != this) {
        kept.push_back(entity->shared_from_this());
        entity->keeper = this;
    }
    return entity;
}

void TileMap::RetireProjectile(TileEntity* projectile) {
    // Searches from the back, where recently adopted entities are. Finding nothing is normal for a
    // projectile that was queued twice, as the first pass has already moved it.
    const auto found = std::find_if(kept.rbegin(), kept.rend(),
                                    [projectile](const TileEntityPtr& entity) { return entity.get() == projectile; });
    if (found == kept.rend()) return;
    spentProjectiles.push_back(std::move(*found));
    // The base of a reverse iterator lies one past its element, hence the step. For an element at
    // index 3, found.base() is index 4 and std::next(found).base() is index 3.
    kept.erase(std::next(found).base());
}

void TileMap::FreeOldProjectiles() {
    // With 256 kept, the 257th pushes out the front one, which is the oldest.
    while (spentProjectiles.size() > spentProjectilesKept) {
        // One that changed tile or owner behind the map's back is still listed somewhere.
        TileEntity* oldest = spentProjectiles.front().get();
        for (TileContainer& container : containers) std::erase(container.entities, oldest);
        for (Layer& layer : allEntities) std::erase(layer.entities, oldest);
        // Cleared before the pop, which may destroy the entity. If someone else still shares it,
        // an empty keeper lets a later Adopt take it in again.
        oldest->parentTileMap = nullptr;
        oldest->keeper = nullptr;
        spentProjectiles.pop_front();
    }
}

// ---- Registration ----

void TileMap::AddEntity(TileEntity* entity) {
    // The back pointer is set before InitComponents, so components can already reach the map while
    // they initialise.
    Adopt(entity)->parentTileMap = this;
    entity->InitComponents();
    UpdateEntityPosition(entity, entity->tilePos, false);

    const BuildingTemplate* building = entity->AsBuildingTemplate();
    if (!isEditMode && building && building->bonusTroopCount() > 0) ownerWorld->PopulateBonusTroops(entity);
}

void TileMap::ForceAddEntity(TileEntity* entity) {
    AddEntity(entity);
    AddEntityToWalkMap(entity);
}

void TileMap::QueueForAdd(TileEntity* entity) {
    // The layer is chosen by the owner at this moment, so the owner should not change while the
    // entity waits.
    LayerOf(entity->owner).addQueue.push_back(Adopt(entity));
    AddEntityToWalkMap(entity);
}

void TileMap::RemoveEntity(TileEntity* entity) { RemoveEntityFromPosition(entity, entity->tilePos, false); }

void TileMap::QueueForRemoval(TileEntity* entity) {
    LayerOf(entity->owner).removalQueue.push_back(Adopt(entity));
    // Paths open up at once, although the entity stays in the live list until the queue is
    // drained.
    RemoveEntityFromWalkMap(entity);
}

bool TileMap::IsEntityQueuedForRemoval(const TileEntity* entity) const {
    return Holds(LayerOf(entity->owner).removalQueue, entity);
}

// When moving, only the tiles change; otherwise the entity is registered as well. The entity's own
// tilePos is left alone, and tiles outside the grid are logged and skipped.
void TileMap::UpdateEntityPosition(TileEntity* entity, TilePosition pos, bool moving) {
    if (!entity) {
        Logger::WarnCh("world", "Tried to update entity position but entity was null.");
        return;
    }
    Adopt(entity);
    ForEachTile(pos, entity->tileSize, [&](TilePosition tile) {
        if (TileContainer* container = GetTileContainerAtPosition(entity->owner, tile)) {
            container->AddEntity(entity);
        } else {
            Logger::DebugCh("world",
                            fmt::format("Tried to get tile container for '{}' at position '{}' but it was null.",
                                        NameOf(entity->owner), tile.ToString()));
        }
    });

    if (!moving) {
        EntityList& entities = LayerOf(entity->owner).entities;
        // Keeps a repeated registration from doubling the entry, and lets DoImmediateSwap put the
        // new building in its slot beforehand.
        if (!Holds(entities, entity)) entities.push_back(entity);
        entity->parentTileMap = this;
        onEntityAdded.Raise(entity);
        if (!isEditMode) JoinResourceLists(entity);
        if (entity->Template()->type == Constants::CastleBuildingTypeName) commandCenter = entity;
        // Comes after the event, so any list a listener caused to be cached too early is
        // discarded.
        InvalidateCachedValues();
    }
    if (entity->entityType < EntityType_Unit) OnChangedLayout.Raise();
}

// Uses the entity's current owner and the given position, so both must match those it was placed
// with. The entity keeps its pointer to this map after removal.
void TileMap::RemoveEntityFromPosition(TileEntity* entity, TilePosition pos, bool moving) {
    ForEachTile(pos, entity->tileSize, [&](TilePosition tile) {
        if (TileContainer* container = GetTileContainerAtPosition(entity->owner, tile)) container->RemoveEntity(entity);
    });
    if (moving) return;

    RemoveFirst(LayerOf(entity->owner).entities, entity);
    if (!isEditMode) LeaveResourceLists(entity);
    if (entity == commandCenter) commandCenter = nullptr;
    InvalidateCachedValues();
    RememberTrapCharges(entity);
}

std::vector<EntityList*> TileMap::ResourceListsOf(const TileEntity* entity) {
    std::vector<EntityList*> lists;
    if (entity->IsResourceStorage()) lists.push_back(&resourceStorages);
    if (entity->IsResourceMine()) lists.push_back(&resourceMines);
    if (entity->IsResourceCarrier()) lists.push_back(&resourceCarriers);
    return lists;
}

void TileMap::JoinResourceLists(TileEntity* entity) {
    for (EntityList* list : ResourceListsOf(entity)) {
        if (!Holds(*list, entity)) list->push_back(entity);
        // Raised even if the entity was already listed, as its amounts may count differently now.
        ChangedResource(ResourceTypes::ResourceTypes_Count);
    }
}

void TileMap::LeaveResourceLists(TileEntity* entity) {
    for (EntityList* list : ResourceListsOf(entity)) {
        RemoveFirst(*list, entity);
        ChangedResource(ResourceTypes::ResourceTypes_Count);
    }
}

bool TileMap::MoveEntity(TileEntity* entity, TilePosition fromPos, TilePosition toPos) {
    if (!IsPositionWalkableByEntity(entity, toPos)) return false;
    RemoveEntityFromPosition(entity, fromPos, true);
    UpdateEntityPosition(entity, toPos, true);
    // The old tiles must be cleared before the new ones are entered. A 2x2 building moving from
    // (4, 4) to (5, 4) covers column 5 both times, and the reverse order would take out the cost
    // just added there.
    RemoveEntityFromWalkMap(entity, fromPos);
    if (entity->IsBuildingType()) {
        // Buildings that swap, or move together, do so one by one: another may stand on these tiles already.
        ForEachTile(fromPos, entity->tileSize, [&](TilePosition tile) {
            const TileContainer* container = GetTileContainerAtPosition(entity->owner, tile);
            TileEntity* other = container ? container->GetBuildingEntity() : nullptr;
            // The entity already stands on its new tiles, which may overlap the old ones, so it
            // can turn up here itself; it is entered below instead.
            if (other && other != entity) walkMap->CalculateForAddEntity(other, tile);
        });
    }
    AddEntityToWalkMap(entity, toPos);
    return true;
}

void TileMap::DoImmediateSwap(TileEntity* toAdd, TileEntity* toRemove) {
    // Kept even if the swap fails, because the old building already points at it.
    Adopt(toAdd);
    EntityList& entities = LayerOf(Owner_Defence).entities;
    // The new building takes over this slot before the old one is removed, so neither the removal
    // nor AddEntity shifts the order. Swapping B for D in A, B, C gives A, D, C.
    const auto slot = std::find(entities.rbegin(), entities.rend(), toRemove);
    if (slot == entities.rend()) {
        Logger::ErrorCh("world", ErrorCode::ENTITY_ERROR,
                        fmt::format(" Couldn't replace {} with {}", toRemove->ToString(), toAdd->ToString()));
        return;
    }
    *slot = toAdd;

    // Editing freezes the resource lists, but a finished upgrade must reach them all the same.
    RemoveEntityFromWalkMap(toRemove);
    RemoveEntity(toRemove);
    if (isEditMode) LeaveResourceLists(toRemove);
    toRemove->onDestroy.Raise(toRemove);

    AddEntityToWalkMap(toAdd);
    AddEntity(toAdd);
    if (isEditMode) JoinResourceLists(toAdd);
    InvalidateCachedValues();
}

void TileMap::ForEachEntity(const TileMapEntityHandler& handler) const {
    for (const Layer& layer : allEntities) {
        // Reads the live size at each step, so entities appended by the handler are visited in the
        // same pass, unlike in UpdateEntities.
        for (std::size_t i = 0; i < layer.entities.size(); ++i) handler(layer.entities[i]);
    }
}

EntityList TileMap::Everyone() const {
    EntityList everyone;
    for (const Layer& layer : allEntities)
        everyone.insert(everyone.end(), layer.entities.begin(), layer.entities.end());
    return everyone;
}

// ---- The flow field ----

void TileMap::AddEntityToWalkMap(TileEntity* entity, TilePosition pos) {
    // Units and projectiles have no part in the walk-cost map, so callers may pass any entity.
    if (!entity->IsBuildingType()) return;
    Adopt(entity);
    ForEachTile(pos, entity->tileSize, [&](TilePosition tile) { walkMap->CalculateForAddEntity(entity, tile); });
}

void TileMap::RemoveEntityFromWalkMap(TileEntity* entity, TilePosition pos) {
    if (!entity->IsBuildingType()) return;
    ForEachTile(pos, entity->tileSize, [&](TilePosition tile) { walkMap->CalculateForRemoveEntity(entity, tile); });
}

void TileMap::RegenerateWalkabilityMap() {
    // The field has to settle first, because the deployability map is derived from it. There may
    // be no battle node, in which case the boundaries from the settings apply.
    walkMap->RegenerateWalkMap(sweepsToSettle, true);
    const BattleNode* node = ownerWorld->battleNode.get();
    const bool freeDeploy = node && NodeTemplateHelper::HasTag(*node->nodeTemplate, "freedeploy");
    deployabilityMap.GenerateDeployabilityMap(*walkMap, freeDeploy ? 0 : Settings().wallDeployabilityBoundary,
                                              freeDeploy ? 0 : Settings().buildingDeployabilityBoundary);
    onDeployMapGenerated.Raise(this, deployabilityMap);
}

bool TileMap::ReGenerateWalkCostMap(int numIterations, bool fromScratch) {
    return walkMap->RegenerateWalkMap(numIterations, fromScratch);
}

bool TileMap::IsRegeneratingWalkMap() const { return walkMap->shouldRegenerate; }

WalkCostNode* TileMap::GetNodeAtPosition(TilePosition pos) const { return walkMap->GetNodeAtPos(pos); }

}  // namespace bramble
