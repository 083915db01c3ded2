/*
 * Finds entities, and the components on them, by type, name, level or ability, and applies some
 * changes to whole groups. Most searches filter the defender's list with small predicates built by
 * the helpers at the top; searches by instance name cover everyone. A search for one entity
 * returns null when nothing fits, and a search for many returns an empty list. The lists of dojos
 * open for work are the exception to searching afresh: they are kept after the first request, and
 * stepping from dojo to dojo relies on their order.
 */
#include "army/heroes/HeroBuildingComponent.h"
#include "army/troops/TroopCampComponent.h"
#include "army/troops/TroopRecords.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "village/production/TroopProductionComponent.h"
#include "village/production/TroopUpgradeComponent.h"
#include "village/resources/GatherResourceComponent.h"
#include "village/resources/StorageResourceComponent.h"
#include "world/EntityLists.h"
#include "world/ICollectMarker.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

// The returned test holds only a view of the type name, so it must not outlive the string it was
// made from.
auto OfType(std::string_view type) {
    return [type](const TileEntity* entity) { return entity->Template()->type == type; };
}

auto Named(std::string_view name) {
    return [name](const TileEntity* entity) { return entity->instanceName == name; };
}

/// Turns a test of a building template into a test of an entity.
template <typename Test>
auto BuildingWith(Test test) {
    // Entities without a building template fail the test, so the inner test can take a reference
    // and never meets null.
    return [test](const TileEntity* entity) {
        return entity->AsBuildingTemplate() && test(*entity->AsBuildingTemplate());
    };
}

int LevelOf(const TileEntity* entity) { return entity->Template()->level(); }

/// The first of the lowest level.
TileEntity* Lowest(const EntityList& entities) {
    // min_element gives the earliest of equal levels, and end() for an empty list, which turns
    // into null below.
    const auto lowest =
        std::min_element(entities.begin(), entities.end(),
                         [](const TileEntity* a, const TileEntity* b) { return LevelOf(a) < LevelOf(b); });
    return lowest == entities.end() ? nullptr : *lowest;
}

template <typename Component>
std::vector<Component*> HoldersOf(const EntityList& entities, ResourceTypes resource) {
    std::vector<Component*> holders;
    for (const TileEntity* entity : entities) {
        // An entity has one component per resource here, and the cast decides whether it is the
        // wanted kind. A null component casts to null and is skipped as well.
        if (auto* holder = dynamic_cast<Component*>(entity->GetResourceComponent(resource))) holders.push_back(holder);
    }
    return holders;
}

DojoList DojosAmong(const EntityList& entities, bool includeSpell) {
    DojoList dojos;
    for (const TileEntity* entity : entities) {
        const std::string& type = entity->Template()->type;
        // includeSpell adds spell buildings to the dojos; it does not replace them.
        if (type != Constants::DojoBuildingTypeName && !(includeSpell && type == Constants::SpellBuildingTypeName))
            continue;
        if (auto* dojo = dynamic_cast<TroopProductionComponent*>(entity->GetProductionComponent()))
            dojos.push_back(dojo);
    }
    return dojos;
}

// An entity without a structure component counts as closed, as does one being built or upgraded.
bool IsOpenForWork(const TileEntity* entity) {
    const StructureTileEntityComponent* structure = entity->StructureComponent();
    return structure && !structure->isBeingConstructed && !structure->IsUpgrading();
}

}  // namespace

int TileMap::FindEntitiesCountOfType(const std::string& type) const { return CountWhere(Defenders(), OfType(type)); }

EntityList TileMap::FindAllBuildingsOfType(const std::string& type) const {
    return AllWhere(Defenders(), OfType(type));
}

bool TileMap::HasBuildingOfTypeAndLevel(const std::string& type, int level) const {
    return FirstWhere(Defenders(), BuildingWith([&](const BuildingTemplate& building) {
                          // The level is a minimum: asking for level 3 is also satisfied by a
                          // level 5 building.
                          return building.type == type && building.level() >= level;
                      }));
}

