/*
 * Moves the figures that bring the village to life: the player's troops, donated troops and
 * villagers, with their conga lines and football. Figures are components of entities among the
 * defenders, and new ones can still wait in the defence layer's addQueue, so removing and matching
 * troops has to look in both places. Camps keep count of the room their figures take, and this
 * count steers where the next figure is sent. Most pastimes reach their figures through
 * FriendlyFigures and so find nobody outside friendly mode.
 */
#include "app/GameManager.h"
#include "battle/BattleRandomGenerator.h"
#include "behaviours/defence/GuildHallTileEntityComponent.h"
#include "behaviours/village/CanvasTroopTroopComponent.h"
#include "behaviours/village/VillagerEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "config/TroopTemplate.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "village/ambience/CongaManager.h"
#include "village/ambience/FootballManager.h"
#include "village/production/TroopProductionComponent.h"
#include "world/EntityLists.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr std::size_t shortestCongaLine = 4;
// A squared distance, so it stands for three tiles.
constexpr float nearSquaredTiles = 9.0f;
// Added to the portal's own tile: donated troops of a portal at (10, 10) appear at (11, 12).
constexpr TilePosition portalDoor(1, 2);

bool IsTroopCamp(const TileEntity* entity) {
    return entity->AsBuildingTemplate() && entity->AsBuildingTemplate()->campSpaceGiven() > 0;
}

// Tests for a troop template first, so components are searched only on troops.
bool IsDonatedFigure(const TileEntity* entity) {
    const ICanvasTroop* figure = entity->AsTroopTemplate() ? entity->FindComponentType<ICanvasTroop>() : nullptr;
    return figure && figure->IsDonation();
}

// Null for anything but a figure of exactly this type that can be donated, which keeps
// RemoveVisualTroop off all others.
ICanvasTroop* OwnFigureOfType(const TileEntity* entity, const std::string& type) {
    if (!entity->AsTroopTemplate() || entity->Template()->type != type) return nullptr;
    ICanvasTroop* figure = entity->FindComponentType<ICanvasTroop>();
    return figure && figure->CanBeDonated() ? figure : nullptr;
}

}  // namespace

/// Nobody in a battle or a replay: there the village keeps its pastimes to itself.
template <typename T>
std::vector<T*> TileMap::FriendlyFigures() const {
    return ownerWorld->IsFriendlyMode() ? ComponentsOf<T>(Defenders()) : std::vector<T*>();
}

// ---- The figures of the player's troops ----

void TileMap::SpawnVisualTroop(const std::string& trooptype, TilePosition tilePos) {
    ownerWorld->SpawnVisualTroop(trooptype, tilePos, false);
}

void TileMap::SpawnLowestLevelVisualTroop(const std::string& trooptype, TilePosition tilePos) {
    ownerWorld->SpawnLowestLevelVisualTroop(trooptype, tilePos);
}

// Removes up to `count` figures, first those on the map and those queued in production buildings,
// in the order of the defenders, then those waiting to be added. Finding fewer is not reported.
void TileMap::RemoveVisualTroop(const std::string& type, int count, bool donating) {
    EntityList vanishing;
    int removed = 0;
    const auto takeFigure = [&](TileEntity* entity, ICanvasTroop* figure) {
        // Gives the camp its room back at once, so that the next search for a camp with space can
        // count on it. A figure whose target is no entity has no room to return.
        if (TileEntity* camp = Target(figure->CurrentTarget()).Entity()) {
            camp->RemoveVisualChildTroop(entity->AsTroopTemplate()->spaceUsed());
        }
        // A donated figure stays on the map for its walk to the portal; only the others are
        // destroyed or taken from the queue.
        if (donating) figure->HeadToPortalForDonation();
        ++removed;
    };
    // Walks a copy, so the loop stays valid if the calls inside change the defenders.
    for (TileEntity* entity : EntityList(Defenders())) {
        if (removed >= count) break;
        if (ICanvasTroop* figure = OwnFigureOfType(entity, type)) {
            takeFigure(entity, figure);
            if (!donating) vanishing.push_back(entity);
        } else if (auto* dojo = dynamic_cast<TroopProductionComponent*>(entity->GetProductionComponent())) {
            // Asks only for what is still missing: with 5 wanted and 2 removed, the queue gives up
            // 3 at most.
            removed += dojo->RemoveQueuedVisualTroop(type, count - removed);
        }
    }
    // A recruit that came out of its hall in the last step, or while the player was away, is not on the map yet; left
    // in the queue it would walk about for a troop that is gone.
    EntityList& addQueue = LayerOf(Owner_Defence).addQueue;
    // A copy again, because RemoveFirst erases from the queue while the loop runs.
    for (TileEntity* entity : EntityList(addQueue)) {
        if (removed >= count) break;
        if (ICanvasTroop* figure = OwnFigureOfType(entity, type)) {
            takeFigure(entity, figure);
            if (!donating) RemoveFirst(addQueue, entity);
        }
    }
    // Left until both loops are done, so that neither meets an entity that was already destroyed.
    for (TileEntity* entity : vanishing) entity->ImmediateDestroy();
}

