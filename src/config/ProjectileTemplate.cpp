/*
 * Builds projectile entities from a content record. The overload for an attack settles which
 * parameters apply, decides whether the buff goes along, and passes the resulting values to the
 * other overload, which picks the flight component and assembles the entity. The record must be
 * bound with `CopyFrom` first, since the accessors read through `pto`.
 */
#include "config/ProjectileTemplate.h"

#include "battle/BattleRandomGenerator.h"
#include "behaviours/attack/ProjectileEntityComponent.h"
#include "foundation/Logger.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

void LogCannotCreate(const std::string& reason) {
    Logger::ErrorCh(LogChannels::Battle, ErrorCode::ENTITY_ERROR, "Tried to create projectile but " + reason);
}

// The draw is taken even by an attack that has no buff to lose; replays count on it.
bool CarriesBuff(float chance) {
    // A chance of 1 or more is certain and skips the draw. A chance of 0.25 needs a draw below
    // 0.25, and a chance of 0 still uses one up.
    return !(chance < 1.0f) || BattleRandomGenerator::GetInstance().Range(0.0f, 1.0f) < chance;
}

}  // namespace

void ProjectileTemplate::CopyFrom(ProjectileTemplateTo& record) {
    // Only the address is kept, so the record must outlive this template.
    pto = &record;
    if (record.entityTo) CopyEntityFrom(*record.entityTo);
}

TileEntityPtr ProjectileTemplate::createEntity(OwnerType owner, float damage, float splashDamage,
                                               const std::string& buffId, float buffTime, float startHeight,
                                               TileEntity* parent, int chainStep) const {
    auto entity = std::make_shared<TileEntity>(this, owner);
    entity->entityType = EntityType_Projectile;

    std::unique_ptr<ProjectileEntityComponent> flight;
    // Falling takes precedence over `targetsTile`. A value of 8 starts the projectile at height 8
    // and ignores `startHeight`; a value of 0.05 counts as not falling.
    if (fallsFromSky() >= 0.1f) {
        flight = std::make_unique<FallFromSkyProjectileEntityComponent>();
        entity->verticalHeight = fallsFromSky();
    } else {
        flight = targetsTile() == 1 ? std::make_unique<UnguidedProjectileEntityComponent>()
                                    : std::make_unique<ProjectileEntityComponent>();
        flight->startHeight = startHeight;
        entity->verticalHeight = startHeight;
    }
    flight->attackDamage = damage;
    flight->speed = Speed();
    flight->splashDamage = splashDamage;
    flight->buffId = buffId;
    flight->buffTime = buffTime;
    flight->projectileParent = parent;
    flight->instantHit = instantHit() == 1;
    flight->chainStep = chainStep;
    flight->chainRadius = chainRadius();
    flight->minChainRadius = minChainRadius();
    // The move leaves `flight` empty, so its fields have to be filled in before this.
    entity->AddComponent(std::move(flight));

    if (parent) entity->SetStats(parent->stats);
    return entity;
}

TileEntityPtr ProjectileTemplate::createEntity(OwnerType owner, TileEntity* parent,
                                               EntityParameters* parameters) const {
    // A missing parent is logged but does not stop the shot as long as the caller gave parameters;
    // the projectile then gets no stats from a parent.
    if (!parent) LogCannotCreate("parent was null.");
    if (!parameters && parent) parameters = parent->Parameters.get();
    if (!parameters) {
        LogCannotCreate("the parameters, and the parents parameters were null.");
        return nullptr;
    }
    const EntityTemplate* shooter = parameters->Template();
    if (!shooter) {
        LogCannotCreate("parameters.template was null.");
        return nullptr;
    }

    // The early returns above come before the draw, so a projectile that cannot be created does
    // not advance the battle's random sequence.
    const std::string buffId = CarriesBuff(parameters->buffApplyChance()) ? parameters->buffAppliedOnAttack() : "";
    auto entity = createEntity(owner, parameters->damagePerHit(), parameters->splashDamageTiles(), buffId,
                               parameters->buffApplyTime(), shooter->projectileHeight(), parent, 1);
    // The other overload has already handed the component to the entity, so it is fetched back
    // here. The falling and unguided kinds derive from this type and must be found by it too.
    auto* flight = entity->FindComponentType<ProjectileEntityComponent>();
    flight->secondaryChance = parameters->secondaryChance();
    flight->secondaryDamage = parameters->secondaryDamage();
    flight->secondarySplashTiles = parameters->secondarySplashTiles();
    return entity;
}

}  // namespace bramble
