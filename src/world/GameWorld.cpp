/*
 * Turns a saved village into a live tile map, ticks it, and keeps the books of a battle fought
 * there. Loading sets the owner first, then adds the buildings, then the figures, and shares out
 * the resources last. AddEntity and QueueForAdd both subscribe the entity to the damage and
 * destroy handlers, which add up damage, score and stolen amounts. StartBattle records the totals
 * that the percentages are measured against, so the buildings must be loaded before it runs.
 * Saving walks the same tile map and writes back what is left on it.
 */
#include "world/GameWorld.h"

#include "app/GameManager.h"
#include "campaign/NodeTemplateHelper.h"
#include "campaign/nodes/BattleNode.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "proto/state/PlayerState.pb.h"
#include "village/CanvasSizeUtils.h"
#include "village/placement/EntityPlacementHelper.h"
#include "world/EntityLists.h"

namespace bramble {
namespace {

// StealResource uses each of these values as an index, so a resource added here must also fit
// within resourceSlotCount.
constexpr std::array allResources = {ResourceTypes::Solid, ResourceTypes::Liquid, ResourceTypes::Premium,
                                     ResourceTypes::Gas, ResourceTypes::Gold};

// Both conditions are needed: a defending entity without a building template adds nothing to the
// damage total and yields no loot.
bool IsDefendingBuilding(const TileEntity* entity) {
    return entity->owner == Owner_Defence && entity->AsBuildingTemplate();
}

// A whole of zero counts as finished, which avoids the division: 250 of 1000 gives 25, but 0 of 0
// gives 100. The percentages therefore read 100 until StartBattle has found some health and score
// to measure against.
float Percentage(float part, float whole) { return whole == 0.0f ? 100.0f : part / whole * 100.0f; }

std::vector<BuildingTO> SaveBuildings(const TileMap& map) {
    std::vector<BuildingTO> records;
    map.ForEachEntity([&](TileEntity* entity) {
        // A building queued for removal is still on the map, so without this test the save would
        // bring it back.
        if (entity->AsBuildingTemplate() && !map.IsEntityQueuedForRemoval(entity)) {
            entity->PopulateToTransferObject(records.emplace_back());
        }
    });
    return records;
}

}  // namespace

WorldSetup::WorldSetup(TileWorldMode mode)
    : Size(Constants::LegacyTileWorldSize.x, Constants::LegacyTileWorldSize.y), Mode(mode) {}

WorldSetup::WorldSetup(const CanvasSizeTemplate& canvasSize, TileWorldMode mode)
    : Size(canvasSize.width, canvasSize.height), Mode(mode) {}

WorldSetup WorldSetup::FromTransferObject(const PlayerStateTO& state, TileWorldMode mode) {
    return {CanvasSizeUtils::GetCanvasSize(state.profile.OrDefault().canvasSize), mode};
}

WorldTO WorldRepository::CreateTransferObjectFromWorld(const GameWorld& world) {
    WorldTO record;
    record.buildings = SaveBuildings(*world.tilemap);
    return record;
}

GameWorld::GameWorld(WorldSetup setup) : Setup(setup) {
    GameManager::gameConfig();  // Loads the content if nothing has yet.
    config = GameManager::instance().sharedGameConfig();
    InstantiateTilemap();
}

// The body runs before any member is destroyed, so the tile map and the profiles still exist while
// Expire does its work.
GameWorld::~GameWorld() { Expire(); }

void GameWorld::InstantiateTilemap() {
    _tilemap = std::make_unique<TileMap>(this);
    // Set before Init, so that code which Init reaches through the world finds the map and not
    // null.
    tilemap = _tilemap.get();
    tilemap->Init();
}

bool GameWorld::IsCanvasModeOrFriendVisit() const {
    if (mode() != TileWorldMode::Visiting) return mode() == TileWorldMode::Canvas;
    const UserProfile* player = GameManager::profile();
    // The clan is tested for null before the comparison; otherwise two players without a clan
    // would count as friends.
    return player && ownersProfile && ownersProfile->GetClan() && ownersProfile->GetClan() == player->GetClan();
}

bool GameWorld::IsPlayerDefending() const {
    const UserProfile* player = GameManager::profile();
    // Owning the village is enough on its own; in a defensive campaign battle the player defends
    // whoever the owner is.
    return (player && ownersProfile && ownersProfile->clide == player->clide) || IsDefensiveCampaignBattle();
}

bool GameWorld::IsDefensiveCampaignBattle() const {
    return battleNode && NodeTemplateHelper::IsDefensiveBattle(*battleNode->nodeTemplate);
}

// ---- Loading and saving ----

void GameWorld::PopulateFromTransferObject(const PlayerStateTO& state, bool snapshot,
                                           std::shared_ptr<UserProfile> owner) {
    // A given owner takes precedence over the profile in the state. This comes before the
    // buildings because FinishBuildOrUpgrade reports each loaded one to the profile.
    ownersProfile = owner ? std::move(owner) : UserProfile::FromTransferObject(state, snapshot);
    ownersProfile->world = this;
    heroBattleAvailabilities.insert(heroBattleAvailabilities.end(), state.heroBattleAvailabilities.begin(),
                                    state.heroBattleAvailabilities.end());
    for (const BuildingTO& record : state.world.OrDefault().buildings) LoadBuilding(record, snapshot);

    if (IsFriendlyMode()) {
        PopulateVisualTroops();
        ownersProfile->EnsureVisualDonatedTroopParity();
    }
    // Needs the buildings on the map already, since their number sets how many villagers there are
    // and each villager starts at one of them.
    PopulateVillagers();

    // Only the totals count; how they are split among the storages is decided afresh.
    for (const ResourceTO& stock : state.profile.OrDefault().resources) {
        const ResourceTypes resource = ResourceTypesUtil::ResourceFromString(EnumName(stock.resourceType));
        // Clearing first makes the saved total the whole amount: with 500 saved, whatever the
        // building records put into the storages is dropped before the 500 is shared out. A
        // resource without an entry in the state is left as loaded.
        tilemap->ClearResource(resource);
        tilemap->DistributeResourceAmongStorages(resource, stock.amount);
    }
}

void GameWorld::LoadBuilding(const BuildingTO& record, bool snapshot) {
    const BuildingTemplate* building = record.missingTemplate ? nullptr : config->getBuildingTemplate(record.refID);
    // A record whose template is marked missing or is unknown to the config is skipped without an
    // error, and the rest of the village still loads.
    if (!building) return;
    const TileEntityPtr entity =
        building->createEntity(Owner_Defence, config->GetBuildingVariation(record.activeVariantId), false);
    // Set early, because the record's macros and the first stats that are read both ask for the world.
    entity->parentTileMap = tilemap;
    // The order matters: AddEntity checks the building's tile, so the record is read first, and
    // the troop cap is updated only once the map holds the building.
    entity->PopulateFromTransferObject(record, snapshot);
    AddEntity(entity);
    FinishBuildOrUpgrade(entity.get());
}

void GameWorld::PopulateToTransferObject(PlayerStateTO& state) const {
    // Starts the profile and the world afresh, so nothing from an earlier use of the record
    // survives. The hero availabilities are instead appended to those the state already has.
    state.profile = ProfileTO();
    state.world = WorldTO();
    if (ownersProfile) ownersProfile->PopulateToTransferObject(state);
    state.heroBattleAvailabilities.insert(state.heroBattleAvailabilities.end(), heroBattleAvailabilities.begin(),
                                          heroBattleAvailabilities.end());
    state.world.Ensure().buildings = SaveBuildings(*tilemap);
}

// ---- Entities ----

void GameWorld::AddEntity(TileEntity* entity) {
    // Moved before it is added, so the building enters the map at its final tile. Other entities
    // go in where they stand, even if something is there.
    if (IsDefendingBuilding(entity) && entity->TakesUpSpace()) MoveToFreePosition(entity);
    tilemap->ForceAddEntity(entity);
    Follow(entity);
}

void GameWorld::MoveToFreePosition(TileEntity* building) const {
    const TilePosition free =
        EntityPlacementHelper::FindFreeTilePosition(*building->Template(), building->tilePos, *tilemap, Owner_Defence);
    // Getting the same tile back means that the building fits. A negative x means that no place
    // was found; the building then keeps its tile and is still added by the caller.
    if (free == building->tilePos) return;
    if (free.x < 0) {
        Logger::WarnCh("gamelogic", ErrorCode::GAMELOGIC_ERROR,
                       fmt::format("Entity {} was in an invalid position on load, and there is no room for it anywhere",
                                   building->ToString()));
        return;
    }
    Logger::WarnCh("gamelogic", ErrorCode::GAMELOGIC_ERROR,
                   fmt::format("Entity {} was in an invalid position on load, moved to {}", building->ToString(),
                               free.ToString()));
    building->SetTilePosition(free, true);
}

// Makes no placement check, unlike AddEntity. The handlers are attached at once, not when the
// queue is emptied.
void GameWorld::QueueForAdd(TileEntity* entity) {
    tilemap->QueueForAdd(entity);
    Follow(entity);
}

void GameWorld::Follow(TileEntity* entity) {
    entity->onDamage.Add(this, std::bind_front(&GameWorld::OnEntityDamaged, this));
    entity->onDestroy.Add(this, std::bind_front(&GameWorld::OnEntityDestroyed, this));
}

// The troop cap is brought up to date before the profile is told, so the profile can already read
// the new value.
void GameWorld::FinishBuildOrUpgrade(TileEntity* entity) {
    if (entity->GetTroopSpaceGiven() != 0) tilemap->UpdateTroopCap();
    if (ownersProfile) ownersProfile->OnFinishBuildOrUpgrade(*entity);
}

TileEntity* GameWorld::FindTileEntityById(int id) const {
    // The first match in list order wins, and an unknown id gives null.
    return FirstWhere(tilemap->getAllEntitiesByOwnerType(Owner_Defence),
                      [id](const TileEntity* entity) { return entity->GetId() == id; });
}

// ---- Ticks ----

void GameWorld::Update(float timeDelta) {
    // A pause stops both the repairs and the map. PreBattleUpdate does not look at this flag.
    if (paused) return;
    if (mode() == TileWorldMode::Canvas) HealUpAllBuildings(timeDelta);
    tilemap->Update(timeDelta);
}

void GameWorld::PreBattleUpdate(float timeDelta) { tilemap->PreBattleUpdate(timeDelta); }

// The flag is set by the first pass that heals nothing: if the last repair happens on tick 5, tick
// 6 finds no work and sets it, and from tick 7 the walk is skipped. The |= does not short-circuit,
// so one healed building does not stop the others from healing in the same tick.
void GameWorld::HealUpAllBuildings(float timeDelta) {
    if (haveHealedAllBuildings) return;
    bool healedAny = false;
    tilemap->ForEachEntity(
        [&](TileEntity* entity) { healedAny |= entity->IsBuildingType() && entity->HealUp(timeDelta); });
    haveHealedAllBuildings = !healedAny;
}

// ---- Battle ----

void GameWorld::CalculateStealableAmounts(bool pve) {
    tilemap->ForEachEntity([pve](TileEntity* entity) { entity->CalculateStealableResources(pve); });
}

void GameWorld::StartPreBattle() {
    // The walk costs are rebuilt only when the variants report a change, and before the map and
    // the entities start, so that they begin with current costs.
    if (battleNode && battleNode->ApplyVariantsToWorld(*tilemap)) tilemap->ReGenerateWalkCostMap(10, true);
    tilemap->StartPreBattle();
    tilemap->ForEachEntity(&TileEntity::StartPreBattle);
}

// The totals are taken before the entities start, so they describe the untouched village. Booking
// is switched on before the entities' own StartBattle, while battleStarted still reads false
// during those calls.
void GameWorld::StartBattle() {
    startingDefenceHealth = tilemap->GetSumOfHealthForOwner(Owner_Defence);
    availableScore = tilemap->GetTotalAvailableScore();
    for (StolenByBuilding& stolen : resourcesStolenByBuilding) stolen.clear();
    bookingSteals = true;
    defenceTroopsWereUsed = false;
    tilemap->ForEachEntity(&TileEntity::StartBattle);
    battleStarted = true;
}

// Stops the units only; the damage, score and stolen totals stay readable afterwards.
void GameWorld::EndBattle() { tilemap->StopAllUnits(); }

float GameWorld::GetDamagePercentage() const { return Percentage(defenceDamageDone, startingDefenceHealth); }

float GameWorld::GetScorePercentage() const { return Percentage(scoreDone, availableScore); }

void GameWorld::OnEntityDamaged(TileEntity* entity, float damage, DamageFlags /*flags*/, TileEntity* /*attacker*/) {
    if (!IsDefendingBuilding(entity)) return;
    // Negative damage lowers the total again: a hit of 100 followed by -30 leaves 70. It steals
    // nothing and gives nothing back.
    defenceDamageDone += damage;
    if (damage > 0.0f) CalculateResourcesStolen(entity, damage);
}

void GameWorld::OnEntityDestroyed(TileEntity* entity) {
    // When a villager reaches shelter is decided by the village's own generator, so a battle must not hear of it.
    if (entity->entityType == EntityType_Villager && !IsFriendlyMode()) return;

    // Any defending entity can give score, but only a building gives loot.
    if (entity->owner == Owner_Defence) scoreDone += entity->GetScoreValue();
    // StealResource checks the flag too, but testing it here keeps StealRemainingResource from
    // being called at all before the battle starts.
    if (IsDefendingBuilding(entity) && bookingSteals) {
        for (const ResourceTypes resource : allResources) {
            StealResource(resource, entity->GetId(), entity->StealRemainingResource(resource));
        }
    }
    // Raised last, so that listeners see the score and the loot of this entity already counted.
    onAnyEntityDestroyed.Raise(entity);
}

void GameWorld::CalculateResourcesStolen(TileEntity* entity, float damage) {
    for (const ResourceTypes resource : allResources) {
        StealResource(resource, entity->GetId(), entity->StealResourceForDamage(resource, damage));
    }
}

void GameWorld::StealResource(ResourceTypes resource, int buildingId, int quantity) {
    // Dropping zero keeps buildings that gave nothing out of the map, whose order records who was
    // robbed first.
    if (quantity == 0 || !bookingSteals) return;
    // A new building id starts at zero and later thefts add to it: 40 and then 25 are kept as 65.
    resourcesStolenByBuilding.at(static_cast<std::size_t>(resource))[buildingId] += quantity;
}

}  // namespace bramble
