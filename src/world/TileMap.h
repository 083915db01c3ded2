#pragma once

#include <tsl/ordered_map.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Event.h"
#include "foundation/Tracked.h"
#include "world/DeployabilityMap.h"
#include "world/TileContainer.h"
#include "world/TileEntity.h"

namespace bramble {

class CanvasUnitEntityComponent;
class CongaManager;
class FootballManager;
class GatherResourceComponent;
class HeroBuildingComponent;
class StorageResourceComponent;
class TroopProductionComponent;
class TroopUpgradeComponent;
class WalkCostMap;
struct CampTroops;

using TileMapEntityHandler = std::function<void(TileEntity*)>;
using DeployMapGenerationHandler = Event<TileMap*, const DeployabilityMap&>;
/// The buildings taken off the map while editing, by template id. A list may be empty.
using HoldingArea = tsl::ordered_map<std::string, EntityList>;
/// Charges left, by building id.
using TrapCharges = tsl::ordered_map<int, int>;
using DojoList = std::vector<TroopProductionComponent*>;

/// The grid and the entity registry of one world, with a layer for each owner. It keeps every entity it has been given
/// for as long as it lives, so a pointer to a dead one stays readable; only the friendly worlds, which may run for
/// hours, let go of long-spent projectiles.
class TileMap : public Tracked {
public:
    explicit TileMap(GameWorld* world);
    ~TileMap();
    TileMap(const TileMap&) = delete;
    TileMap& operator=(const TileMap&) = delete;

    // ---- Grid, registry and tick (TileMap.cpp) ----

    void Init();
    /// The grid only grows.
    void Resize(TilePosition newSize);
    void Update(float timeDelta);
    void PreBattleUpdate(float timeDelta);
    void StartPreBattle();
    void PopulateTrapsLeft();
    void InvalidateCachedValues();
    GameConfig& Config() const;
    const GlobalSettings& Settings() const;
    /// Asked at every hit and stat read, so during a tick each flag is looked up only once.
    bool FeatureEnabled(FeatureFlags flag) const;

    /// Keeps an entity alive with this map without putting it on the grid. Adding or queueing one does this too.
    TileEntity* Adopt(TileEntity* entity);
    /// Registers at once, leaving the walk-cost map alone. While entities are updating, use the queues instead.
    void AddEntity(TileEntity* entity);
    void ForceAddEntity(TileEntity* entity);
    void QueueForAdd(TileEntity* entity);
    void AddEntity(const TileEntityPtr& entity) { AddEntity(entity.get()); }
    void ForceAddEntity(const TileEntityPtr& entity) { ForceAddEntity(entity.get()); }
    void QueueForAdd(const TileEntityPtr& entity) { QueueForAdd(entity.get()); }
    void RemoveEntity(TileEntity* entity);
    void QueueForRemoval(TileEntity* entity);
    bool IsEntityQueuedForRemoval(const TileEntity* entity) const;
    bool HasAttackersQueuedForAdd() const { return !LayerOf(Owner_Offence).addQueue.empty(); }
    void UpdateEntityPosition(TileEntity* entity, TilePosition pos, bool moving);
    void RemoveEntityFromPosition(TileEntity* entity, TilePosition pos, bool moving);
    /// False, with nothing changed, when the entity may not stand there. The caller sets the entity's own tile.
    bool MoveEntity(TileEntity* entity, TilePosition fromPos, TilePosition toPos);
    /// Puts a building where another stood, in its place in the update order.
    void DoImmediateSwap(TileEntity* toAdd, TileEntity* toRemove);
    /// The defender's entities, then the attacker's.
    void ForEachEntity(const TileMapEntityHandler& handler) const;
    /// The live list: walk it by index, or copy it, if entities may be added or removed meanwhile.
    const EntityList& getAllEntitiesByOwnerType(OwnerType owner) const { return LayerOf(owner).entities; }

