#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Event.h"
#include "foundation/Tracked.h"
#include "world/TileMap.h"

namespace bramble {

class BattleNode;
struct CanvasSizeTemplate;
struct HeroBattleAvailabilityTO;
struct PlayerStateTO;
struct WorldTO;

struct WorldSetup {
    /// The classic 42 by 42 grid.
    explicit WorldSetup(TileWorldMode mode);
    WorldSetup(const CanvasSizeTemplate& canvasSize, TileWorldMode mode);

    static WorldSetup FromTransferObject(const PlayerStateTO& state, TileWorldMode mode);
    /// Hand-made villages all have the classic size.
    template <typename Village>
    static WorldSetup FromVillage(const Village& /*village*/, TileWorldMode mode) {
        return WorldSetup(mode);
    }

    TilePosition Size;
    TileWorldMode Mode;
};

/// Amounts of one resource, by building id, in the order the buildings were first robbed.
using StolenByBuilding = tsl::ordered_map<int, int>;

/// One village as a world: at home, on a visit, in a battle or in a replay. Make it with `std::make_shared`.
class GameWorld : public Tracked, public std::enable_shared_from_this<GameWorld> {
public:
    using EntityChangeCallback = Event<TileEntity*>;

    static constexpr std::array<std::string_view, 9> ghostTypes = {
        "swordsman", "ninja", "archer", "oni", "jadelion", "master", "ramcrew", "mongol", "assassin"};

    explicit GameWorld(WorldSetup setup);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    TilePosition size() const { return Setup.Size; }
    TileWorldMode mode() const { return Setup.Mode; }
    GameConfig& Config() const { return *config; }
    bool IsFriendlyMode() const { return mode() == TileWorldMode::Canvas || mode() == TileWorldMode::Visiting; }
    bool IsCanvasModeOrFriendVisit() const;
    bool IsPlayerDefending() const;
    bool IsDefensiveCampaignBattle() const;
    /// The profile whose perks a side fights with, or null.
    UserProfile* ProfileOf(OwnerType owner) const {
        return (owner == Owner_Defence ? ownersProfile : attackerProfile).get();
    }

    /// `snapshot` marks a stored state (a battle's target, a replay). Without an owner, one is made from the state.
    void PopulateFromTransferObject(const PlayerStateTO& state, bool snapshot,
                                    std::shared_ptr<UserProfile> owner = nullptr);
    /// Writes the owner and the buildings; nothing else of a world is ever saved.
    void PopulateToTransferObject(PlayerStateTO& state) const;

    /// Adds now. A defending building that does not fit is moved to the nearest free place.
    void AddEntity(TileEntity* entity);
    /// Adds at the start of the next tick.
    void QueueForAdd(TileEntity* entity);
    void AddEntity(const TileEntityPtr& entity) { AddEntity(entity.get()); }
    void QueueForAdd(const TileEntityPtr& entity) { QueueForAdd(entity.get()); }
    void FinishBuildOrUpgrade(TileEntity* entity);
    /// Among the defender's entities only.
    TileEntity* FindTileEntityById(int id) const;
    const EntityList& GetAllMines() const { return tilemap->GetAllMines(); }
    std::vector<HeroBuildingComponent*> FindAllHeroBuildings() const { return tilemap->FindAllHeroBuildings(); }

    void Update(float timeDelta);
    void PreBattleUpdate(float timeDelta);
    void HealUpAllBuildings(float timeDelta);
    void Pause(bool pause) { paused = pause; }
    bool IsPaused() const { return paused; }

    void CalculateStealableAmounts(bool pve);
    void StartPreBattle();
    void StartBattle();
    void EndBattle();
    /// Neither is clamped to 100.
    float GetDamagePercentage() const;
    float GetScorePercentage() const;
    void OnEntityDamaged(TileEntity* entity, float damage, DamageFlags flags, TileEntity* attacker);
    void OnEntityDestroyed(TileEntity* entity);
    void CalculateResourcesStolen(TileEntity* entity, float damage);
    void StealResource(ResourceTypes resource, int buildingId, int quantity);

    // ---- Village life (GameWorldVillageLife.cpp) ----

    void PopulateVisualTroops();
    void PopulateVillagers();
    bool ShouldHaveVillagers() const;
    void PopulateBonusTroops(TileEntity* building);
    /// A figure that is on no map yet; null for no template, or for a troop that has no figure.
    TileEntityPtr SpawnCanvasTroop(const TroopTemplate* troopTemplate,
                                   const EntityVariationTemplateWrapper* variation = nullptr) const;
    void SpawnVisualTroop(const std::string& trooptype, TilePosition tilePos, bool lowestLevel);
    void SpawnLowestLevelVisualTroop(const std::string& trooptype, TilePosition tilePos) {
        SpawnVisualTroop(trooptype, tilePos, true);
    }
    void SpawnVisualDonatedTroop(const TroopTemplate* troopTemplate, TilePosition tilePos);
    void RemoveVisualTroop(const std::string& type, int count, bool donating) {
        tilemap->RemoveVisualTroop(type, count, donating);
    }
    void SpawnResourceCarrier(const TileEntity* startPoint, TileEntity* endPoint);
    void SpawnGhost();

