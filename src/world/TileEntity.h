#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/Cost.h"
#include "foundation/Color.h"
#include "foundation/DateTime.h"
#include "foundation/Event.h"
#include "foundation/Tracked.h"
#include "foundation/Vector.h"
#include "world/Target.h"
#include "world/TileEntityComponent.h"
#include "world/parameters/EntityParameters.h"
#include "world/parameters/EntityStats.h"

namespace bramble {

class Buff;
class BuildingEntityParameters;
class BuildingTemplate;
class GameConfig;
class ICollectMarker;
class ProductionComponent;
class ProjectileEntityComponent;
class ResourceComponent;
class TroopEntityParameters;
class TroopTemplate;
class UserPerks;
class UserProfile;
enum class BuffStatusFlags;
enum class FeatureFlags : std::int32_t;
struct BuffTemplate;
struct ConeDamageDebugResults;
struct ConeDamageSettings;
struct GlobalSettings;

using TileEntityEvent = Event<TileEntity*>;
using TileEntityMessageEvent = Event<TileEntity*, TileEntityMessageType, const MessagePayload&>;
/// (entity, old state, new state)
using TileEntityStateChangeEvent = Event<TileEntity*, TileEntityStateType, TileEntityStateType>;
/// (entity, amount, flags, attacker or null); a negative amount is healing.
using TileEntityTakeDamageEvent = Event<TileEntity*, float, DamageFlags, TileEntity*>;
/// (attacker, target or null, kind of attack)
using TileEntityDoAttackEvent = Event<TileEntity*, TileEntity*, AttackType>;
using TileEntityOnConeDamage = Event<TileEntity*, TileEntity*, AttackType, const ConeDamageSettings&>;
/// (entity, buff id)
using TileEntityOnBuffRemoved = Event<TileEntity*, const std::string&>;
using TileEntityResourceStolenEvent = Event<TileEntity*, const Cost&>;

/// One thing in a world: a building, wall, trap, troop, projectile, spell or villager. What it is comes from its
/// template, what it does from its components. Make it with `std::make_shared`, so that its map can keep it.
class TileEntity final : public Tracked, public ITileEntityTarget, public std::enable_shared_from_this<TileEntity> {
public:
    static constexpr float changeOffsetHigh = 0.6f;
    static constexpr float changeOffsetLow = 0.5f;
    static constexpr float TAKE_NO_DAMAGE_MODIFIER = 0.0001f;
    static constexpr bool CONE_DAMAGE_LOGGING = false;
    static constexpr std::size_t resourceSlotCount = 5;

    struct VerticalBobSettings {
        float verticalBobRange = 0.25f;
        float verticalBobSpeed = 0.5f;
        bool verticalBobEnabled = false;
    };

    struct InhibitHealthBarBehavior {
        float inhibitHealthBarTimeRemaining = 0.0f;

        void InhibitHealthBarForSeconds(float seconds) { inhibitHealthBarTimeRemaining += seconds; }
        bool ShouldHealthBarBeVisible() const { return inhibitHealthBarTimeRemaining <= 0.0f; }
    };

    TileEntity(const EntityTemplate* entityTemplate, OwnerType owner,
               const EntityVariationTemplateWrapper* variation = nullptr);
    ~TileEntity();
    TileEntity(const TileEntity&) = delete;
    TileEntity& operator=(const TileEntity&) = delete;

    // ---- What it is (TileEntity.cpp) ----

    const EntityTemplate* Template() const { return _config; }
    /// The template as a building's or a troop's; null when it is of another kind.
    const BuildingTemplate* AsBuildingTemplate() const { return buildingTemplate; }
    const TroopTemplate* AsTroopTemplate() const { return troopTemplate; }
    GameWorld* World() const;
    /// The content of the entity's world, or the game's while it is on no map.
    GameConfig& Config() const;
    const GlobalSettings& Settings() const;
    bool FeatureEnabled(FeatureFlags flag) const;
    void CreateParameters(const EntityTemplate* entityTemplate, const EntityVariationTemplateWrapper* variation);
    TroopEntityParameters* TroopParameters() const;
    BuildingEntityParameters* BuildingParameters() const;
    const EntityVariationTemplateWrapper* Variation() const { return Parameters->variation; }
    void SetVariation(const EntityVariationTemplateWrapper* variation) { Parameters->variation = variation; }
    int GetId() const { return id; }
    void SetId(int newId) { id = newId; }
    EntityType GetEntityType() const override { return entityType; }
    OwnerType GetOppositeOwner() const { return OppositeOf(owner); }
    bool IsBuildingType() const { return entityType <= EntityType_AnyBuilding; }
    bool IsInvisibleInBattle() const;
    bool TakesUpSpace() const;
    float GetProjectileHeight() const override;
    TileEntity* GetEntity() const override { return const_cast<TileEntity*>(this); }
    UserProfile* GetOwnerProfile() const;
    const UserPerks* GetOwnerPerks() const;
    std::string ToString() const;

