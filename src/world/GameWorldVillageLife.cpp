/*
 * Fills the village with figures: troops at their camps, villagers, resource carriers and a ghost.
 * Each one is made by SpawnCanvasTroop and then either added to the map at once or queued for the
 * next tick. Loading calls PopulateVisualTroops and PopulateVillagers once the buildings stand,
 * while the other spawners add single figures or small groups later. Random choices are drawn from
 * NonBattleRandomGenerator.
 */
#include "app/GameManager.h"
#include "army/troops/OwnedTroop.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "behaviours/village/CanvasTroopTroopComponent.h"
#include "behaviours/village/ResourceCarrierEntityComponent.h"
#include "config/GameConfig.h"
#include "foundation/Constants.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/Rounding.h"
#include "profile/UserProfile.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// Drops the fraction, so a target at (12.8, 7.3) puts the figure on tile (12, 7).
void StandAtTarget(const CanvasTroopTroopComponent& figure) {
    figure.parent->SetTilePosition({TruncateToInt(figure.targetPos.x), TruncateToInt(figure.targetPos.y)});
}

/// A figure that is there when the village opens has no need to walk to its camp.
void StartAtCamp(const TileEntity& entity) {
    if (auto* figure = entity.FindComponentType<CanvasTroopTroopComponent>()) {
        // The target is picked first because StandAtTarget reads targetPos. An entity without the
        // figure component stays where it is.
        figure->GetNewTarget();
        StandAtTarget(*figure);
    }
}

// A building without a structure component never needs a builder.
bool NeedsBuilder(const TileEntity* building) {
    const StructureTileEntityComponent* structure = building->StructureComponent();
    return structure && (structure->IsUpgrading() || structure->isBeingConstructed || structure->IsRemovingObstacle());
}

}  // namespace

// Accepts null, so callers can pass on a failed template lookup and test only the result.
TileEntityPtr GameWorld::SpawnCanvasTroop(const TroopTemplate* troopTemplate,
                                          const EntityVariationTemplateWrapper* variation) const {
    return troopTemplate ? troopTemplate->createEntity(Owner_Defence, mode(), false, variation) : nullptr;
}

void GameWorld::PopulateVisualTroops() {
    if (!ownersProfile) return;
    // A copy, because asking for a troop's level can add to the profile's records.
    for (const auto& [type, owned] : UserProfile::OwnedTroops(ownersProfile->GetOwnedTroops())) {
        const TroopTemplate* troop =
            config->FindTroopByTypeAndLevel(type, ownersProfile->GetTroopTypeUpgradeLevel(type));
        if (TroopTemplate::IsSpellOrFakeSpell(troop)) continue;
        for (int i = 0; i < owned->GetCount(); ++i) {
            const TileEntityPtr entity = SpawnCanvasTroop(troop, owned->GetActiveVariation());
            // All copies of a type share one template, so if the first gives no figure the rest
            // are not tried.
            if (!entity) break;
            AddEntity(entity);
            StartAtCamp(*entity);
        }
    }
}

// Looks at battleNode at the moment of the call, so a campaign world must have its node before it
// is loaded, or villagers will appear in the battle.
bool GameWorld::ShouldHaveVillagers() const { return !battleNode && !GameManager::instance().editorMode; }

void GameWorld::PopulateVillagers() {
    if (!ShouldHaveVillagers()) return;
    // Kept by value, so the list stays the same while villagers are added to the map.
    const EntityList buildings = tilemap->GetAllProperBuildings();
    const int buildingCount = static_cast<int>(buildings.size());
    const GlobalSettings& settings = config->globalSettings();
    // With a base of 2, one villager per 5 buildings and 13 buildings, this gives 2 + 2 = 4. A
    // setting of zero leaves just the base and avoids the division.
    const int count = settings.baseNumVillagers +
                      (settings.buildingsPerVillager != 0 ? buildingCount / settings.buildingsPerVillager : 0);

    NonBattleRandomGenerator& random = NonBattleRandomGenerator::GetInstance();
    for (int i = 0; i < count; ++i) {
        const TroopTemplate* troop = config->FindTroopByTypeAndLevel(Constants::VILLAGER_ID, random.Range(1, 3));
        // Without buildings there is no home to choose, and the draw below would run from 0 to -1.
        if (!troop || buildings.empty()) continue;
        const TileEntity* home = buildings[static_cast<std::size_t>(random.Range(0, buildingCount - 1))];
        const TileEntityPtr villager = SpawnCanvasTroop(troop);
        villager->SetInitialTilePosition(tilemap, home->tilePos);
        AddEntity(villager);
    }

    // A separate pass after all villagers are on the map, so that there is somebody to send.
    for (TileEntity* building : buildings) {
        if (NeedsBuilder(building)) tilemap->SendVillagerToEntityUnderConstruction(building);
    }
}