    // ---- Edit mode: see `TileMap` ----

    void SetEditMode(bool editMode) { tilemap->SetEditMode(editMode); }
    bool IsEditModeHoldingAreaEmpty() const { return tilemap->IsEditModeHoldingAreaEmpty(); }
    bool CommitEditModeChanges() { return tilemap->CommitEditModeChanges(); }
    void RecordStartPositionOfAllBuildings() { tilemap->RecordStartPositionOfAllBuildings(); }
    void ResetAllBuildingsToStartOfEdit() { tilemap->ResetAllBuildingsToStartOfEdit(); }
    void MoveAllBuildingsToHoldingArea() { tilemap->MoveAllBuildingsToHoldingArea(); }
    void MoveAllWallsToHoldingArea() { tilemap->MoveAllWallsToHoldingArea(); }
    void MoveBuildingToHoldingArea(TileEntity* tileEntity) { tilemap->MoveEntityToHoldingArea(tileEntity, true); }
    const HoldingArea& GetHoldingArea() const { return tilemap->GetHoldingArea(); }
    TileEntity* PlaceBuldingFromHoldingArea(const std::string& buildingId, TilePosition tile) {
        return tilemap->PlaceBuldingFromHoldingArea(buildingId, tile);
    }
    int GetNumberOfBuildingInHoldingArea(const std::string& id) const {
        return tilemap->GetNumberOfBuildingInHoldingArea(id);
    }
    TileEntity* RestoreAnotherFromHoldingArea(const TileEntity* tileEntity, int x, int y, bool offset) {
        return tilemap->RestoreAnotherFromHoldingArea(tileEntity, x, y, offset);
    }
    bool CanRestoreAnotherFromHoldingArea(const TileEntity* tileEntity, int x, int y, bool offset) const {
        return tilemap->CanRestoreAnotherFromHoldingArea(tileEntity, x, y, offset);
    }
    void SurroundBuildingWithWalls(const TileEntity* entity) { tilemap->SurroundWithWalls(entity); }
    void SurroundAllBuildingsWithWalls() { tilemap->SurroundAllBuildingsWithWalls(); }
    bool AreAnyWallsInHoldingArea() const { return tilemap->AreAnyWallsInHoldingArea(); }
    bool AreAnyWallsInWorld() const { return tilemap->AreAnyWallsInWorld(); }
    bool AreAnyValidBuildingsForEditModeInWorld() const { return tilemap->AreAnyValidBuildingsForEditModeInWorld(); }
    EntityList FindAllEntitiesBetweenPositionsForEditMode(TilePosition tilePosition, TilePosition endPosition) const {
        return tilemap->FindAllEntitiesBetweenPositionsForEditMode(tilePosition, endPosition);
    }

    // ---- Data ----

    WorldSetup Setup;
    TileMap* tilemap = nullptr;  ///< Never null.
    /// Set before any building is added: an entity's health is reset when its perks first arrive.
    std::shared_ptr<UserProfile> ownersProfile;
    std::shared_ptr<UserProfile> attackerProfile;
    std::shared_ptr<BattleNode> battleNode;
    std::vector<HeroBattleAvailabilityTO> heroBattleAvailabilities;
    EntityChangeCallback onAnyEntityDestroyed;

    float startingDefenceHealth = 0.0f;
    float defenceDamageDone = 0.0f;
    float availableScore = 0.0f;
    float scoreDone = 0.0f;
    /// Indexed by `ResourceTypes`. Nothing is booked before the battle starts.
    std::array<StolenByBuilding, TileEntity::resourceSlotCount> resourcesStolenByBuilding;
    bool defenceTroopsWereUsed = false;
    bool battleStarted = false;
    bool paused = false;
    bool haveHealedAllBuildings = false;  ///< Clear it after damaging the home village, or nothing is repaired.
    bool justUpgradedCanvasSize = false;
    TileEntity* ghostEntity = nullptr;
    PositionTarget sharedTargetPos{{20.0f, 20.0f}, 0.3f};  ///< Where all ranged varrow troops aim.
    EntityList sparringTargets;                            ///< What the village figures are sparring against.

    // Written by the game flow and read by the battle; the world only keeps them.
    std::optional<std::string> forcedCollectionId;
    std::optional<std::string> forcedTerritoryNodeId;
    float honourGain = 0.0f;
    float honourLoss = 0.0f;
    int warPointsGain = 0;
    int warPointsBonus = 0;
    int warPointsLoss = 0;
    int attackerMaximumSkillXpGain = 0;
    std::string battleDebugInfo;
    bool replayIsShareable = false;
    bool isRecoveryReplay = false;
    bool returnToCanvas = false;
    bool ghost = false;

private:
    void InstantiateTilemap();
    void LoadBuilding(const BuildingTO& record, bool snapshot);
    void MoveToFreePosition(TileEntity* building) const;
    void Follow(TileEntity* entity);

    std::shared_ptr<GameConfig> config;  ///< Keeps the templates of the entities alive.
    std::unique_ptr<TileMap> _tilemap;
    bool bookingSteals = false;
};

class WorldRepository {
public:
    /// The buildings of the world, and nothing else.
    static WorldTO CreateTransferObjectFromWorld(const GameWorld& world);
};

}  // namespace bramble