    void AddEntityToWalkMap(TileEntity* entity) { AddEntityToWalkMap(entity, entity->tilePos); }
    void AddEntityToWalkMap(TileEntity* entity, TilePosition pos);
    void RemoveEntityFromWalkMap(TileEntity* entity) { RemoveEntityFromWalkMap(entity, entity->tilePos); }
    void RemoveEntityFromWalkMap(TileEntity* entity, TilePosition pos);
    void RegenerateWalkabilityMap();
    bool ReGenerateWalkCostMap(int numIterations, bool fromScratch);
    bool IsRegeneratingWalkMap() const;
    WalkCostNode* GetNodeAtPosition(TilePosition pos) const;
    WalkCostNode* GetCurrentNodeForEntity(const TileEntity* entity) const { return GetNodeAtPosition(entity->tilePos); }

    // ---- Where things may stand (TileMapPlacement.cpp). Outside the grid the answer is null or false. ----

    bool IsTileWithinBounds(int x, int y) const { return x >= 0 && y >= 0 && x < size.x && y < size.y; }
    bool DoesPositionExist(TilePosition pos) const { return IsTileWithinBounds(pos.x, pos.y); }
    bool isTileBoundWithinBounds(int x, int y, int width, int height) const;
    TilePosition GetCenterPosition() const { return {size.x / 2, size.y / 2}; }
    TileContainer* GetTileContainerAtPosition(OwnerType owner, TilePosition pos) const {
        return DoesPositionExist(pos) ? LayerOf(owner).tiles[IndexOf(pos)] : nullptr;
    }
    TileEntity* GetEntityTypeAtPosition(OwnerType owner, TilePosition pos, EntityType type) const;
    /// The first entity of a kind that stands still: decorations, traps and obstacles count.
    static TileEntity* GetBuilding(const TileContainer* container);
    bool IsPositionBlocked(TilePosition pos) const;
    static bool IsEntityFlying(const TileEntity* entity);
    int GetPathfindingValueForEntity(const TileEntity* entity, TilePosition pos) const;
    bool IsPositionWalkableByEntity(const TileEntity* entity, TilePosition pos) const;
    bool IsBattleOrReplay() const;
    /// Without a list of buildings to ignore, only the entity itself may be in the way.
    bool IsTileClearForBuilding(const TileEntity* entity, TilePosition tile,
                                const EntityList* ignoredTiles = nullptr) const;
    bool CanPlaceBuildingAtPosition(const TileEntity* entity, TilePosition tile,
                                    const EntityList* ignoredTiles = nullptr) const;
    bool CanPlaceEntityTypeAtPosition(const EntityTemplate* entityTemplate, OwnerType owner, TilePosition tile) const;

    bool CanDeployAtTilePosition(TilePosition tile, bool isSpell) const;
    bool IsPositionDeployable(TilePosition tile) const { return deployabilityMap.CanDeployAtPoint(tile); }
    bool IsTileInOuterDeployableArea(int x, int y) const;
    void SetTroopDeployableAreas(const std::vector<TileArea>& areas);

    // ---- Targeting (TileMapTargeting.cpp). Ranges scan a square around the asker's first tile, column by column. ----

