/*
 * Carries a tile entity from construction through its time steps to its death. Health starts at
 * -1, meaning not yet set, and is filled from the parameters when components are initialised or
 * when the parameters change on a map. Each step updates buffs, then position, then components,
 * while messages reach components before outside listeners. Death has two routes: `Destroy` queues
 * removal with the map, and `ImmediateDestroy` leaves the map at once. `destroyed` and `health`
 * together decide which components still get updates and messages.
 */
#include "world/TileEntity.h"

#include <fmt/format.h>

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "behaviours/death/DyingEntityComponent.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "foundation/Time.h"
#include "profile/UserProfile.h"
#include "village/production/ProductionComponent.h"
#include "village/resources/ResourceComponent.h"
#include "world/GameWorld.h"
#include "world/parameters/BuildingEntityParameters.h"
#include "world/parameters/TroopEntityParameters.h"

namespace bramble {

// `renderTileSizeOffset` is computed from `tileSize`, so `tileSize` must stay declared before it
// in the class. A 3 by 3 footprint gives 1.5 - 0.5 = 1 on each axis, a 1 by 1 gives 0. The
// template is dereferenced at once and must not be null.
TileEntity::TileEntity(const EntityTemplate* entityTemplate, OwnerType owner,
                       const EntityVariationTemplateWrapper* variation)
    : owner(owner),
      tileSize(entityTemplate->tileWidth(), entityTemplate->tileHeight()),
      renderTileSizeOffset(tileSize.ToVector2() * 0.5f - Vector2{0.5f, 0.5f}),
      _config(entityTemplate),
      buildingTemplate(dynamic_cast<const BuildingTemplate*>(entityTemplate)),
      troopTemplate(dynamic_cast<const TroopTemplate*>(entityTemplate)) {
    CreateParameters(entityTemplate, variation);
    if (entityTemplate->HasTag(EntityTemplateTags::projectileHeightIsRenderHeight)) {
        additionalVerticalHeight = entityTemplate->projectileHeight();
    }
    StateChanged();
}

// Defined here because the header only forward-declares types held by `unique_ptr`, such as
// `ProductionComponent`, and deleting them needs the full class.
TileEntity::~TileEntity() = default;

GameWorld* TileEntity::World() const { return parentTileMap ? parentTileMap->ownerWorld : nullptr; }

GameConfig& TileEntity::Config() const { return parentTileMap ? World()->Config() : *GameManager::gameConfig(); }

const GlobalSettings& TileEntity::Settings() const { return Config().globalSettings(); }

// On a map the map's own answer is used, not the one in the configuration.
bool TileEntity::FeatureEnabled(FeatureFlags flag) const {
    return parentTileMap ? parentTileMap->FeatureEnabled(flag) : Config().FeatureEnabled(flag);
}

void TileEntity::CreateParameters(const EntityTemplate* entityTemplate,
                                  const EntityVariationTemplateWrapper* variation) {
    Parameters = EntityParameters::Create(entityTemplate, owner, variation);
    Parameters->entity = this;
    // The callback captures `this`, which works because the entity owns `Parameters`. Once health
    // is set, every change refills it to full, even on a damaged entity.
    Parameters->onChanged.AddUnowned([this] {
        // Before it has a map its perks are those of whichever world is on screen, which must leave no trace.
        if (parentTileMap || health >= 0.0f) health = Parameters->HP();
    });
}

TroopEntityParameters* TileEntity::TroopParameters() const {
    // Asked for every candidate of every search, so the usual kind is spared the slower cast.
    EntityParameters* stats = Parameters.get();
    // `typeid` on a dereferenced null pointer throws, hence the null test first. It matches the
    // exact class only; subclasses fall through to the cast below.
    if (stats && typeid(*stats) == typeid(TroopEntityParameters)) return static_cast<TroopEntityParameters*>(stats);
    return dynamic_cast<TroopEntityParameters*>(stats);
}

BuildingEntityParameters* TileEntity::BuildingParameters() const {
    return dynamic_cast<BuildingEntityParameters*>(Parameters.get());
}

bool TileEntity::IsInvisibleInBattle() const { return buildingTemplate && buildingTemplate->invisibleInBattle() > 0; }

bool TileEntity::TakesUpSpace() const {
    return !IsInvisibleInBattle() && entityType != EntityType_Unit && entityType != EntityType_TroopGenerator;
}

float TileEntity::GetProjectileHeight() const { return _config->projectileHeight(); }

UserProfile* TileEntity::GetOwnerProfile() const { return parentTileMap ? World()->ProfileOf(owner) : nullptr; }

const UserPerks* TileEntity::GetOwnerPerks() const {
    const UserProfile* profile = GetOwnerProfile();
    return profile ? &profile->Perks() : nullptr;
}

std::string TileEntity::ToString() const {
    const Vector2 position = GetFullTilePosition();
    std::string text = fmt::format("<< {} at {} , {} ({})", _config->id, position.x, position.y, id);
    if (Variation()) text += " with variation " + Variation()->ToString();
    return text + " with Entity Parameters: " + Parameters->ToString() + " >>";
}

// Takes ownership and hands back a plain pointer. If several structure components are added, the
// last one is remembered.
TileEntityComponent* TileEntity::AddComponent(std::unique_ptr<TileEntityComponent> component) {
    TileEntityComponent* added = components.emplace_back(std::move(component)).get();
    added->SetParent(this);
    if (auto* structure = dynamic_cast<StructureTileEntityComponent*>(added)) structureTileEntityComponent = structure;
    return added;
}

// Components append components, so every walk over them goes by index.
void TileEntity::InitComponents() {
    // The first perks to arrive reset the health. Let that be now, and not at some read in the middle of a fight.
    Parameters->Perks();
    // Only a negative value is replaced, so health assigned earlier survives.
    if (health < 0.0f) health = Parameters->HP();
    if (productionComponent && parentTileMap) productionComponent->worldMode = World()->mode();
    // The size is read again on each turn, so a component appended by another's `Init` is
    // initialised in this same pass.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->Init();
}

void TileEntity::Update(float timeDelta) {
    lastFixedStepTime = Time::FixedNow();
    VerticalBob.verticalBobEnabled = _config->HasTag(EntityTemplateTags::verticalBob);
    UpdateBuffs(timeDelta);

    // Asked after `UpdateBuffs`, so the factors come from the buffs as they stand in this step.
    // Walking and acting get separate times, so one can slow down without the other.
    const float walkTime = MultiplyByBuffs(timeDelta, &BuffTemplate::walkSpeedMultiplier);
    const float actionTime = MultiplyByBuffs(timeDelta, &BuffTemplate::actionSpeedMultiplier);
    UpdatePosition(walkTime);
    UpdateComponents(actionTime);

    // A hidden bar implies that `inhibitHealthBar` holds a value, so the access is valid. The
    // countdown uses unscaled time: 0.05 left and a step of 0.1 gives -0.05, and the bar may show
    // again.
    if (timeDelta > 0.0f && !CanShowHealthBar()) inhibitHealthBar->inhibitHealthBarTimeRemaining -= timeDelta;
}

void TileEntity::UpdateComponents(float timeDelta) {
    if (productionComponent) productionComponent->Update(timeDelta);
    // The count is fixed before the walk, so components appended during it wait for the next step.
    // Nothing may shrink the list meanwhile, or the index would run past the end.
    for (std::size_t i = 0, count = components.size(); i < count; ++i) {
        if (ShouldRun(*components[i])) components[i]->Update(timeDelta);
    }
}

// An entity destroyed with health left, say 40, does not count as killed and keeps all its
// components running. At zero health only dying components go on.
bool TileEntity::ShouldRun(const TileEntityComponent& component) const {
    return !WasKilled() || dynamic_cast<const DyingEntityComponent*>(&component);
}

void TileEntity::PreBattleUpdate(float timeDelta) {
    lastFixedStepTime = Time::FixedNow();
    UpdatePosition(timeDelta);
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->PreBattleUpdate(timeDelta);
}

// Listeners of `onMessage` are told last, and even when the entity was killed and most components
// were skipped.
void TileEntity::HandleMessage(TileEntityMessageType type, const MessagePayload& payload) {
    for (std::size_t i = 0, count = components.size(); i < count; ++i) {
        if (ShouldRun(*components[i])) components[i]->HandleMessage(type, payload);
    }
    onMessage.Raise(this, type, payload);
}

void TileEntity::StartPreBattle() {
    // Slots for resources the entity does not hold are null.
    for (const auto& resource : resourceComponents) {
        if (resource) resource->StartPreBattle();
    }
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->StartPreBattle();
}

void TileEntity::StartBattle() {
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->StartBattle();
    hasSpawnedTransportedUnits = false;
    ClearDebugLog();
}

// Dying is final: a later change to Idle is ignored and raises no event. The view counter still
// advances on every call, even when the state stays the same.
void TileEntity::SetState(TileEntityStateType newState) {
    if (newState != state && state != TileEntityState_Dying) {
        const TileEntityStateType oldState = std::exchange(state, newState);
        OnStateChanged.Raise(this, oldState, newState);
    }
    StateChanged();
}

bool TileEntity::IsAttacking() const {
    return state == TileEntityState_Attacking || state == TileEntityState_AttackDefensiveUnit ||
           state == TileEntityState_AttackDefensiveBlocker;
}

void TileEntity::SetCanBeAttacked(bool canBeAttacked) {
    _canBeAttacked = canBeAttacked;
    if (!canBeAttacked || !parentTileMap) return;
    // The flag is already set, so a listener that asks `IsValidTarget` sees the new value. Only
    // the tile at `tilePos` is signalled, not the rest of a larger footprint.
    if (const TileContainer* tile = parentTileMap->GetTileContainerAtPosition(owner, tilePos))
        tile->onAddEntity.Raise();
}

bool TileEntity::IsTargetableByDefensiveTroops() const {
    return !_config->HasTag(EntityTemplateTags::ignoredByGroundTroops);
}

// A second call goes through all of this again. Recorded battles contain such calls, so it must not be guarded.
void TileEntity::Destroy() {
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->Destroy();
    if (productionComponent) productionComponent->Destroy();
    if (parentTileMap) parentTileMap->QueueForRemoval(this);
    SpawnTransportedUnits(false);
    RaiseDestroyFlag();
    // Counted per call, so a repeated `Destroy` adds another death.
    if (stats && entityType != EntityType_Projectile) stats->stats[EntityStat::dead] += 1.0f;
    // Set this late so that, on a first call, the steps above still see an entity that is not
    // destroyed, while listeners of `onQueueForDestroy` see one that is.
    destroyed = true;
    onQueueForDestroy.Raise(this);
}

void TileEntity::RaiseDestroyFlag() const {
    if (flagOnDestroy.empty()) return;
    // Text that is not a number becomes 0 and does nothing. "-12" is added to the profile as text,
    // if there is a profile; "12" only logs a warning.
    const int flag = NumberFormat::TryParseInt(flagOnDestroy).value_or(0);
    if (flag > 0) {
        Logger::WarnCh("trigger", "Why are you trying to set a permanent flag from a level? " + std::to_string(flag));
    } else if (flag < 0 && GameManager::profile()) {
        GameManager::profile()->AddOnboardingFlag(flagOnDestroy);
    }
}

void TileEntity::SelfDestruct(bool takeAllHealth) {
    // With health at zero, `WasKilled` turns true once `Destroy` has run, which silences all but
    // the dying components.
    if (takeAllHealth) health = 0.0f;
    Destroy();
}

void TileEntity::ImmediateDestroy() {
    if (destroyed) return;
    // Set before the components are told, so a nested call returns at the guard above.
    destroyed = true;
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->Destroy();
    // Raised while the entity is still on its map, so listeners can still reach its world.
    onDestroy.Raise(this);
    if (!parentTileMap) return;
    // `RemoveEntity` has to leave `parentTileMap` set, since the next line goes through it again.
    parentTileMap->RemoveEntity(this);
    parentTileMap->RemoveEntityFromWalkMap(this);
}

void TileEntity::GetKilledByEntity(TileEntity* killer) {
    if (instantDeath) {
        Destroy();
        return;
    }
    // Buffs go first, so components handle the death without them. `destroyed` is not set on this
    // path, so ordinary components can still receive the message.
    activeBuffs.clear();
    HandleMessage(TileEntityMessageType::Death, killer);
    StateChanged();
}

void TileEntity::GetKnockedbackByEntity(TileEntity* attacker) {
    // This is the smallest positive float, so zero or a negative value in either setting means no
    // knockback: a force of 2 with a time of 0 sends nothing.
    constexpr float smallest = std::numeric_limits<float>::denorm_min();
    if (attacker && attacker->Parameters->knockbackForce() > smallest &&
        attacker->Parameters->knockbackTime() > smallest) {
        HandleMessage(TileEntityMessageType::KnockedBack, attacker);
    }
}

void TileEntity::BeenTargeted() { onBeenTargetted.Raise(this); }

void TileEntity::BroadcastWallFireSequence() { OnWallFireSequence.Raise(); }

}  // namespace bramble
