/*
 * Covers what an entity does as a building, obstacle or trap: its look and name, its place in the
 * upgrade chain, obstacle removal, boosts, trap charges and bonus troops. Much of it depends on
 * buildingTemplate or the structure component, either of which may be null, and such methods then
 * do nothing or return a neutral value. Boost state is read from the structure component, while
 * the amounts a boost gives come from the templates.
 */
#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/GameConfig.h"
#include "foundation/Rounding.h"
#include "profile/UserProfile.h"
#include "proto/state/Village.pb.h"
#include "world/GameWorld.h"
#include "world/parameters/BuildingEntityParameters.h"

namespace bramble {

// An enemy building that is invisible in battle yields an empty name. For structures, construction
// wins over damage, so a half-built one with low health still shows the construction site.
std::string TileEntity::GetViewObjectViewAsset(bool friendly) const {
    if (!friendly && IsInvisibleInBattle()) return {};
    if (const StructureTileEntityComponent* structure = StructureComponent()) {
        if (structure->isBeingConstructed) return "entities/underconstruction";
        if (ShouldLookDestroyed()) return "entities/destroyed";
    }
    return Parameters->GetViewObjectViewAsset();
}

bool TileEntity::ShouldLookDestroyed() const { return HealthRatio() < Settings().buildingLooksDestroyedHealth; }

// The level is left out where it says nothing: for obstacles, and for level 1 structures that
// cannot be upgraded.
std::string TileEntity::GetDescriptionText() const {
    const StructureTileEntityComponent* structure = StructureComponent();
    const bool hasOnlyOneLevel = structure && _config->level() == 1 && !structure->IsUpgradable();
    if (hasOnlyOneLevel || entityType == EntityType_Obstacle) return Parameters->GetLocalName();
    return Parameters->GetLocalNameWithLevel();
}

// Half steps place a building between levels while work goes on: at level 3 it counts as 2.5 under
// construction and 3.5 while upgrading. Construction is tested first, and placeholders count as 0.
float TileEntity::GetEffectiveLevel() const {
    if (isEntityPlaceholder) return 0.0f;
    const auto level = static_cast<float>(_config->level());
    const StructureTileEntityComponent* structure = StructureComponent();
    if (structure && structure->isBeingConstructed) return level - 0.5f;
    if (structure && structure->IsUpgrading()) return level + 0.5f;
    return level;
}

// A next level hidden in the shop is treated as absent, unless that next template is itself level
// 1.
const BuildingTemplate* TileEntity::FindNextLevelTemplate() const {
    const BuildingTemplate* next = buildingTemplate ? Config().FindNextLevelTemplate(buildingTemplate) : nullptr;
    return next && (next->hideInShop() == 0 || next->level() == 1) ? next : nullptr;
}

// Climbs level by level and stops before the first hidden one, so visible levels beyond a hidden
// one are not reached. The building's own template is the starting point and is returned even if
// it is hidden. Unlike FindNextLevelTemplate, this makes no exception for level 1.
const BuildingTemplate* TileEntity::FindTopLevelTemplate() const {
    const BuildingTemplate* top = buildingTemplate;
    while (top) {
        const BuildingTemplate* next = Config().FindNextLevelTemplate(top);
        if (!next || next->hideInShop() != 0) break;
        top = next;
    }
    return top;
}

const BuildingTemplate* TileEntity::FindModeSwitchTemplate() const {
    return buildingTemplate ? Config().FindModeSwitchTemplate(buildingTemplate) : nullptr;
}

void TileEntity::OnMovedByPlayer() {
    if (parentTileMap) parentTileMap->MakeNearbyVillagersRunAway(this);
}

// Put down where it stood, the building lands on the villagers all the same.
void TileEntity::OnNotMovedByPlayer() { OnMovedByPlayer(); }

// The cost is spent here, when the work begins, and the removal then runs for the template's build
// time. Both guards come before the payment, so an entity that cannot be removed this way costs
// nothing.
void TileEntity::StartRemovingObstacle() {
    if (!buildingTemplate || !StructureComponent()) return;
    if (UserProfile* player = GameManager::profile()) player->SpendResource(buildingTemplate->purchaseCost());
    StructureComponent()->StartRemoveObstacle(buildingTemplate->buildSec());
    if (!parentTileMap) return;
    parentTileMap->InvalidateCachedValues();
    parentTileMap->SendVillagerToEntityUnderConstruction(this);
}

void TileEntity::FinishRemovingObstacle() { Destroy(); }

void TileEntity::DebugReplace(const BuildingTemplate* replacement) {
    if (!replacement || !StructureComponent()) return;
    // A replacement of the same level is taken as another mode of the building, any other as a
    // level change. The zero passed below leaves no upgrade time.
    const UpgradeType type = replacement->level() == _config->level() ? UpgradeType::SwitchMode : UpgradeType::Level;
    // Announced as a mode switch either way, so that a running boost is kept.
    StructureComponent()->SetUpgradeFields(type, replacement->id, 0, UpgradeType::SwitchMode);
}

void TileEntity::DebugRemove() { Destroy(); }

void TileEntity::DebugPushLevelToAllEntitiesOfThisType() {
    if (parentTileMap) parentTileMap->DebugSetAllEntitiesOfTypeToTemplate(_config->type, buildingTemplate);
}

// Camps still under construction and placeholders give no space, so they do not raise the troop
// limit early.
int TileEntity::GetTroopSpaceGiven() const {
    const StructureTileEntityComponent* structure = StructureComponent();
    if (!structure || structure->isBeingConstructed || isEntityPlaceholder) return 0;
    const BuildingEntityParameters* parameters = BuildingParameters();
    return parameters ? parameters->campSpaceGiven() : 0;
}

std::optional<Cost> TileEntity::GetCostToBoostBuilding() const {
    if (!buildingTemplate) return std::nullopt;
    return buildingTemplate->BoostCost();
}

// The stats stay boosted until the village is next loaded.
void TileEntity::BoostBuilding() {
    if (StructureComponent()) StructureComponent()->DoBoostBuilding();
    Parameters->SetBoost(true);
    StateChanged();
}

bool TileEntity::HasActiveCanvasBoost() const {
    return StructureComponent() && StructureComponent()->HasActiveCanvasBoost();
}

bool TileEntity::HasActiveBattleBoost() const {
    return StructureComponent() && StructureComponent()->battleBoostActive;
}

// Without a structure component the earliest possible date is returned, which compares as long
// past.
DateTime TileEntity::GetBoostEndTime() const {
    return StructureComponent() ? StructureComponent()->boostFinishTime : DateTime::MinValue();
}

bool TileEntity::NeedsTrapRefill() const {
    return buildingTemplate && trapChargesAvailable < buildingTemplate->trapRecharges();
}

void TileEntity::RefillTrap() {
    if (buildingTemplate) trapChargesAvailable = buildingTemplate->trapRecharges();
    StateChanged();
}

// Charges in proportion to the charges used, rounded down: with 1 of 4 left and a full price of
// 100, the cost is 3 / 4 * 100 = 75. No value means this is not a building, whereas a cost of 0
// means there is nothing to pay.
std::optional<Cost> TileEntity::GetCostToRefillTrap() const {
    if (!buildingTemplate) return std::nullopt;
    const Cost full = buildingTemplate->refillTrapCost();
    const int recharges = buildingTemplate->trapRecharges();
    // A trap without recharges would otherwise divide by zero below.
    if (recharges <= 0) return Cost(0, full.resource);
    const float used = static_cast<float>(recharges) - static_cast<float>(trapChargesAvailable);
    return Cost(FloorToInt(used / static_cast<float>(recharges) * static_cast<float>(full.amount)), full.resource);
}

void TileEntity::OnTrapPrimed() { SetState(TileEntityState_Active); }

void TileEntity::OnTrapFired() {
    --trapChargesAvailable;
    SetState(TileEntityState_Attacking);
}

// The home village and battles keep separate boost flags, and the world's mode picks which one
// counts. With no world the battle flag is used.
const BuildingBoostTemplate* TileEntity::ActiveBonusTroopBoost() const {
    const bool atHome = World() && World()->mode() == TileWorldMode::Canvas;
    const bool boosted = atHome ? HasActiveCanvasBoost() : HasActiveBattleBoost();
    return boosted ? _config->BoostTemplate() : nullptr;
}

// The boost replaces the template's count and does not add to it. Count and id fall back
// separately, so a boost may change the number of troops and keep their kind, or the reverse.
int TileEntity::GetBonusTroopQuantity() const {
    if (!buildingTemplate) return 0;
    const BuildingBoostTemplate* boost = ActiveBonusTroopBoost();
    return boost && boost->bonusTroopCount > 0 ? boost->bonusTroopCount : buildingTemplate->bonusTroopCount();
}

std::string TileEntity::GetBonusTroopId() const {
    if (!buildingTemplate) return {};
    const BuildingBoostTemplate* boost = ActiveBonusTroopBoost();
    return boost && !boost->bonusTroopId.empty() ? boost->bonusTroopId : buildingTemplate->bonusTroopId();
}

// The flag is set before the event, so listeners already see the new state.
void TileEntity::SetHoldingArea(bool hold) {
    InHoldingArea = hold;
    OnMovedToOrFromHoldingArea.Raise(this);
}

// Anything without a troop template takes up no space. The total only grows here.
void TileEntity::AddVisualChildTroop(const TileEntity* troop) {
    if (troop->troopTemplate) visualTroopSpaceUsed += troop->troopTemplate->spaceUsed();
}

void TileEntity::SpawnLowestLevelVisualTroop(const std::string& trooptype) {
    if (World()) World()->SpawnLowestLevelVisualTroop(trooptype, GetCentrePos() + TilePosition(1, 0));
}

}  // namespace bramble