    void GetAllOpponentsForEntityAtPosition(const TileEntity* entity, TilePosition pos,
                                            const TileMapEntityHandler& callback) const;
    TileEntity* GetTargetForEntityAtPosition(const TileEntity* entity, TilePosition pos) const;
    EntityList GetPotentialTargetsForEntityWithRange(const TileEntity* entity, float range) const;
    EntityList GetPotentialUnitTargetsForEntityWithRange(const TileEntity* entity, float range) const;
    std::vector<TileContainer*> GetTileContainersWithinRange(const TileEntity* entity, float range) const;
    /// The exact-range queries also find the dead.
    EntityList GetAllOpponentsForEntityWithinExactRange(const TileEntity* entity, float range, TilePosition pos,
                                                        Vector2 exactPos) const;
    EntityList GetAllEntitiesWithinExactRange(const TileEntity* entity, float range, TilePosition pos,
                                              Vector2 exactPos) const;
    static bool IsEntityWithinExactRange(Vector2 centre, const TileEntity* entity, float range);
    /// Unfiltered: includes the asker and the dead, and a large ally once for each tile it covers.
    EntityList GetPotentialAlliesForEntityWithRange(const TileEntity* entity, float range) const;
    const EntityList& GetAlliesForEntityAtPosition(const TileEntity* entity, TilePosition pos) const;
    EntityList GetAllOpponentsToEntity(const TileEntity* entity) const;
    /// These three start at `entryPoint` in the owner's list and settle for the first one within four tiles.
    TileEntity* GetClosestOpponentToEntity(const TileEntity* entity, int entryPoint) const;
    TileEntity* GetClosestAllyToEntity(const TileEntity* entity, int entryPoint) const;
    TileEntity* GetClosestInjuredAllyToEntity(const TileEntity* entity, int entryPoint,
                                              const std::string& buffId = {}) const;
    static float GetRoughDistance(const TileEntity* a, const TileEntity* b);
    TileEntity* GetClosestBuildingToEntity(const TileEntity* entity) const;
    EntityList GetAllProperBuildings() const;
    template <typename T>
    EntityList FindAllAlliesWithComponent(const TileEntity* entity) const {
        EntityList allies;
        for (TileEntity* ally : getAllEntitiesByOwnerType(entity->owner)) {
            if (ally != entity && ally->FindComponentType<T>()) allies.push_back(ally);
        }
        return allies;
    }
    bool TargetExists(EntityType type) const;
    bool IsDefensiveEntityOfTypeAtPosition(EntityType type, TilePosition pos) const;
    /// The nodes up to and including the target's; empty when there is no clear line.
    NodeRoute GetStraightLineToTarget(TilePosition pos, EntityType type, TileDirection preferredDir) const;
    TileEntity* GetStraightLineToTargetIgnoringBlockers(TilePosition pos, EntityType type,
                                                        TileDirection preferredDir) const;

    // ---- What the battle asks (TileMapBattle.cpp) ----

    int GetNumTroopsAliveBelongingTo(OwnerType owner) const;
    int GetNumAttackersAlive() const { return GetNumTroopsAliveBelongingTo(Owner_Offence); }
    int GetNumDefensesAlive() const;
    EntityList FindProjectiles() const;
    EntityList FindAttackingTroops(bool alive) const;
    EntityList FindDefendingTroops(bool alive) const;
    void StopAllUnits();
    void ApplyBuffToAllAttackUnits(const std::string& buffId, int seconds);
    float GetSumOfHealthForOwner(OwnerType owner) const;
    float GetSumOfBuildingHealthForOwner(OwnerType owner) const;
    float GetTotalAvailableScore() const;
    const TrapCharges& GetTrapsRemaining();
    std::vector<const TroopTemplate*> GetDefensiveUnits() const;
    void SpawnDefensiveUnitAtEntity(const TileEntity* parent, const TroopTemplate* troopTemplate);
    void SpawnDefensiveUnitsAtEntity(const TileEntity* parent);
    void SetAllNonDefencesToDecorations();
    void SetAllTroopGeneratorsToOffence();

    // ---- Storage and capacities (TileMapStorage.cpp) ----

    int GetStorageCount(ResourceTypes resource) const;
    /// Returns the part that found room.
    int DistributeResourceAmongStorages(ResourceTypes resource, int amount);
    bool SpendResourceFromStorages(ResourceTypes resource, int amount, bool forceSpend);
    int GetAmountAvailableToSpend(ResourceTypes resource) const;
    int GetAmountAvailableToDisplay(ResourceTypes resource) const { return GetAmountAvailableToSpend(resource); }
    int GetTotalResourceStorageCap(ResourceTypes resource) const;
    int GetStealableResourceAmount(ResourceTypes resource) const;
    void ClearResource(ResourceTypes resource);
    void ChangedResource(ResourceTypes resource);
    void TakeResourceFromBuilding(ResourceTypes resource, int buildingId, int quantity);

