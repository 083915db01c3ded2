/*
 * Decides which editing tools are shown and carries them out. UpdateButtons derives each tool's
 * state from the feature flags, the world, its holding area and the editor's selection, which is
 * read afresh through SelectedBuildings. Tools that move buildings between map and holding area
 * change the world first, then put the selection right, and refresh slots and buttons last, mostly
 * through AfterTool. Apart from that, TrackWallButtons keeps the wall arrows on the selected wall
 * from frame to frame.
 */
#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "config/FeatureFlags.h"
#include "config/GameConfig.h"
#include "economy/requirements/RequirementChecker.h"
#include "platform/render/Camera.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "views/overlays/WorldToUITracker.h"
#include "views/world/WorldView.h"
#include "village/BuildingCommands.h"
#include "village/placement/EntityPlacementHelper.h"
#include "village/screens/editing/EditModeHud.h"
#include "village/screens/editing/MultiselectGrid.h"
#include "world/EntityLists.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

/// The camera size at which the wall arrows have their authored size.
constexpr float kArrowZoom = 15;

bool IsOn(FeatureFlags flag) { return GameManager::gameConfig()->FeatureEnabled(flag); }

bool IsWall(const TileEntity* building) { return building->entityType == EntityType_Wall; }

// A building without a structure component counts as not busy.
bool IsBusy(const TileEntity& building) {
    const StructureTileEntityComponent* structure = building.StructureComponent();
    return structure && (structure->isBeingConstructed || structure->IsUpgrading());
}

// Judges one building by itself; CostToUpgradeSelection tests the sum for several.
bool MayUpgradeTo(const BuildingTemplate& next) {
    return RequirementChecker::CanUpgradeToBuilding(*GameManager::profile(), next).success;
}

const char* KeyOfLayer(VisualisationLayer layer) {
    switch (layer) {
        case VisualisationLayer::Levels: return "CycleVisLev";
        case VisualisationLayer::None: return "CycleVisNo";
        default: return "CycleVisReg";
    }
}

}  // namespace

// ---- Which tools show ----

void EditModeHud::UpdateButtons() {
    // The tools ask the world about walls and buildings, so nothing can be updated until it is
    // set.
    if (!world) return;
    const bool haveWalls = world->AreAnyWallsInHoldingArea();
    const bool haveBuildings = world->AreAnyValidBuildingsForEditModeInWorld();

    UpdateBuildMoreButtons(haveWalls);
    UpdateSurroundAllButton(haveWalls, haveBuildings);
    UpdateSurroundThisButton(haveWalls);
    UIUtils::SetActiveIfExists(RemoveThisButton, CanRemoveThis());
    UIUtils::SetActiveIfExists(RotateThisButton, IsOn(FeatureFlags::EditModeRotate) && SelectedBuildings().size() > 1);
    UpdateText();
    UpdateUpgradeButton();
    UIUtils::SetActiveIfExists(ToggleGridButton, IsOn(FeatureFlags::GridEditMode));
    UpdateVisButton();
    UIUtils::SetActiveIfExists(RemoveAllWallsButton, world->AreAnyWallsInWorld());
    UIUtils::SetActiveIfExists(RemoveAllButton, haveBuildings);
    // Comes last, because the bars close up around whatever the lines above have hidden.
    for (const auto& bar : toolBars) bar->Reposition();
}

bool EditModeHud::IsCurrentSelectionSingleWall() {
    const EntityList selected = SelectedBuildings();
    return selected.size() == 1 && IsWall(selected.front());
}

// Obstacles don't count either, so a selection of a wall and an obstacle gives false.
bool EditModeHud::DoesCurrentSelectionIncludeNonWall() {
    return FirstWhere(SelectedBuildings(), [](const TileEntity* building) {
        return !IsWall(building) && building->entityType != EntityType_Obstacle;
    });
}

bool EditModeHud::CanRemoveThis() {
    const EntityList selected = SelectedBuildings();
    return !selected.empty() && selected.front()->entityType != EntityType_Obstacle;
}

