// Components run in the order they are added, so that order is part of every stored replay.

#include "army/heroes/HeroBuildingComponent.h"
#include "army/troops/TroopCampComponent.h"
#include "behaviours/Components.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/costs/ConversionBuildingComponent.h"
#include "economy/rewards/GachaComponent.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "village/production/TroopProductionComponent.h"
#include "village/production/TroopUpgradeComponent.h"
#include "village/resources/GatherResourceComponent.h"
#include "village/resources/StorageResourceComponent.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

using Tag = EntityTemplateTags;

// The tag is tested before the category, so a tagged wall becomes
// EntityType_BuildingIgnoredByAttackers and not EntityType_Wall. Categories are compared as exact
// text, and an empty or unlisted one ends as EntityType_OtherBuilding. EntityType_Trap is not
// decided here: MakeTrap() sets it later.
EntityType EntityTypeOf(const BuildingTemplate& building) {
    static constexpr std::pair<std::string_view, EntityType> categories[] = {
        {BuildingTemplate::Category_WALL, EntityType_Wall},
        {BuildingTemplate::Category_DEFENCE, EntityType_DefensiveBuilding},
        {BuildingTemplate::Category_RESOURCE, EntityType_ResourceBuilding},
        {BuildingTemplate::Category_DECOR, EntityType_Decoration},
        {BuildingTemplate::Category_OBSTACLE, EntityType_Obstacle},
        {BuildingTemplate::Category_FAKE_DECOR, EntityType_FakeDecoration},
        {BuildingTemplate::Category_TROOP_GEN, EntityType_TroopGenerator},
    };
    if (building.HasTag(Tag::ignoredByAttackers)) return EntityType_BuildingIgnoredByAttackers;
    for (const auto& [category, type] : categories) {
        if (building.category() == category) return type;
    }
    return EntityType_OtherBuilding;
}

// The turret is added before the trap component, which takes the pointer to it, so the two steps
// cannot change places. A turret needs a variation that names a projectile; the template's own
// projectileId() is not consulted, and without a turret the trap component gets null.
void MakeTrap(TileEntity& entity, const BuildingTemplate& building) {
    ProjectileTurretTileEntityComponent* turret = nullptr;
    if (entity.Variation() && !entity.Variation()->projectileId().empty()) {
        turret =
            entity.AddComponent<ProjectileTurretTileEntityComponent>(/*autonomous=*/false, /*useSecondaryRange=*/true);
    }
    entity.AddComponent<TrapEntityComponent>(turret);
    entity.trapChargesAvailable = building.trapRecharges();
    // Replaces the type that EntityTypeOf() chose, whatever the category or the tags say.
    entity.entityType = EntityType_Trap;
}

void AddWeapons(TileEntity& entity, const BuildingTemplate& building) {
    // A recharge count other than 0 makes a trap, and a trap gets no autonomous turret even when
    // secondsPerAttack() is set.
    if (building.trapRecharges() != 0) {
        MakeTrap(entity, building);
    } else if (building.secondsPerAttack() != 0) {
        entity.AddComponent<ProjectileTurretTileEntityComponent>(/*autonomous=*/true, /*useSecondaryRange=*/false);
    }
    // Reads the type after MakeTrap() may have replaced it: a fake decoration that is also a trap
    // gets this component only if destroyOnProximity() is above 0.
    if (entity.entityType == EntityType_FakeDecoration || building.destroyOnProximity() > 0) {
        entity.AddComponent<SelfDestructEntityComponent>(building.attackRangeTiles());
    }
    if (building.HasTag(Tag::jadelion)) entity.AddComponent<JadeLionBuildingEntityComponent>();
}