    int GetTroopCap();
    void UpdateTroopCap();
    int GetSpellCap() const;
    int GetCarpenterSlots();
    int GetCarpenterSlotsUsed();
    void InvalidateCachedCarpenter();
    EntityList GetAllEntitiesUnderConstruction() const;
    int GetCommandCenterLevel() const;
    int GetWpBonusFromBuildings() const;
    float GetSkillXpMultiplierFromBuildings() const;
    int GetTotalDonationSpace() const;

    // ---- Finding buildings, and changing many at once (TileMapFinders.cpp) ----

    int FindEntitiesCountOfType(const std::string& type) const;
    EntityList FindAllBuildingsOfType(const std::string& type) const;
    bool HasBuildingOfTypeAndLevel(const std::string& type, int level) const;
    TileEntity* FindSmith(const std::string& smithType) const;
    TileEntity* GetBlacksmithType(const std::string& type) const { return FindSmith(type); }
    int GetSmithLevel(const std::string& smithType) const;
    TroopUpgradeComponent* FindSmith() const;
    TileEntity* GetCarpenterHut() const;
    TileEntity* FindAlliancePortal() const;
    TileEntity* GetLowestLevelEntityOfType(const std::string& typeName) const;
    TileEntity* GetLowestLevelTroopCamp() const;
    TileEntity* GetLowestLevelSpellCamp() const;
    EntityList FindAllTrapsThatNeedRefilling() const;
    EntityList FindAllBonusTroopCamps() const;
    std::vector<CampTroops> GetBonusTroops() const;
    std::vector<HeroBuildingComponent*> FindAllHeroBuildings() const;
    DojoList FindAllDojos(bool includeSpell) const;
    DojoList FindAllDojosNotUnderConstruction(bool includeSpell);
    TroopProductionComponent* GetNextTroopProductionComponent(const TroopProductionComponent* comp, bool includesSpell);
    TroopProductionComponent* GetPrevTroopProductionComponent(const TroopProductionComponent* comp, bool includesSpell);
    std::vector<StorageResourceComponent*> FindAllStorage(ResourceTypes resource) const;
    /// The command centre only when nothing else stores the resource.
    StorageResourceComponent* FindLowestLevelStorage(ResourceTypes resource) const;
    /// Despite its name, the same choice: carriers have always set out from the smallest storage.
    StorageResourceComponent* FindHighestLevelStorage(ResourceTypes resource) const {
        return FindLowestLevelStorage(resource);
    }
    GatherResourceComponent* FindFullestMine(ResourceTypes resource) const;
    int GetTotalCurrentlyGatherableResource(ResourceTypes resource) const;
    const EntityList& GetAllMines() const { return resourceMines; }
    TileEntity* FindEntityWithName(const std::string& name) const;
    TileEntity* FindEntityOfType(const std::string& type, OwnerType owner, int minLevel = 0) const;
    TileEntity* FindEntityOfTypeOrName(const std::string& name, int minLevel = 0) const;

    void SpendCampTroops(int buildingId);
    void UpdateProductionComponentsFromOutsideCanvas();
    void SetAllEntitiesToTint(Color buildingTint, Color troopTint);
    void DestroyEntitiesWithName(const std::string& name);
    void SetActiveOnEntitiesWithName(const std::string& name, bool active);
    void SetBuildingsToOneHealth(const std::vector<int>& buildingIds);
    void SetAllBuildingsToOneHealth();
    void DebugRemoveAll();
    void DebugSetAllEntitiesOfTypeToTemplate(const std::string& type, const BuildingTemplate* replacement);
    void DebugIsolateTroop(const TileEntity* entity);
    std::string GetWorldStateDebugString() const;

    // ---- Edit mode (TileMapEditMode.cpp) ----