// Here x and y are a step from the selected wall, such as (-1, 0) for the left arrow, and go with
// a last argument of true. SurroundThis passes the tile itself, with false.
bool EditModeHud::CanPlaceAnother(int x, int y) const {
    const EntityList selected = SelectedBuildings();
    return selected.size() == 1 && world->CanRestoreAnotherFromHoldingArea(selected.front(), x, y, true);
}

void EditModeHud::UpdateBuildMoreButtons(bool haveWalls) {
    const bool shown = haveWalls && IsCurrentSelectionSingleWall() && IsOn(FeatureFlags::EditModeBuildMore);
    const WorldEditor* editor = WorldEditor::Current();
    // The arrows go away during a move while their parent may stay. Because this is tested first,
    // CanPlaceAnother isn't asked about a wall that is still being moved.
    const bool atRest = shown && !(editor && editor->IsMoveInProgress);
    UIUtils::SetActiveIfExists(BuildMoreButtons, shown);
    UIUtils::SetActiveIfExists(LeftButton, atRest && CanPlaceAnother(-1, 0));
    UIUtils::SetActiveIfExists(RightButton, atRest && CanPlaceAnother(1, 0));
    UIUtils::SetActiveIfExists(UpButton, atRest && CanPlaceAnother(0, 1));
    UIUtils::SetActiveIfExists(DownButton, atRest && CanPlaceAnother(0, -1));
}

void EditModeHud::UpdateSurroundAllButton(bool haveWalls, bool haveAnyBuilding) {
    UIUtils::SetActiveIfExists(SurroundAllButton, haveWalls && haveAnyBuilding);
}

void EditModeHud::UpdateSurroundThisButton(bool haveWalls) {
    if (!SurroundThisButton) return;
    const bool singleWall = IsCurrentSelectionSingleWall();
    // Several walls with nothing else hide the button, whereas one wall, or a wall together with a
    // house, shows it. For the single wall the label changes too, as SurroundThis then adds one
    // wall instead of a ring.
    SurroundThisButton->node().SetActive(haveWalls && (singleWall || DoesCurrentSelectionIncludeNonWall()));
    SurroundThisButton->SetText(singleWall ? "EditAddAnotherWall" : "EditSurroundThis", true);
}

void EditModeHud::UpdateText() {
    const EntityList selected = SelectedBuildings();
    if (selected.size() > 1) {
        UIUtils::SetKey(BuildingLabel, "EditModeBuildingsSelected", {{"count", std::to_string(selected.size())}});
    } else {
        UIUtils::SetText(BuildingLabel, selected.empty() ? "" : selected.front()->Template()->GetLocalNameWithLevel());
    }
}

// Adds up the next level of each selected building. Costs of 100 and 250 in one currency give 350,
// and a building at its top level adds nothing. One busy building, a second currency or an unmet
// requirement voids the whole sum. An empty selection, or one with no next levels, also gives
// nothing, which hides the button.
std::optional<Cost> EditModeHud::CostToUpgradeSelection() {
    std::optional<Cost> total;
    for (const TileEntity* building : SelectedBuildings()) {
        if (IsBusy(*building)) return std::nullopt;
        const BuildingTemplate* next = building->FindNextLevelTemplate();
        if (!next) continue;
        const Cost cost = next->purchaseCost();
        if ((total && total->resource != cost.resource) || !MayUpgradeTo(*next)) return std::nullopt;
        total = Cost(cost.amount + (total ? total->amount : 0), cost.resource);
    }
    // The buildings were judged one at a time above, so the sum needs its own test: 300 in hand
    // covers 100 or 250, but not 350.
    if (total && !RequirementChecker::CanPayCost(*GameManager::profile(), *total).success) return std::nullopt;
    return total;
}

void EditModeHud::UpdateUpgradeButton() {
    if (!UpgradeButton) return;
    const std::optional<Cost> total = IsOn(FeatureFlags::UpgradeEditMode) ? CostToUpgradeSelection() : std::nullopt;
    UpgradeButton->node().SetActive(total.has_value());
    if (total) UpgradeButton->SetCost(total);
}

