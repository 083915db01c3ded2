/*
 * Loads an entity from its building record, saves it back, and runs the macros kept with it.
 * Loading fills the components before the resources and the production queue, and leaves the
 * macros to the end because they act on the finished entity. SetMacros stores the text and runs it
 * at once, so loading a record or copying data to another entity has the macros' full effect. They
 * can replace a troop generator by its troop or make the entity a spawner.
 */
#include "behaviours/spawning/TroopSpawningEntityComponent.h"
#include "config/EntityTemplate.h"
#include "foundation/Logger.h"
#include "proto/state/Village.pb.h"
#include "village/production/ProductionComponent.h"
#include "village/resources/ResourceComponent.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

std::string ArgumentOr(const std::vector<std::string>& arguments, std::size_t index, const char* fallback) {
    return index < arguments.size() ? arguments[index] : fallback;
}

// Only these two are kept in buildings; the others are counters of the profile.
ResourceComponent* ComponentFor(const TileEntity& entity, ResourceTypeTO kind) {
    if (kind == ResourceTypeTO::Solid) return entity.GetResourceComponent(ResourceTypes::Solid);
    if (kind == ResourceTypeTO::Liquid) return entity.GetResourceComponent(ResourceTypes::Liquid);
    return nullptr;
}

}  // namespace

void TileEntity::PopulateFromTransferObject(const BuildingTO& record, bool snapshot) {
    id = record.id;
    tilePos = {record.x, record.y};
    // The size is read anew on each pass, so a component appended during loading would be visited
    // as well.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->PopulateFromTransferObject(record);

    for (const BuildingResourceTO& entry : record.resources) {
        const ResourceTypeTO kind = entry.resource ? entry.resource->resourceType : ResourceTypeTO{};
        if (ResourceComponent* component = ComponentFor(*this, kind)) {
            component->PopulateFromTransferObject(entry, snapshot);
        } else {
            // Reached for a kind that buildings do not keep and also for a missing component; the
            // entry is skipped and loading goes on.
            Logger::Error(ErrorCode::GAMELOGIC_ERROR, fmt::format("Couldn't map type: {}", EnumName(kind)));
        }
    }
    if (productionComponent && record.productionQueue) {
        productionComponent->LoadFromTransferObject(*record.productionQueue);
    }

    trapChargesAvailable = record.trapChargesRemaining;
    flagOnDestroy = record.flagsOnDestroy;
    instanceName = record.instanceName;
    // Has to follow flagOnDestroy, which the patrol macro takes as its script.
    SetMacros(record.macros);
}

BuildingTO& TileEntity::PopulateToTransferObject(BuildingTO& record) {
    record.id = id;
    record.x = tilePos.x;
    record.y = tilePos.y;
    record.refID = _config->id;
    for (const auto& component : components) component->PopulateToTransferObject(record);

    for (const auto& resource : resourceComponents) {
        // Appends to the list, so a record that already holds resources would end up with both
        // sets.
        if (resource) resource->PopulateToTransferObject(record.resources.emplace_back());
    }
    if (productionComponent) record.productionQueue = productionComponent->SaveAsTransferObject();

    record.trapChargesRemaining = trapChargesAvailable;
    record.macros = macros;
    record.flagsOnDestroy = flagOnDestroy;
    record.instanceName = instanceName;
    return record;
}

BuildingTO TileEntity::ToTransferObject() {
    BuildingTO record;
    PopulateToTransferObject(record);
    return record;
}

void TileEntity::CopyDataTo(TileEntity* other) const {
    other->instanceName = instanceName;
    other->flagOnDestroy = flagOnDestroy;
    // Runs the macros on the other entity, which therefore needs its flagOnDestroy first.
    other->SetMacros(macros);
}

void TileEntity::SetMacros(std::string text) {
    macros = std::move(text);
    RunMacros(macros);
}

// Level designers write, for example, "patrol: 4.5; troopgen: TRP_archer_2, d, 2".
void TileEntity::RunMacros(const std::string& text) {
    for (const std::string& macro : StringUtils::SplitBySemicolon(text)) {
        const std::vector<std::string> pieces = StringUtils::SplitByColon(macro);
        if (pieces.empty()) continue;
        const std::vector<std::string> arguments = StringUtils::SplitByComma(ArgumentOr(pieces, 1, ""));
        if (pieces[0] == "patrol") RunPatrolMacro(arguments);
        if (pieces[0] == "troopgen") RunTroopGenMacro(arguments);
    }
}

// The generator gives way at once to the troop it carries, which patrols by the script in the destroy flag.
void TileEntity::RunPatrolMacro(const std::vector<std::string>& arguments) {
    // Outside a battle or replay the macro does nothing, so loading a village leaves its
    // generators standing.
    if (entityType != EntityType_TroopGenerator || !parentTileMap || !parentTileMap->IsBattleOrReplay()) return;
    spawnedPatrolScript = flagOnDestroy;
    // A missing radius becomes 6, an unreadable one 0. SpawnTransportedUnits falls back on this
    // and the script, so both must be set before SelfDestruct.
    spawnedPatrolAttackRadius = NumberFormat::TryParseFloat(ArgumentOr(arguments, 0, "6")).value_or(0.0f);
    // Perks arriving later would give the generator its health back.
    Parameters->Perks();
    SelfDestruct(true);
}

// Reuses a spawner the entity already has. The arguments "TRP_archer_2, d, 2" give defending
// archers with a delay of 2 and, as the fourth is missing, a cap of 10. An owner other than "o"
// means defence; unreadable numbers become 0.
void TileEntity::RunTroopGenMacro(const std::vector<std::string>& arguments) {
    auto* spawner = FindComponentType<TroopSpawningEntityComponent>();
    if (!spawner) spawner = AddComponent<TroopSpawningEntityComponent>();
    spawner->SpawnedUnitId = ArgumentOr(arguments, 0, "TRP_swordsman_1");
    spawner->SpawnedUnitOwner = ArgumentOr(arguments, 1, "o") == "o" ? Owner_Offence : Owner_Defence;
    spawner->SpawnDelay = NumberFormat::TryParseFloat(ArgumentOr(arguments, 2, "3")).value_or(0.0f);
    spawner->SpawnCap = NumberFormat::TryParseInt(ArgumentOr(arguments, 3, "10")).value_or(0);
}

}  // namespace bramble