    void SetEditMode(bool editMode) { isEditMode = editMode; }
    bool IsEditMode() const { return isEditMode; }
    static bool IsTileEntityValidForEditMode(const TileEntity* tileEntity);
    void RecordStartPositionOfAllBuildings();
    bool IsEditModeHoldingAreaEmpty() const;
    const HoldingArea& GetHoldingArea() const { return editModeHoldingArea; }
    int GetNumberOfBuildingInHoldingArea(const std::string& id) const;
    void MoveEntityToHoldingArea(TileEntity* tileEntity, bool singular);
    void MoveAllBuildingsToHoldingArea();
    void MoveAllWallsToHoldingArea();
    bool MoveEntityFromHoldingArea(TileEntity* entity, TilePosition pos);
    TileEntity* PlaceBuldingFromHoldingArea(const std::string& buildingId, TilePosition tile);
    /// A waiting building like the given one: of the same level if there is one, else of the same type.
    TileEntity* GetEntityFromHoldingArea(const TileEntity* tileEntity) const;
    /// Returns that building even when it did not fit, so ask `CanRestoreAnotherFromHoldingArea` first.
    TileEntity* RestoreAnotherFromHoldingArea(const TileEntity* tileEntity, int x, int y, bool offset);
    bool CanRestoreAnotherFromHoldingArea(const TileEntity* tileEntity, int x, int y, bool offset) const;
    void PlaceWallFromHoldingAreaAtPosition(int x, int y);
    void SurroundWithWalls(const TileEntity* tileEntity);
    void SurroundAllBuildingsWithWalls();
    bool AreAnyWallsInHoldingArea() const;
    bool AreAnyWallsInWorld() const;
    bool AreAnyValidBuildingsForEditModeInWorld() const;
    EntityList FindAllEntitiesBetweenPositionsForEditMode(TilePosition tilePosition, TilePosition endPosition) const;
    void ResetAllBuildingsToStartOfEdit();
    /// Sends one move for each building that ended elsewhere. Refused while the holding area holds anything.
    bool CommitEditModeChanges();

    // ---- Village life (TileMapVillageLife.cpp) ----

    void SpawnVisualTroop(const std::string& trooptype, TilePosition tilePos);
    void SpawnLowestLevelVisualTroop(const std::string& trooptype, TilePosition tilePos);
    void RemoveVisualTroop(const std::string& type, int count, bool donating);
    void EnsureVisualDonatedTroopParity(const std::vector<const TroopTemplate*>& troops);
    void SpawnVisualDonatedTroop(const TroopTemplate* troopTemplate);
    TileEntity* FindTroopCampWithVisualSpace(int spaceNeeded) const;
    TileEntity* FindAnyTroopCamp() const;
    EntityList FindAllTroopCamps() const;
    TileEntity* FindBonusTroopCampWithMostSpaceForTroop(const std::string& troopId) const;
    void SendVillagerToEntityUnderConstruction(TileEntity* entity);
    void MakeNearbyVillagersRunAway(TileEntity* entity);
    void SetFireToVillagersNearEntity(const TileEntity* entity);
    /// A chance of 0 sends every free villager.
    void SendVillagersToCelebrateNewBuilding(TileEntity* entity, float chance);
    void TellUnitsPostedOnCampToCelebrate(TileEntity* camp);
    bool TellUnitsPostedOnCampToConga(TileEntity* camp, float time, bool plusVillagers);
    void TellAllUnitsToConga(float time, TileEntity* focalBuilding, bool plusVillagers);
    void SendVillagersToCongaLine(float time);
    void TellAllVillagersToFallOver();
    void StartFootballMatch();
    void EndFootballMatch();
    TileEntity* FindRandomVillager() const;
    TileEntity* FindRandomVillagerNear(const TileEntity* entity) const;
    CongaManager* GetCongaManager();

    // ---- Data ----