// Goes by the template's smithType, whereas the overload without arguments goes by building type
// and returns the upgrade component.
TileEntity* TileMap::FindSmith(const std::string& smithType) const {
    return FirstWhere(Defenders(), BuildingWith([&](const BuildingTemplate& b) { return b.smithType() == smithType; }));
}

int TileMap::GetSmithLevel(const std::string& smithType) const {
    const TileEntity* smith = FindSmith(smithType);
    // This is the troop level the smith's template allows, not the level of the building. Zero
    // means there is no such smith.
    return smith ? smith->AsBuildingTemplate()->upgradeTroopLevel() : 0;
}

TroopUpgradeComponent* TileMap::FindSmith() const {
    // A smith whose production component is missing or of another kind is passed over, and the
    // search goes on to the next.
    for (const TileEntity* smith : FindAllBuildingsOfType(Constants::SmithBuildingTypeName)) {
        if (auto* upgrades = dynamic_cast<TroopUpgradeComponent*>(smith->GetProductionComponent())) return upgrades;
    }
    return nullptr;
}

TileEntity* TileMap::GetCarpenterHut() const {
    return FirstWhere(Defenders(), BuildingWith([](const BuildingTemplate& b) { return b.carpenterSlots() != 0; }));
}

TileEntity* TileMap::FindAlliancePortal() const {
    return FirstWhere(Defenders(),
                      BuildingWith([](const BuildingTemplate& b) { return b.donatedTroopCapacity() > 0; }));
}

TileEntity* TileMap::GetLowestLevelEntityOfType(const std::string& typeName) const {
    return Lowest(FindAllBuildingsOfType(typeName));
}

// Chosen by the space a template gives, not by type name, so any building that houses troops takes
// part.
TileEntity* TileMap::GetLowestLevelTroopCamp() const {
    return Lowest(
        AllWhere(Defenders(), BuildingWith([](const BuildingTemplate& b) { return b.campSpaceGiven() != 0; })));
}

TileEntity* TileMap::GetLowestLevelSpellCamp() const {
    return Lowest(
        AllWhere(Defenders(), BuildingWith([](const BuildingTemplate& b) { return b.spellSpaceGiven() != 0; })));
}

EntityList TileMap::FindAllTrapsThatNeedRefilling() const {
    return AllWhere(Defenders(), &TileEntity::NeedsTrapRefill);
}

EntityList TileMap::FindAllBonusTroopCamps() const {
    // FindComponentType serves as the test through its result: a component found counts as true,
    // null as false.
    return AllWhere(Defenders(), &TileEntity::FindComponentType<TroopCampComponent>);
}

std::vector<CampTroops> TileMap::GetBonusTroops() const {
    std::vector<CampTroops> troops;
    for (TroopCampComponent* camp : ComponentsOf<TroopCampComponent>(Defenders())) {
        if (camp->IsCampAvailable()) troops.push_back(camp->GetCampTroops());
    }
    return troops;
}

std::vector<HeroBuildingComponent*> TileMap::FindAllHeroBuildings() const {
    return ComponentsOf<HeroBuildingComponent>(Defenders());
}

DojoList TileMap::FindAllDojos(bool includeSpell) const { return DojosAmong(Defenders(), includeSpell); }

DojoList TileMap::FindAllDojosNotUnderConstruction(bool includeSpell) {
    // Each flag value has its own cache, since the two lists differ. An empty optional means not
    // yet worked out, while a stored empty list means there are no open dojos and is not searched
    // again. Later building or upgrading shows up only once the cache has been emptied.
    std::optional<DojoList>& cached = includeSpell ? cachedSpellDojos : cachedDojos;
    if (!cached) cached = DojosAmong(AllWhere(Defenders(), IsOpenForWork), includeSpell);
    return *cached;
}