// Pairs each donated troop with one figure, spawns figures for troops left over, and removes
// figures left over. For troops A, A, B and figures A, C, the first A is paired, an A and a B are
// spawned, and C goes.
void TileMap::EnsureVisualDonatedTroopParity(const std::vector<const TroopTemplate*>& troops) {
    EntityList& addQueue = LayerOf(Owner_Defence).addQueue;
    EntityList unmatched = AllWhere(Defenders(), IsDonatedFigure);
    // Figures still waiting must count as well, or a second one would be spawned for the same
    // troop.
    for (TileEntity* queued : AllWhere(addQueue, IsDonatedFigure)) unmatched.push_back(queued);

    for (const TroopTemplate* troop : troops) {
        const TileEntity* match =
            FirstWhere(unmatched, [troop](const TileEntity* figure) { return figure->Template() == troop; });
        // Taking the match out of the list keeps one figure from standing for two troops. With no
        // match there is nothing to take out, and a new figure is spawned.
        if (!RemoveFirst(unmatched, match)) SpawnVisualDonatedTroop(troop);
    }
    for (const TileEntity* surplus : unmatched) {
        // A waiting figure is simply dropped from the queue. One on the map is told to leave; its
        // component is sure to exist, since IsDonatedFigure found it earlier.
        if (!RemoveFirst(addQueue, surplus)) surplus->FindComponentType<ICanvasTroop>()->RemoveNow();
    }
}

void TileMap::SpawnVisualDonatedTroop(const TroopTemplate* troopTemplate) {
    const TileEntity* portal = FindAlliancePortal();
    // Without a portal there is nowhere to appear, and the troop gets no figure.
    if (!portal) return;
    if (auto* hall = portal->FindComponentType<GuildHallTileEntityComponent>()) hall->SetActiveOnCanvas();
    ownerWorld->SpawnVisualDonatedTroop(troopTemplate, portal->tilePos + portalDoor);
}

// Returns the first camp with room for the whole troop, or else the first with any room at all.
// For a troop of 5, a camp of 20 with 17 used is passed over at first but taken in the second
// search. Null means that every camp is full or there is none.
TileEntity* TileMap::FindTroopCampWithVisualSpace(int spaceNeeded) const {
    const EntityList camps =
        AllWhere(Defenders(), [](const TileEntity* entity) { return entity->GetTroopSpaceGiven() > 0; });
    if (GameManager::instance().IsChristmasDay()) {
        const auto isTree = [](const TileEntity* camp) {
            return camp->Template()->HasTag(EntityTemplateTags::xmastree);
        };
        // On this day the tree is chosen before any look at free space, so it can be given more
        // figures than it has room for.
        if (TileEntity* tree = FirstWhere(camps, isTree)) return tree;
    }
    const auto withRoomFor = [&camps](int space) {
        return FirstWhere(camps, [space](const TileEntity* camp) {
            return camp->GetTroopSpaceGiven() - camp->visualTroopSpaceUsed >= space;
        });
    };
    TileEntity* roomy = withRoomFor(spaceNeeded);
    return roomy ? roomy : withRoomFor(1);
}

TileEntity* TileMap::FindAnyTroopCamp() const { return FirstWhere(Defenders(), IsTroopCamp); }

EntityList TileMap::FindAllTroopCamps() const { return AllWhere(Defenders(), IsTroopCamp); }

TileEntity* TileMap::FindBonusTroopCampWithMostSpaceForTroop(const std::string& troopId) const {
    TileEntity* emptiest = nullptr;
    for (TileEntity* camp : Defenders()) {
        if (camp->GetBonusTroopQuantity() <= 0 || camp->GetBonusTroopId() != troopId) continue;
        // Compares the space used, not the space left, so camps of different size are ranked by
        // how little they hold. On a tie the earlier camp stays.
        if (!emptiest || camp->visualTroopSpaceUsed < emptiest->visualTroopSpaceUsed) emptiest = camp;
    }
    return emptiest;
}

void TileMap::TellUnitsPostedOnCampToCelebrate(TileEntity* camp) {
    for (auto* figure : FriendlyFigures<CanvasTroopTroopComponent>()) figure->CelebrateIfAtCamp(camp);
}

// ---- Villagers ----

void TileMap::SendVillagerToEntityUnderConstruction(TileEntity* entity) {
    for (auto* villager : FriendlyFigures<VillagerEntityComponent>()) {
        // The first villager who accepts the work ends the search, so one at most is sent.
        if (villager->WorkOnUnderConstructionBuilding(entity)) return;
    }
}

void TileMap::MakeNearbyVillagersRunAway(TileEntity* entity) {
    if (isEditMode) return;
    for (auto* villager : FriendlyFigures<VillagerEntityComponent>()) villager->GetKnockedOver(entity, false);
}

void TileMap::TellAllVillagersToFallOver() {
    if (!commandCenter) return;
    for (auto* villager : FriendlyFigures<VillagerEntityComponent>()) villager->GetKnockedOver(commandCenter, true);
}