    GameWorld* const ownerWorld;
    TilePosition size;
    TileEntity* commandCenter = nullptr;
    std::unique_ptr<WalkCostMap> walkMap;
    DeployabilityMap deployabilityMap;
    std::unique_ptr<CongaManager> congaManager;
    std::unique_ptr<FootballManager> footballManager;

    // Frozen while editing, so that a storage in the holding area still counts.
    EntityList resourceStorages;
    EntityList resourceMines;
    EntityList resourceCarriers;

    Event<TileEntity*> onEntityAdded;
    DeployMapGenerationHandler onDeployMapGenerated;
    Event<ResourceTypes> onResourceAmountChanged;  ///< `ResourceTypes_Count` stands for any resource.
    Event<> OnChangedLayout;

private:
    struct Layer {
        std::vector<TileContainer*> tiles;  ///< Column by column.
        EntityList entities;
        EntityList addQueue;
        EntityList removalQueue;
    };

    Layer& LayerOf(OwnerType owner) { return allEntities[static_cast<std::size_t>(owner)]; }
    const Layer& LayerOf(OwnerType owner) const { return allEntities[static_cast<std::size_t>(owner)]; }
    std::size_t IndexOf(TilePosition pos) const {
        return static_cast<std::size_t>(pos.x) * static_cast<std::size_t>(size.y) + static_cast<std::size_t>(pos.y);
    }
    const EntityList& Defenders() const { return LayerOf(Owner_Defence).entities; }
    /// A copy of both owners' lists, the defender's first.
    EntityList Everyone() const;

    void BuildGrid(TilePosition newSize);
    void ApplyQueues();
    void UpdateEntities(float timeDelta);
    void UpdateFootball(float timeDelta);
    std::vector<EntityList*> ResourceListsOf(const TileEntity* entity);
    void JoinResourceLists(TileEntity* entity);
    void LeaveResourceLists(TileEntity* entity);
    void RememberTrapCharges(const TileEntity* entity);
    void RetireProjectile(TileEntity* projectile);
    void FreeOldProjectiles();

    bool IsOpenForBuilding(OwnerType owner, TilePosition tile) const;
    template <typename Visit>
    void ForEachTileInSquare(TilePosition centre, float range, Visit visit) const;
    template <typename Keep>
    EntityList GatherOpponents(const TileEntity* entity, TilePosition centre, float range, Keep keep) const;
    template <typename Visit>
    void VisitFromEntryPoint(OwnerType owner, int entryPoint, Visit visit) const;
    TileEntity* GetClosestTargetable(const TileEntity* entity, OwnerType owner, int entryPoint,
                                     const TileEntity* skipped) const;
    std::optional<TilePosition> FindInStraightLine(TilePosition pos, EntityType type, TileDirection preferredDir,
                                                   bool throughBlockers) const;

    TroopProductionComponent* StepThroughDojos(const TroopProductionComponent* comp, bool includesSpell, int step);
    void HoldAll(bool wallsOnly);
    template <typename T>
    std::vector<T*> FriendlyFigures() const;
    std::vector<CanvasUnitEntityComponent*> GatherDancers(TileEntity* camp, bool anyCamp, bool plusVillagers) const;

    std::array<Layer, OwnerTypeCount> allEntities;
    std::deque<TileContainer> containers;  ///< Never moved, because defences subscribe to them.
    std::vector<TileEntityPtr> kept;
    std::deque<TileEntityPtr> spentProjectiles;
    mutable std::uint64_t scanCount = 0;
    mutable std::vector<std::pair<FeatureFlags, bool>> flagsOfThisTick;
    bool ticking = false;

    int troopCap = -1;
    int carpenterSlots = -1;
    int carpenterSlotsUsed = -1;
    std::optional<DojoList> cachedDojos;
    std::optional<DojoList> cachedSpellDojos;
    std::optional<TrapCharges> trapsLeft;

    HoldingArea editModeHoldingArea;
    bool isEditMode = false;
    bool doingEditModeRestore = false;
};

}  // namespace bramble