    const std::string& GetInstanceName() const { return instanceName; }
    void SetInstanceName(std::string name) { instanceName = std::move(name); }
    const std::string& GetDestroyFlag() const { return flagOnDestroy; }
    const std::string& GetFlagOnDestroy() const { return flagOnDestroy; }
    void SetDestroyFlag(std::string flag) { flagOnDestroy = std::move(flag); }
    bool IsPlaceholder() const { return isEntityPlaceholder; }
    void SetPlaceholder(bool placeholder) { isEntityPlaceholder = placeholder; }
    const std::string& GetHeroId() const { return heroId; }
    void SetHeroId(std::string newHeroId) { heroId = std::move(newHeroId); }
    bool IsGhost() const { return _isGhost; }
    void SetGhost(bool ghost) { _isGhost = ghost; }
    void SetStats(std::shared_ptr<EntityStats> newStats) { stats = std::move(newStats); }
    void TriggerResurrected() { resurrected = true; }
    bool WasResurrected() const { return resurrected; }

    // ---- Components, ticks and messages ----

    TileEntityComponent* AddComponent(std::unique_ptr<TileEntityComponent> component);
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::unique_ptr<TileEntityComponent>(new T(std::forward<Args>(args)...))));
    }
    /// The last component added that is a T (a class or an interface), or null.
    template <typename T>
    T* FindComponentType() const {
        for (auto it = components.rbegin(); it != components.rend(); ++it) {
            if (T* found = dynamic_cast<T*>(it->get())) return found;
        }
        return nullptr;
    }
    /// The last added comes first.
    template <typename T>
    std::vector<T*> FindAllComponentsOfType() const {
        std::vector<T*> all;
        for (auto it = components.rbegin(); it != components.rend(); ++it) {
            if (T* found = dynamic_cast<T*>(it->get())) all.push_back(found);
        }
        return all;
    }
    StructureTileEntityComponent* StructureComponent() const override { return structureTileEntityComponent; }

    void InitComponents();
    void Update(float timeDelta);
    void PreBattleUpdate(float timeDelta);
    void HandleMessage(TileEntityMessageType type, const MessagePayload& payload = {});
    void StartPreBattle();
    void StartBattle();

    // ---- State, life and death ----

    TileEntityStateType State() const { return state; }
    TileEntityStateType GetState() const { return state; }
    void SetState(TileEntityStateType newState);
    /// Tells the views to look again.
    void StateChanged() { stateHash = static_cast<int>(static_cast<std::uint32_t>(stateHash) + 1u); }
    bool IsFallingOver() const { return state == TileEntityState_FallingOver || state == TileEntityState_GettingUp; }
    bool IsAttacking() const;
    bool IsAttackingOrCoolingDown() const { return IsAttacking() || state == TileEntityState_AttackCooldown; }

    bool IsAlive() const override { return !destroyed && health > 0.0f; }
    bool IsValidTarget() const override { return IsAlive() && _canBeAttacked; }
    bool WasKilled() const { return destroyed && health <= 0.0f; }
    bool CanBeAttacked() const { return _canBeAttacked; }
    /// Setting it also wakes the defences that watch the entity's tile.
    void SetCanBeAttacked(bool canBeAttacked);
    bool IsTargetableEntityType() const {
        return IsBuildingType() || entityType == EntityType_Unit || entityType >= EntityType_None;
    }
    bool IsTargetableByDefensiveTroops() const;

    /// Queues the entity for removal at the next tick.
    void Destroy();
    void SelfDestruct(bool takeAllHealth);
    /// Takes the entity off its map now. Not for use while the map is updating its entities.
    void ImmediateDestroy();
    void GetKilledByEntity(TileEntity* killer);
    void GetKnockedbackByEntity(TileEntity* attacker);
    void BeenTargeted();
    void BroadcastWallFireSequence();

    // ---- Records and macros (TileEntityRecords.cpp) ----

    void PopulateFromTransferObject(const BuildingTO& record, bool snapshot);
    BuildingTO& PopulateToTransferObject(BuildingTO& record);
    /// A new record filled by `PopulateToTransferObject`.
    BuildingTO ToTransferObject();
    void CopyDataTo(TileEntity* other) const;
    const std::string& GetMacros() const { return macros; }
    /// Stores the text and runs it.
    void SetMacros(std::string text);
    void RunMacros(const std::string& text);

    // ---- As a building (TileEntityBuilding.cpp) ----

    /// The path of the view asset for the present look; empty when nothing is to be shown.
    std::string GetViewObjectViewAsset(bool friendly) const;
    bool ShouldLookDestroyed() const;
    const std::string& getBaseSpriteName() const { return Parameters->baseSprite(); }
    std::string GetDescriptionText() const;
    /// Half a level less while being built, half a level more while upgrading.
    float GetEffectiveLevel() const;
    const BuildingTemplate* FindNextLevelTemplate() const;
    const BuildingTemplate* FindTopLevelTemplate() const;
    const BuildingTemplate* FindModeSwitchTemplate() const;
    void OnMovedByPlayer();
    void OnNotMovedByPlayer();
    void StartRemovingObstacle();
    void FinishRemovingObstacle();
    void DebugReplace(const BuildingTemplate* replacement);
    void DebugRemove();
    void DebugPushLevelToAllEntitiesOfThisType();

    int GetTroopSpaceGiven() const;
    std::optional<Cost> GetCostToBoostBuilding() const;
    void BoostBuilding();
    bool HasActiveCanvasBoost() const;
    bool HasActiveBattleBoost() const;
    DateTime GetBoostEndTime() const;
    bool NeedsTrapRefill() const;
    void RefillTrap();
    std::optional<Cost> GetCostToRefillTrap() const;
    void OnTrapPrimed();
    void OnTrapFired();
    int GetBonusTroopQuantity() const;
    std::string GetBonusTroopId() const;

    void RecordStartPositionForEditMode() { editModeStartTilePosition = tilePos; }
    bool HasMovedDuringEditMode() const { return editModeStartTilePosition != tilePos; }
    TilePosition GetEditModeStartPos() const { return editModeStartTilePosition; }
    void SetEditModeStartPos(TilePosition newPos) { editModeStartTilePosition = newPos; }
    void AddedToHoldingArea() { SetHoldingArea(true); }
    void RemovedFromHoldingArea() { SetHoldingArea(false); }
    void SetHoldingArea(bool hold);

    int GetVisualTroopSpaceUsed() const { return visualTroopSpaceUsed; }
    void AddVisualChildTroop(const TileEntity* troop);
    void RemoveVisualChildTroop(int spaceUsed) { visualTroopSpaceUsed -= spaceUsed; }
    void SpawnLowestLevelVisualTroop(const std::string& trooptype);

    // ---- Resources (TileEntityResources.cpp). A resource that it does not hold answers 0 or false. ----

    void AddResourceComponent(ResourceTypes type, std::unique_ptr<ResourceComponent> component);
    ResourceComponent* GetResourceComponent(ResourceTypes type) const;
    void AddProductionComponent(std::unique_ptr<ProductionComponent> component);
    ProductionComponent* GetProductionComponent() const { return productionComponent.get(); }
    bool CanGatherResource(ResourceTypes type) const;
    int GatherResource(ResourceTypes type);
    bool CanAddResource(ResourceTypes type) const;
    void AddResource(ResourceTypes type, int amount);
    void ClearResourceStorage(ResourceTypes type);
    int GetResourceAmount(ResourceTypes type) const;
    int GetResourceAmountAvailableToSpend(ResourceTypes type) const;
    int GetResourceCap(ResourceTypes type) const;
    int GetResourceAmountForDisplay(ResourceTypes type) const;
    int GetResourceCapForDisplay(ResourceTypes type) const;
    int GetStealableResourceAmount(ResourceTypes type) const;
    bool IsResourceStorage() const;
    bool IsResourceStorage(ResourceTypes type) const;
    bool IsResourceMine() const;
    bool IsResourceCarrier() const;
    void AnnounceResourceAmounceChanged(ResourceTypes type, int amount);
    void TriggerFakeAddResource(ResourceTypes type, int amount) { AnnounceResourceAmounceChanged(type, amount); }
    void CalculateStealableResources(bool pve);
    int StealResourceForDamage(ResourceTypes type, float damage);
    int StealRemainingResource(ResourceTypes type);

    // ---- Position and motion (TileEntityMotion.cpp) ----

    TilePosition GetTilePos() const override { return tilePos; }
    TilePosition GetTileSize() const override { return tileSize; }
    Vector2 GetTileOffset() const { return tileOffset; }
    TilePosition GetCentrePos() const { return tilePos + TilePosition(tileSize.x / 2, tileSize.y / 2); }
    Vector2 GetFullTilePosition() const {
        return {static_cast<float>(tilePos.x) + tileOffset.x, static_cast<float>(tilePos.y) + tileOffset.y};
    }
    Vector2 GetFullTilePositionForCentre() const {
        const Vector2 corner = GetFullTilePosition();
        return {corner.x + renderTileSizeOffset.x, corner.y + renderTileSizeOffset.y};
    }
    Vector2 GetPositionForTargetting() const override { return GetFullTilePositionForCentre(); }
    /// Render space is (across, height, depth).
    Vector3 GetRenderPosition() const override { return GetRenderPosition(tilePos); }
    Vector3 GetRenderPosition(TilePosition pos) const;
    Vector3 GetRenderPosition(TilePosition pos, float height) const;
    TilePosition GePositionFromRender(Vector3 renderPosition) const;
    TilePosition GetModelPositionFromRenderPosition(Vector3 renderPosition) const;
    bool IsAtNode(const WalkCostNode* node) const;

    /// False, with nothing changed, when the map refuses the move.
    bool SetTilePosition(TilePosition pos, bool dontUpdateTileMap = false);
    /// Places the entity on the nearest tile of the grid; what lies beyond the edge becomes its offset.
    void SetInitialTilePosition(const TileMap* map, TilePosition pos);
    void SetTileOffset(Vector2 offset) { tileOffset = offset; }
    void RandomiseTileOffset();

    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 newVelocity) {
        _velocity = newVelocity;
        StateChanged();
    }
    Vector3 GetRenderVelocity() const;
    Vector3 GetRenderRotation() const { return renderRot; }
    Vector2 CalculateFacing() const;

    void UpdatePosition(float timeDelta);
    TilePosition PredictTileChange(Vector2 movement) const;
    bool IsMidJump() const { return canJump && verticalHeight > 0.0f && targetJumpHeight > 0.0f; }
    void UpdateLinearFlight(Vector2 current, Vector2 start, Vector2 end, float timeDelta, float startHeight,
                            float endHeight);
    void UpdateParabola(Vector2 current, Vector2 start, Vector2 end, float focusHeight, float timeDelta,
                        float startHeight, float endHeight);
    /// The coefficients (A, B, C) of the parabola A t² + B t + C through three points.
    static Vector3 CalcParabolaEquasion(Vector2 p1, Vector2 p2, Vector2 p3);

    // ---- Dealing and taking damage (TileEntityDamage.cpp). A target may always be null. ----

    void DoDamageToEntity(TileEntity* target);
    void DoDamageToArea() { DoDamageToEntity(nullptr); }
    void DoDamageToEntityWithProjectile(TileEntity* target, const ProjectileEntityComponent* projectile);
    void DoDamageToAreaWithProjectile(const ProjectileEntityComponent* projectile) {
        DoDamageToEntityWithProjectile(nullptr, projectile);
    }
    /// A fixed amount, of the entity's own damage type unless another is given.
    void DoDamageToEntity(TileEntity* target, float damage, float splashRangeInTiles,
                          const std::optional<std::string>& damageType = std::nullopt);
    void PerformDamageToEntity(TileEntity* target, float baseDamage, float splashRange, const std::string& buffId,
                               float buffTime, bool ignoreSelf, AttackType attackType, const std::string& damageType);
    void DoFinalDamageToTarget(TileEntity* target, float damage);
    void DispatchAttackToTargetEvent(TileEntity* target, AttackType attackType = AttackType::PrimaryAttack);
    void PerformDamageInCone(const ConeDamageSettings& settings);
    float GetConeDamagePowerScalingFactor(const ConeDamageSettings& settings) const;
    void PerformExtraElementalDamage(TileEntity* target);

    bool ShouldDoDamageToTarget(const TileEntity* target) const;
    bool ShouldDoPreferedTargetDamage(const TileEntity* target) const;
    bool ShouldApplyIceSuperEffectiveMultiplier(const TileEntity* target) const;
    bool IsHuntedTarget(const TileEntity* target) const;
    bool DealsIceDamage() const;
    bool weakToIce() const;
    bool weakToLightning() const;
    float CalculateDamageFalloffScalar(const TileEntity* target, float attackRangeInTiles) const;
    float CalculateDamageAfterPerks(float damage) const;
    static bool HaveCommonValue(const std::vector<std::string>& left, const std::vector<std::string>& right);
    /// Draws from the battle generator whenever the chance is below 1.
    static bool ShouldApplyBuff(float buffApplyChance);

    /// A negative amount heals. True when this very call killed the entity.
    bool TakeDamage(float baseDamage, TileEntity* attacker, bool ignoresNegation = false);
    float GetDamageTakenAfterPerks(float baseDamage, DamageFlags& flags, bool ignoresNegation) const;
    float GetHealth() const { return health; }
    void SetHealth(float newHealth) { health = newHealth; }
    float HealthRatio() const;
    void SetHealthRatio(float ratio);
    bool HealUp(float timeDelta);
    void SetToCanvasDestroyed();
    float GetScoreValue() const;
    /// Reads and clears `hasTakenDamage`.
    bool ShouldUpdateHealthBar();
    bool CanShowHealthBar() const { return !inhibitHealthBar || inhibitHealthBar->ShouldHealthBarBeVisible(); }
    void CheckForInhibitHealthBarOnAttack(const TileEntity* attacker);
    /// Compiled out: a hook to fill `debugLog` from while hunting a replay mismatch.
    void LogDebug(std::string_view /*text*/) {}
    void PrintDebugLog() const;
    const std::string& GetDebugLog() const { return debugLog; }
    void ClearDebugLog() { debugLog.clear(); }

    // ---- Buffs (TileEntityBuffs.cpp) ----

    /// A time of -1 makes the buff unlimited. True when it was added.
    bool ApplyBuff(const std::string& buffId, float buffTime, bool forceCast = false,
                   TileEntity* sourceEntity = nullptr);
    void ApplyBuff(std::shared_ptr<Buff> buff);
    bool CanApplyBuff(const BuffTemplate* buffTemplate) const;
    bool CanApplyBuff(const std::string& buffId) const;
    bool CanStackBuff(const Buff& buff) const;
    bool IsImmuneToBuff(const std::string& buffId) const;
    /// The buff applied last, or null.
    Buff* GetActiveBuff() const { return activeBuffs.empty() ? nullptr : activeBuffs.back().get(); }
    bool IsBuffActive(const std::string& buffId) const;
    /// Asks only the buff applied last.
    bool HasStatus(BuffStatusFlags flag) const;
    void UpdateBuffs(float timeDelta);
    float GetAttackSpeedMultiplier() const;
    float GetActionFpsMultiplier() const;
    float GetWalkFpsMultiplier() const;
    void SetNewPreferredTarget(std::string_view targetPref, float time, bool commanded);

    // ---- Letting other entities out (TileEntitySpawning.cpp) ----

    /// No script and a radius of 0 stand for the ones the "patrol" macro stored.
    void SpawnTransportedUnits(bool forceCanvas, const std::optional<std::string>& patrolScript = std::nullopt,
                               float patrolRadius = 0.0f);
    void SetPositionOfCentreSpawnedEntity(TileEntity* entity) const;
    /// `rotation` is in radians, from this entity's facing.
    void SetPositionOfSpawnedEntity(TileEntity* entity, float rotation) const;
    Vector2 CalculateOffsetOfSpawnedEntity(float rotation) const;
    std::vector<const TroopTemplate*> GetDefensiveUnitsToBeSpawned() const;

    // ---- Data ----

    TileMap* parentTileMap = nullptr;
    std::unique_ptr<EntityParameters> Parameters;
    OwnerType owner;
    EntityType entityType = EntityType_ResourceBuilding;
    EntityType targetType = EntityType_ResourceBuilding;  ///< Projectiles compare it even when nothing set it.
    TileEntityStateType state = TileEntityState_Idle;
    int stateHash = std::numeric_limits<int>::min();  ///< Views refresh when it differs from the one they saw.
    int id = 0;                                       ///< The id of the building's record; 0 without one.
    float health = -1.0f;                             ///< Becomes the full hit points on joining a map.
    bool destroyed = false;
    bool instantDeath = true;  ///< When false, a dying component plays the death out.
    bool hasTakenDamage = false;
    bool resurrected = false;

    TilePosition tilePos;
    TilePosition tileSize;
    Vector2 tileOffset{};
    Vector2 renderTileSizeOffset{};  ///< From the first tile of the footprint to its centre.
    float verticalHeight = 0.0f;
    float additionalVerticalHeight = 0.0f;
    float verticalVelocity = 0.0f;
    float MaxJumpHeight = 1.0f;
    float targetJumpHeight = 0.0f;
    bool canJump = false;
    bool CanWalkThroughBlockages = false;  ///< Changes tile without telling the map.

    std::vector<std::unique_ptr<TileEntityComponent>> components;
    std::vector<std::shared_ptr<Buff>> activeBuffs;
    std::array<std::unique_ptr<ResourceComponent>, resourceSlotCount> resourceComponents;
    std::unique_ptr<ProductionComponent> productionComponent;
    std::shared_ptr<EntityStats> stats;
    int trapChargesAvailable = 0;
    int visualTroopSpaceUsed = 0;  ///< Booked by the village figures that chose this camp.

    std::string instanceName;
    std::string flagOnDestroy;
    std::string heroId;
    std::string spawnedPatrolScript;
    float spawnedPatrolAttackRadius = 0.0f;
    bool hasSpawnedTransportedUnits = false;

    bool isEntityPlaceholder = false;
    bool InHoldingArea = false;
    TilePosition editModeStartTilePosition;
    TileEntity* replacementEntityOnDestroy = nullptr;  ///< Takes this building's place when an upgrade finishes.

    // For the views.
    double lastFixedStepTime = 0.0;
    Vector3 renderRot{};
    Vector2 judderOffset{};
    bool forceNextRenderRotUpdate = false;
    bool overrideTint = false;
    Color tintOverrideColor{};
    VerticalBobSettings VerticalBob;
    Ref<const ICollectMarker> collectMarker;  ///< A mine's marker puts itself here.
    std::optional<InhibitHealthBarBehavior> inhibitHealthBar;

    std::string debugLog;
    std::unique_ptr<ConeDamageDebugResults> coneDamageResults;

    TileEntityEvent onQueueForDestroy;  ///< Destroyed; it leaves the map at the next tick.
    TileEntityEvent onDestroy;          ///< Leaving the map. An upgraded building raises it twice.
    TileEntityEvent onBeenTargetted;
    TileEntityEvent OnMovedToOrFromHoldingArea;
    TileEntityMessageEvent onMessage;
    TileEntityStateChangeEvent OnStateChanged;
    TileEntityTakeDamageEvent onDamage;
    TileEntityDoAttackEvent OnDoAttackToEntity;
    TileEntityOnConeDamage OnConeDamage;
    TileEntityOnBuffRemoved OnBuffRemoved;
    TileEntityResourceStolenEvent OnResourceAmountChanged;
    Event<> OnWallFireSequence;