// A building that produces gets no storage component: its resourceStorage() goes to the gatherer
// as the cap instead. Without production, a capacity of 0 or less adds nothing.
void AddResources(TileEntity& entity, const BuildingTemplate& building) {
    const int cap = building.resourceStorage();
    const auto store = [&](ResourceTypes resource) {
        entity.AddResourceComponent(resource, std::make_unique<StorageResourceComponent>(cap));
    };
    if (building.resourceProductionPerSec() > 0) {
        entity.AddResourceComponent(
            ResourceTypesUtil::ResourceFromString(building.productionResource()),
            std::make_unique<GatherResourceComponent>(ServerTime::Now(), building.resourceProductionPerSec(), cap));
    } else if (cap > 0 && building.storageResource() == "Both") {
        // Both stores get the full capacity: a resourceStorage() of 500 gives 500 for Solid and
        // 500 for Liquid, not 250 each.
        store(ResourceTypes::Solid);
        store(ResourceTypes::Liquid);
    } else if (cap > 0) {
        store(ResourceTypesUtil::ResourceFromString(building.storageResource()));
    }
}

// A building has one queue, and research wins it over training.
void AddProduction(TileEntity& entity, const BuildingTemplate& building) {
    // With upgradeTroopLevel() at 2 and troopBuildLevel() at 3 only the TroopUpgradeComponent is
    // made; with both at 0 the building has no queue.
    if (building.upgradeTroopLevel() > 0) {
        entity.AddProductionComponent(
            std::make_unique<TroopUpgradeComponent>(building.upgradeTroopLevel(), building.queueLength()));
    } else if (building.troopBuildLevel() > 0) {
        entity.AddProductionComponent(
            std::make_unique<TroopProductionComponent>(building.troopBuildLevel(), building.queueLength()));
    }
}

void AddGarrisons(TileEntity& entity, const BuildingTemplate& building) {
    if (building.donatedTroopCapacity() > 0) entity.AddComponent<GuildHallTileEntityComponent>();
    if (building.HasTag(Tag::dropTransportedTroopsImmediately))
        entity.AddComponent<SpawnTransportedTroopsImmediatelyComponent>();
    if (building.HasTag(Tag::heroBuilding)) entity.AddComponent<HeroBuildingComponent>();
    if (building.IsTroopCamp()) entity.AddComponent<TroopCampComponent>(building.cooldownDurationSeconds());
}

// The id comes from the entity's Parameters and not from the template, so the effective value
// decides. A standard exception is logged and goes no further, so createEntity() still carries on
// and returns the building.
void AddPassiveBuff(TileEntity& entity) {
    try {
        if (!entity.Parameters->passiveBuffId().empty()) entity.AddComponent<PassiveBuffEntityComponent>();
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::World, ErrorCode::ERROR,
                        "Error adding passive buff component to " + entity.ToString() +
                            " -  parameters: " + entity.Parameters->ToString() + " error: " + error.what());
    }
}

void AddServices(TileEntity& entity, const BuildingTemplate& building) {
    if (building.HasTag(Tag::gachaBuilding) && !building.gachaId().empty())
        entity.AddComponent<GachaComponent>(building.gachaId());
    // This leaves the function, so a service added further down would be skipped for buildings
    // without a conversion.
    if (building.conversionId().empty()) return;
    // The id is looked up in the content this template belongs to. When nothing is found, no
    // component is added.
    if (const auto* conversion = building.Content().FindConversionTemplate(building.conversionId())) {
        entity.AddComponent<ConversionBuildingComponent>(conversion);
    }
}

}  // namespace

// The entity type must be set before AddWeapons(), which reads it and may replace it. The sequence
// of the Add calls below decides the order in which components run, so moving one of them changes
// how stored replays play out.
TileEntityPtr BuildingTemplate::createEntity(OwnerType owner, const EntityVariationTemplateWrapper* variation,
                                             bool placeholder) const {
    auto entity = std::make_shared<TileEntity>(this, owner, variation);
    entity->entityType = EntityTypeOf(*this);
    entity->targetType = EntityType_Unit;
    entity->AddComponent<StructureTileEntityComponent>();
    if (placeholder) {
        entity->SetPlaceholder(true);
        return entity;
    }
    AddWeapons(*entity, *this);
    AddResources(*entity, *this);
    AddProduction(*entity, *this);
    AddGarrisons(*entity, *this);
    AddPassiveBuff(*entity);
    AddServices(*entity, *this);
    return entity;
}

}  // namespace bramble