TroopProductionComponent* TileMap::StepThroughDojos(const TroopProductionComponent* comp, bool includesSpell,
                                                    int step) {
    const DojoList dojos = FindAllDojosNotUnderConstruction(includesSpell);
    const auto found = std::find(dojos.begin(), dojos.end(), comp);
    // Also catches an empty list, so the remainder below is never taken by zero.
    if (found == dojos.end()) return nullptr;
    // Adding the size keeps the sum from going negative when stepping back. With three dojos, step
    // -1 from index 0 gives (0 - 1 + 3) % 3 = 2, and step 1 from index 2 gives (2 + 1 + 3) % 3 =
    // 0. The signed std::ssize matters, as unsigned arithmetic would wrap. A lone dojo leads back
    // to itself.
    return *(dojos.begin() + (found - dojos.begin() + step + std::ssize(dojos)) % std::ssize(dojos));
}

TroopProductionComponent* TileMap::GetNextTroopProductionComponent(const TroopProductionComponent* comp,
                                                                   bool includesSpell) {
    return StepThroughDojos(comp, includesSpell, 1);
}

TroopProductionComponent* TileMap::GetPrevTroopProductionComponent(const TroopProductionComponent* comp,
                                                                   bool includesSpell) {
    return StepThroughDojos(comp, includesSpell, -1);
}

std::vector<StorageResourceComponent*> TileMap::FindAllStorage(ResourceTypes resource) const {
    return HoldersOf<StorageResourceComponent>(Defenders(), resource);
}

StorageResourceComponent* TileMap::FindLowestLevelStorage(ResourceTypes resource) const {
    const auto isCastle = OfType(Constants::CastleBuildingTypeName);
    StorageResourceComponent* choice = nullptr;
    for (StorageResourceComponent* storage : FindAllStorage(resource)) {
        const TileEntity* building = storage->parentEntity;
        // The castle is a last resort, whatever its level. For a castle of level 1 and storages of
        // level 5 and 3, the choice goes from castle to 5 to 3; a castle met later cannot win it
        // back. Equal levels keep the earlier storage.
        if (!choice || isCastle(choice->parentEntity) ||
            (!isCastle(building) && LevelOf(building) < LevelOf(choice->parentEntity))) {
            choice = storage;
        }
    }
    return choice;
}

GatherResourceComponent* TileMap::FindFullestMine(ResourceTypes resource) const {
    GatherResourceComponent* fullest = nullptr;
    for (GatherResourceComponent* mine : HoldersOf<GatherResourceComponent>(Defenders(), resource)) {
        // Mines that cannot be gathered from are ignored however full they are, so null can mean
        // that none is ready. A tie keeps the earlier mine.
        if (mine->CanGather() && (!fullest || mine->GetResourceAmount() > fullest->GetResourceAmount())) fullest = mine;
    }
    return fullest;
}

int TileMap::GetTotalCurrentlyGatherableResource(ResourceTypes resource) const {
    int total = 0;
    for (const GatherResourceComponent* mine : HoldersOf<GatherResourceComponent>(Defenders(), resource)) {
        const TileEntity* building = mine->parentEntity;
        // A building without a marker counts as showing one; otherwise its mine would be missing
        // from the total.
        const bool markerShows = !building->collectMarker || building->collectMarker->CanGatherNow();
        if (building->StructureComponent() && mine->CanGather() && markerShows) {
            // Goes through WrappingAdd because overflow of a plain signed addition is undefined.
            total = WrappingAdd(total, mine->GetResourceAmount());
        }
    }
    return total;
}

TileEntity* TileMap::FindEntityWithName(const std::string& name) const { return FirstWhere(Everyone(), Named(name)); }

TileEntity* TileMap::FindEntityOfType(const std::string& type, OwnerType owner, int minLevel) const {
    return FirstWhere(getAllEntitiesByOwnerType(owner), [&](const TileEntity* entity) {
        // Compares the effective level, which belongs to the entity, where
        // HasBuildingOfTypeAndLevel reads the level of the template.
        return entity->Template()->type == type && entity->GetEffectiveLevel() >= static_cast<float>(minLevel);
    });
}