void EditModeHud::UpdateVisButton() {
    const WorldView* view = WorldView::current();
    UIUtils::SetActiveIfExists(ToggleViewButton, IsOn(FeatureFlags::LevelVisualisationEditMode));
    if (!ToggleViewButton || !view) return;
    // CycleVis turns the ranges on while the view's own layer is None, so they must be tested
    // first or the label would read as the bare layer.
    ToggleViewButton->SetText(showingDefensiveLayer ? "CycleVisDef" : KeyOfLayer(view->GetVisibleLayer()), true);
}

void EditModeHud::UpdateSelectMultipleButton() {
    if (!SelectMultipleButton) return;
    SelectMultipleButton->SetText(selectMultipleMode ? "SelectMultipleActive" : "SelectMultipleInactive", true);
}

void EditModeHud::TrackWallButtons() {
    const WorldView* view = WorldView::current();
    // Runs after each frame's step, so it leaves early when the arrows are hidden.
    if (!view || !UIUtils::GetActiveIfExists(BuildMoreButtons)) return;
    const EntityList selected = SelectedBuildings();
    if (selected.size() != 1) return;
    WorldToUITracker::PositionUsingWorld(selected.front()->GetRenderPosition(), *RootUI::FindOrCreateRootUI().uiCamera,
                                         *view, *BuildMoreButtons);

    const float zoom = view->Camera->orthographicSize;
    // Zero would divide by zero below, and an unchanged zoom needs no new scale. The position
    // above is still set each time, since the camera can pan without zooming.
    if (zoom == 0 || zoom == lastCamOthSize) return;
    lastCamOthSize = zoom;
    // Keeps the arrows in proportion to the map: at a camera size of 30 they are drawn at 15 / 30,
    // half their authored size.
    BuildMoreButtons->SetLocalScale(Vector3::One() * (kArrowZoom / zoom));
}

// ---- What they do ----

void EditModeHud::AfterTool() {
    UpdateSlots();
    UpdateButtons();
}

void EditModeHud::BuildAnother(int x, int y) {
    if (!CanPlaceAnother(x, y)) return;
    const TileEntity* restored = world->RestoreAnotherFromHoldingArea(SelectedBuildings().front(), x, y, true);
    // The new wall becomes the selection, so repeated clicks carry the line on. From a wall at x =
    // 5, three clicks to the right fill 6, 7 and 8 as long as each tile is allowed.
    WorldView::current()->FindAndSetSelectionToEntity(restored);
    AfterTool();
}

void EditModeHud::SurroundAll() {
    TurnOffMultiSelect();
    world->SurroundAllBuildingsWithWalls();
    AfterTool();
}

void EditModeHud::SurroundThis() {
    TurnOffMultiSelect();
    const EntityList selected = SelectedBuildings();
    // A single wall gets one more wall on a tile found near it, and the selection moves there. If
    // none could be restored, the selection stays as it was.
    if (IsCurrentSelectionSingleWall()) {
        const TileEntity& wall = *selected.front();
        const TilePosition tile =
            EntityPlacementHelper::FindPlacementNearEntity(*wall.Template(), wall, *world->tilemap, Owner_Defence);
        if (const TileEntity* restored = world->RestoreAnotherFromHoldingArea(&wall, tile.x, tile.y, false)) {
            WorldView::current()->FindAndSetSelectionToEntity(restored);
        }
    } else {
        for (const TileEntity* building : selected) {
            // Walls in a mixed selection are passed over, so they don't get walls around them.
            if (!IsWall(building)) world->SurroundBuildingWithWalls(building);
        }
    }
    AfterTool();
}

void EditModeHud::RemoveThis() {
    TurnOffMultiSelect();
    for (TileEntity* building : SelectedBuildings()) world->MoveBuildingToHoldingArea(building);
    // The buildings just left the map, so the selection is dropped before AfterTool reads it to
    // choose the buttons.
    if (WorldView* view = WorldView::current()) view->ClearSelection();
    AfterTool();
}