void GameWorld::PopulateBonusTroops(TileEntity* building) {
    if (!building || !IsFriendlyMode()) return;
    if (building->Template()->HasTag(EntityTemplateTags::dontShowBonusTroopOnCanvas)) return;

    const TroopTemplate* troop = config->getTroopTemplate(building->GetBonusTroopId());
    // A quantity of zero or less spawns nothing.
    for (int left = building->GetBonusTroopQuantity(); left > 0; --left) {
        const TileEntityPtr entity = SpawnCanvasTroop(troop);
        if (!entity) return;
        AddEntity(entity);
        if (auto* figure = entity->FindComponentType<CanvasTroopTroopComponent>()) {
            figure->SetAsBonusTroop();
            // The building itself is the target, so the figure stands by the one that grants it
            // and not at a camp of its own choosing.
            figure->SetTarget(building);
            StandAtTarget(*figure);
        }
    }
}

void GameWorld::SpawnVisualTroop(const std::string& trooptype, TilePosition tilePos, bool lowestLevel) {
    if (mode() != TileWorldMode::Canvas) return;
    // The profile is asked only when it exists and the lowest level was not requested; otherwise
    // the level is 1.
    const int level = lowestLevel || !ownersProfile ? 1 : ownersProfile->GetTroopTypeUpgradeLevel(trooptype);
    const TileEntityPtr entity = SpawnCanvasTroop(config->FindTroopByTypeAndLevel(trooptype, level));
    if (!entity) return;
    entity->SetInitialTilePosition(tilemap, tilePos);
    tilemap->QueueForAdd(entity);
    if (!lowestLevel) return;

    // A recruit comes out of the door of its hall already walking.
    entity->SetTileOffset({-0.5f, 0.0f});
    // The figure is only queued so far, so its map is set by hand before GetNewTarget needs it.
    entity->parentTileMap = tilemap;
    if (auto* figure = entity->FindComponentType<CanvasTroopTroopComponent>()) figure->GetNewTarget();
    entity->SetVelocity({entity->Parameters->moveTilePerSec(), 0.0f});
}

// Works in every mode, unlike SpawnVisualTroop, so the caller decides whether a donated figure
// belongs here.
void GameWorld::SpawnVisualDonatedTroop(const TroopTemplate* troopTemplate, TilePosition tilePos) {
    const TileEntityPtr entity = SpawnCanvasTroop(troopTemplate);
    if (!entity) return;
    entity->SetInitialTilePosition(tilemap, tilePos);
    tilemap->QueueForAdd(entity);
    if (auto* figure = entity->FindComponentType<ICanvasTroop>()) figure->SetDonation();
}

void GameWorld::SpawnResourceCarrier(const TileEntity* startPoint, TileEntity* endPoint) {
    if (!startPoint || !endPoint) return;
    const TileEntityPtr entity = SpawnCanvasTroop(config->FindTroopByTypeAndLevel(Constants::RESOURCE_CARRIER_ID, 1));
    auto* carrier = entity ? entity->FindComponentType<ResourceCarrierEntityComponent>() : nullptr;
    // Nothing has been added yet, so an entity without the carrier component is simply dropped.
    if (!carrier) return;
    // The first row past the footprint: a building at (10, 4) that is 3 tiles deep covers rows 4
    // to 6, and the carrier starts at (10, 7).
    entity->SetInitialTilePosition(tilemap, startPoint->tilePos + TilePosition(0, startPoint->tileSize.y));
    // Set before the carrier joins the map, so it is never there without a destination.
    carrier->SetEndPoint(endPoint);
    AddEntity(entity);
}

void GameWorld::SpawnGhost() {
    // One ghost at a time: while ghostEntity is set, further calls do nothing. A failed spawn
    // leaves it null, so a later call can try again.
    if (ghostEntity) return;
    const std::string type(NonBattleRandomGenerator::GetInstance().ChooseRandomFromArray(ghostTypes));
    const TileEntityPtr entity = SpawnCanvasTroop(config->FindTroopByTypeAndLevel(type, 1));
    if (!entity) return;
    ghostEntity = entity.get();
    entity->SetGhost(true);
    AddEntity(entity);
    StartAtCamp(*entity);
}

}  // namespace bramble