TileEntity* TileMap::FindEntityOfTypeOrName(const std::string& name, int minLevel) const {
    TileEntity* named = FindEntityWithName(name);
    // An instance name wins over a type, and minLevel then plays no part. The fallback by type
    // looks among the defender's entities only.
    return named ? named : FindEntityOfType(name, Owner_Defence, minLevel);
}

// ---- Changing many at once ----

void TileMap::SpendCampTroops(int buildingId) {
    for (TroopCampComponent* camp : ComponentsOf<TroopCampComponent>(Defenders())) {
        // Matches on the id of the building instance, not of its template, so other camps of the
        // same kind keep their troops.
        if (camp->parent->id == buildingId) camp->SpendTroops();
    }
}

// Training runs on the server's clock, so a step of no length still collects what has finished.
void TileMap::UpdateProductionComponentsFromOutsideCanvas() {
    // The list is copied because collecting finished training may add entities to the map.
    for (const TileEntity* entity : EntityList(Defenders())) {
        if (auto* dojo = dynamic_cast<TroopProductionComponent*>(entity->GetProductionComponent())) dojo->Update(0.0f);
    }
}

void TileMap::SetAllEntitiesToTint(Color buildingTint, Color troopTint) {
    for (TileEntity* entity : Defenders()) {
        entity->overrideTint = true;
        // Everything without a troop template gets the building tint, including entities that are
        // not buildings. The override stays on until something clears overrideTint.
        entity->tintOverrideColor = entity->AsTroopTemplate() ? troopTint : buildingTint;
    }
}

void TileMap::DestroyEntitiesWithName(const std::string& name) {
    // The matches are gathered before the first is destroyed, so destruction does not disturb the
    // search.
    for (TileEntity* entity : AllWhere(Everyone(), Named(name))) entity->Destroy();
}

void TileMap::SetActiveOnEntitiesWithName(const std::string& name, bool active) {
    for (const TileEntity* entity : AllWhere(Everyone(), Named(name))) {
        Logger::DebugCh("battle", fmt::format("Found entity named '{}'", name));
        // Switches the components one by one; the entity itself is not touched. They can be
        // changed through a const entity because const does not reach past the pointers that hold
        // them.
        for (const auto& component : entity->components) component->SetActive(active);
    }
}

void TileMap::SetBuildingsToOneHealth(const std::vector<int>& buildingIds) {
    for (TileEntity* entity : Defenders()) {
        // Ids that match no defending entity are ignored, and a listed entity that is not a
        // building is left as it is.
        const bool listed = std::find(buildingIds.begin(), buildingIds.end(), entity->id) != buildingIds.end();
        if (listed && entity->IsBuildingType()) entity->SetToCanvasDestroyed();
    }
}

void TileMap::SetAllBuildingsToOneHealth() {
    for (TileEntity* building : AllWhere(Defenders(), &TileEntity::IsBuildingType)) building->SetToCanvasDestroyed();
}

void TileMap::DebugRemoveAll() {
    for (TileEntity* entity : Everyone()) entity->Destroy();
}

void TileMap::DebugSetAllEntitiesOfTypeToTemplate(const std::string& type, const BuildingTemplate* replacement) {
    // The list is complete before any replacement, so it does not matter if a replaced building no
    // longer matches the type.
    for (TileEntity* building : FindAllBuildingsOfType(type)) building->DebugReplace(replacement);
}

void TileMap::DebugIsolateTroop(const TileEntity* entity) {
    for (TileEntity* troop : AllWhere(Everyone(), &TileEntity::AsTroopTemplate)) {
        // Passing null, or an entity that is not a troop, spares nobody: every troop on the map is
        // destroyed, for both owners.
        if (troop != entity) troop->ImmediateDestroy();
    }
}

std::string TileMap::GetWorldStateDebugString() const {
    std::string text;
    // One line per attacker; defenders are not included, and a map without attackers gives an
    // empty string.
    for (const TileEntity* attacker : getAllEntitiesByOwnerType(Owner_Offence)) text += attacker->ToString() + "\n";
    return text;
}

}  // namespace bramble