void EditModeHud::RemoveAll() {
    TurnOffMultiSelect();
    world->MoveAllBuildingsToHoldingArea();
    // Builds the slots anew instead of updating them, which is why this doesn't end in AfterTool.
    RepopulateSlots();
    if (WorldEditor* editor = WorldEditor::Current()) editor->EnsureIntegrityOfSelections();
    UpdateButtons();
}

void EditModeHud::RemoveAllWalls() {
    world->MoveAllWallsToHoldingArea();
    // Must come before AfterTool, because the selection may hold walls that have just been taken
    // away, and the buttons depend on it.
    if (WorldEditor* editor = WorldEditor::Current()) editor->EnsureIntegrityOfSelections();
    AfterTool();
}

void EditModeHud::RotateClick() {
    TurnOffMultiSelect();
    if (WorldEditor* editor = WorldEditor::Current()) editor->RotateSelection();
}

void EditModeHud::UpgradeClick() {
    const EntityList selected = SelectedBuildings();
    if (selected.empty()) return;
    // With several selected the wording changes, but the name passed in is still that of the
    // first. The answer goes to OnUpgradeConfirm, which reads the selection again.
    const std::string question =
        Lang::GetString(selected.size() > 1 ? "EditModeMultiUpgradeConfirm" : "EditModeUpgradeConfirm",
                        {{"building", selected.front()->Template()->GetLocalName()}});
    BasicDialog::Show(question, Lang::GetString("EditModeUpgradeOK"), Lang::GetString("EditModeUpgradeNo"),
                      Guarded(this, [this](bool clickedok) { OnUpgradeConfirm(clickedok); }));
}

// Each is checked after the last has been paid for, so the resources and builders can run out on the way.
void EditModeHud::OnUpgradeConfirm(bool clickedok) {
    if (!clickedok) return;
    const EntityList selected = SelectedBuildings();
    for (auto building = selected.rbegin(); building != selected.rend(); ++building) {
        // Looked up again for each building, as the button's earlier check covered the selection
        // at that time. Those without a next level, or no longer allowed one, are skipped and the
        // rest go on.
        const BuildingTemplate* next = (*building)->FindNextLevelTemplate();
        if (!next || !MayUpgradeTo(*next)) continue;
        UpgradeBuildingCommand(*GameManager::profile(), **building, UpgradeType::Level).execute();
    }
    AfterTool();
}

// The ranges are one more stop in the view's own cycle, straight after the bare layer.
void EditModeHud::CycleVis() {
    WorldView* view = WorldView::current();
    if (!view) return;
    // On the bare layer the first click shows the ranges and leaves the view's layer alone. The
    // second finds them showing, hides them and moves the view on. With the flag off, each click
    // just moves the view on.
    if (IsOn(FeatureFlags::EditModeDefenseLayer) && view->GetVisibleLayer() == VisualisationLayer::None &&
        !showingDefensiveLayer) {
        ShowDefLayer();
    } else {
        HideDefLayer();
        view->CycleVisibleLayer();
    }
    UpdateVisButton();
}

void EditModeHud::SetDefLayer(bool shown) {
    // Asking for the state already in force does nothing, so each building is told to show or hide
    // its radius once per change.
    if (std::exchange(showingDefensiveLayer, shown) == shown) return;
    for (const TileEntity* building : world->tilemap->getAllEntitiesByOwnerType(Owner_Defence)) {
        SelectableComponent* selectable = SelectableComponent::Of(*building);
        if (selectable) shown ? selectable->ForceShowRadius() : selectable->ForceHideRadius();
    }
}

void EditModeHud::ToggleGrid() {
    if (!multiSelectBox) return;
    multiSelectBox->ShowBaseGrid = !multiSelectBox->ShowBaseGrid;
    // Redraws all the cells, which is what makes the new setting visible. It also wipes any box
    // that was drawn.
    multiSelectBox->ClearSelection();
}

}  // namespace bramble