private:
    friend class TileMap;

    void UpdateComponents(float timeDelta);
    bool ShouldRun(const TileEntityComponent& component) const;
    void RaiseDestroyFlag() const;
    float MultiplyByBuffs(float value, float BuffTemplate::*factor) const;
    bool IsInUnitState(std::string_view name) const;

    TilePosition CalculateTileChange(float timeDelta);
    void StepOntoTile(TilePosition change);
    void CheckJumperLogic(TilePosition change);
    void CalculateJumpForNewTile();
    void UpdateJump(float timeDelta);
    void FlyToHeight(float height, float timeDelta);

    void HitDirectly(TileEntity* target, float baseDamage, const std::string& buffId, float buffTime,
                     AttackType attackType, const std::string& damageType);
    float ApplyTargetBonus(const TileEntity* target, float damage) const;

    void RunPatrolMacro(const std::vector<std::string>& arguments);
    void RunTroopGenMacro(const std::vector<std::string>& arguments);
    const BuildingBoostTemplate* ActiveBonusTroopBoost() const;

    const EntityTemplate* _config;
    const BuildingTemplate* buildingTemplate;
    const TroopTemplate* troopTemplate;
    StructureTileEntityComponent* structureTileEntityComponent = nullptr;
    Vector2 _velocity{};
    std::string macros;
    bool _canBeAttacked = true;
    bool _isGhost = false;
    mutable std::optional<EntityType> lastDamageableType;  ///< From `onlyDamageTargetTypes`, read at the first hit.

    // The map's bookkeeping.
    const TileMap* keeper = nullptr;
    std::uint64_t lastScan = 0;
};

}  // namespace bramble
