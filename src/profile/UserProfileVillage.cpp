#include "army/perks/UserSkillPoints.h"
#include "army/troops/TroopRecords.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "profile/UserProfile.h"
#include "village/resources/StorageResourceComponent.h"
#include "world/GameWorld.h"

namespace bramble {

TileMap& UserProfile::Map() const { return *world->tilemap; }

TileMap* UserProfile::MapIfAny() const { return world ? world->tilemap : nullptr; }

int UserProfile::GetCommandCenterLevel() const { return world ? Map().GetCommandCenterLevel() : 1; }

int UserProfile::GetWpBonusFromBuildings() const { return world ? Map().GetWpBonusFromBuildings() : 0; }

float UserProfile::GetSkillXpMultiplierFromBuildings() const {
    return world ? Map().GetSkillXpMultiplierFromBuildings() : 1.0f;
}

int UserProfile::FindEntitiesCountOfType(const std::string& type) const { return Map().FindEntitiesCountOfType(type); }

int UserProfile::GetNumCarpenterSlots() const { return Map().GetCarpenterSlots(); }

int UserProfile::GetNumCarpenterSlotsUsed() const { return Map().GetCarpenterSlotsUsed(); }

TileEntity* UserProfile::FindEntityThatWasRewardForCollectableGroup(const std::string& groupId) const {
    for (TileEntity* entity : Map().getAllEntitiesByOwnerType(Owner_Defence)) {
        const auto* structure = entity->StructureComponent();
        if (structure && !groupId.empty() && structure->prizeFromCollection == groupId) return entity;
    }
    return nullptr;
}

int UserProfile::GetSmithLevel(const std::string& smithType) const { return Map().GetSmithLevel(smithType); }

TileEntity* UserProfile::GetLowestLevelEntityOfType(const std::string& typeName) const {
    return Map().GetLowestLevelEntityOfType(typeName);
}

TileEntity* UserProfile::GetCarpenterHut() const { return Map().GetCarpenterHut(); }

TileEntity* UserProfile::GetLowestLevelTroopCamp() const { return Map().GetLowestLevelTroopCamp(); }

TileEntity* UserProfile::GetLowestLevelSpellCamp() const { return Map().GetLowestLevelSpellCamp(); }

TileEntity* UserProfile::GetBlacksmithType(const std::string& type) const { return Map().GetBlacksmithType(type); }

TileEntity* UserProfile::GetCommandCenter() const { return Map().commandCenter; }

TileEntity* UserProfile::FindSmithOfType(const std::string& smithType) const { return Map().FindSmith(smithType); }

TroopUpgradeComponent* UserProfile::FindSmith() const { return Map().FindSmith(); }

DojoList UserProfile::FindAllDojos(bool includeSpell) const { return Map().FindAllDojos(includeSpell); }

DojoList UserProfile::FindAllDojosNotUnderConstruction(bool includeSpell) const {
    return Map().FindAllDojosNotUnderConstruction(includeSpell);
}

TroopProductionComponent* UserProfile::GetNextTroopProductionComponent(TroopProductionComponent* comp,
                                                                       bool includesSpell) const {
    return Map().GetNextTroopProductionComponent(comp, includesSpell);
}

TroopProductionComponent* UserProfile::GetPrevTroopProductionComponent(TroopProductionComponent* comp,
                                                                       bool includesSpell) const {
    return Map().GetPrevTroopProductionComponent(comp, includesSpell);
}

GatherResourceComponent* UserProfile::FindFullestMine(ResourceTypes resource) const {
    return Map().FindFullestMine(resource);
}

int UserProfile::GetResourceCurrentlyGatherable(ResourceTypes resource) const {
    return Map().GetTotalCurrentlyGatherableResource(resource);
}

StorageResourceComponent* UserProfile::FindLowestLevelStorage(ResourceTypes resource) const {
    return Map().FindLowestLevelStorage(resource);
}

EntityList UserProfile::FindAllEntitiesUnderConstruction() const { return Map().GetAllEntitiesUnderConstruction(); }

bool UserProfile::HasBuildingOfTypeAndLevel(const std::string& type, int buildingLevel) const {
    return Map().HasBuildingOfTypeAndLevel(type, buildingLevel);
}

TileEntity* UserProfile::FindEntityOfType(const std::string& type) const {
    return Map().FindEntityOfType(type, Owner_Defence);
}

EntityList UserProfile::FindAllBuildingsOfType(const std::string& type) const {
    return world ? Map().FindAllBuildingsOfType(type) : EntityList();
}

TileEntity* UserProfile::FindAlliancePortal() const { return world ? Map().FindAlliancePortal() : nullptr; }

std::vector<CampTroops> UserProfile::GetBonusTroops() const { return Map().GetBonusTroops(); }

void UserProfile::UpdateProductionComponentsFromOutsideCanvas() {
    if (world && !world->IsPaused()) Map().UpdateProductionComponentsFromOutsideCanvas();
}

void UserProfile::TellVillagersToFallOver() {
    if (world) Map().TellAllVillagersToFallOver();
}

void UserProfile::TellVillagersToConga(float time) {
    if (world) Map().SendVillagersToCongaLine(time);
}

void UserProfile::TellTroopsToConga(float time, TileEntity* focalPoint, bool includeVillagers) {
    if (world) Map().TellAllUnitsToConga(time, focalPoint, includeVillagers);
}

void UserProfile::SpawnResourceCarrierForDonatingToWarchest(ResourceTypes type) {
    if (!world) return;
    const StorageResourceComponent* storage = Map().FindHighestLevelStorage(type);
    const TileEntity* start = storage ? storage->parentEntity : GetCommandCenter();
    TileEntity* portal = FindAlliancePortal();
    if (start && portal) world->SpawnResourceCarrier(start, portal);
}

void UserProfile::OnFinishBuildOrUpgrade(TileEntity& entity) { _skillPoints->OnFinishBuildOrUpgrade(entity); }

}  // namespace bramble