void TileMap::SetFireToVillagersNearEntity(const TileEntity* entity) {
    // Looks at the single tile of the entity's position, so villagers beside the rest of a larger
    // building are not touched.
    const TileContainer* tile = GetTileContainerAtPosition(Owner_Defence, entity->tilePos);
    if (!tile || !ownerWorld->IsFriendlyMode()) return;
    for (auto* villager : ComponentsOf<VillagerEntityComponent>(tile->entities)) villager->GoOnFire();
}

void TileMap::SendVillagersToCelebrateNewBuilding(TileEntity* entity, float chance) {
    for (auto* villager : FriendlyFigures<VillagerEntityComponent>()) {
        // Each villager rolls separately, so 0.3 sends roughly three in ten. A chance of 0 or less
        // skips the roll and sends everyone.
        if (chance <= 0.0f || chance >= NonBattleRandomGenerator::GetInstance().Range(0.0f, 1.0f)) {
            villager->CelebrateEntity(entity);
        }
    }
}

TileEntity* TileMap::FindRandomVillager() const {
    const std::vector<VillagerEntityComponent*> villagers = ComponentsOf<VillagerEntityComponent>(Defenders());
    if (villagers.empty()) return nullptr;
    // Draws from the battle generator, unlike the celebration above, and so moves its sequence on.
    // An empty village returns before drawing.
    const int index = BattleRandomGenerator::GetInstance().Range(0, static_cast<int>(villagers.size()));
    return villagers[static_cast<std::size_t>(std::abs(index))]->parent;
}

// Despite the name nothing is drawn: the first villager in the defenders' order is returned.
// Centres 2 and 2 apart give 8 and are near; 3 and 0 give 9 and are not.
TileEntity* TileMap::FindRandomVillagerNear(const TileEntity* entity) const {
    return FirstWhere(Defenders(), [entity](const TileEntity* other) {
        const Vector2 between = other->GetFullTilePositionForCentre() - entity->GetFullTilePositionForCentre();
        return between.SqrMagnitude() < nearSquaredTiles && other->FindComponentType<VillagerEntityComponent>();
    });
}

// ---- Conga lines and football ----

CongaManager* TileMap::GetCongaManager() {
    if (!congaManager) congaManager = std::make_unique<CongaManager>();
    return congaManager.get();
}

// Troops are invited if posted at `camp`, or from anywhere with `anyCamp`, in which case `camp` is
// not looked at and may be null. Other units come only as villagers, and only if asked for.
// Whoever is invited must also be free to join.
std::vector<CanvasUnitEntityComponent*> TileMap::GatherDancers(TileEntity* camp, bool anyCamp,
                                                               bool plusVillagers) const {
    std::vector<CanvasUnitEntityComponent*> dancers;
    for (auto* unit : FriendlyFigures<CanvasUnitEntityComponent>()) {
        const auto* troop = dynamic_cast<const CanvasTroopTroopComponent*>(unit);
        const bool invited = troop ? anyCamp || troop->IsPostedAtCamp(camp)
                                   : plusVillagers && dynamic_cast<const VillagerEntityComponent*>(unit);
        if (invited && unit->CanJoinConga()) dancers.push_back(unit);
    }
    return dancers;
}

bool TileMap::TellUnitsPostedOnCampToConga(TileEntity* camp, float time, bool plusVillagers) {
    std::vector<CanvasUnitEntityComponent*> dancers = GatherDancers(camp, false, plusVillagers);
    // Too few dancers start nothing, and the caller learns so from the result.
    if (dancers.size() < shortestCongaLine) return false;
    GetCongaManager()->StartConga(std::move(dancers), time, camp, false);
    return true;
}

void TileMap::TellAllUnitsToConga(float time, TileEntity* focalBuilding, bool plusVillagers) {
    std::vector<CanvasUnitEntityComponent*> dancers = GatherDancers(nullptr, true, plusVillagers);
    if (dancers.size() >= shortestCongaLine)
        GetCongaManager()->StartConga(std::move(dancers), time, focalBuilding, true);
}

void TileMap::SendVillagersToCongaLine(float time) {
    std::vector<CanvasUnitEntityComponent*> dancers;
    for (auto* villager : FriendlyFigures<VillagerEntityComponent>()) {
        if (villager->CanJoinConga()) dancers.push_back(villager);
    }
    // The minimum length of the other two conga calls is not applied here.
    GetCongaManager()->StartConga(std::move(dancers), time, nullptr, false);
}

void TileMap::StartFootballMatch() {
    const std::vector<CanvasUnitEntityComponent*> players = ComponentsOf<CanvasUnitEntityComponent>(Defenders());
    // Has to come before the new manager replaces the old one, which would otherwise be destroyed
    // without its match being ended.
    EndFootballMatch();
    // Each match has a manager of its own: an old one would keep its kicker, its sudden death and its keepers.
    footballManager = std::make_unique<FootballManager>();
    // If no match comes about, the manager is dropped, so EndFootballMatch has nothing to end.
    if (!footballManager->StartMatch(players, *this)) footballManager.reset();
}

void TileMap::EndFootballMatch() {
    // The manager is kept after the match and gives way only when the next one starts.
    if (footballManager) footballManager->EndMatch(false);
}

}  // namespace bramble
