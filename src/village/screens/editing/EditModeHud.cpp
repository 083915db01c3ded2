/*
 * Runs the village's edit mode: it follows the editor's selection and movement, handles the
 * pointer, and ends the edit by saving or discarding. Initialise() must come first, since it
 * supplies the world, records where the buildings stood and makes the box for selecting several at
 * once. Confirming and cancelling both ask a question, and their paths meet in FinishEditing(),
 * which clears the tools away and calls OnComplete. For the pointer, UpdateMouseDown() chooses
 * between drawing a selection box, moving a building taken out and following a pressed slot.
 */
#include "village/screens/editing/EditModeHud.h"

#include "foundation/Rounding.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "ui/Ui.h"
#include "views/world/TileViewUtils.h"
#include "views/world/WorldView.h"
#include "village/screens/editing/MultiselectGrid.h"
#include "world/GameWorld.h"

namespace bramble {

BRAMBLE_COMPONENT(EditModeHud);

void EditModeHud::Describe(ComponentType<EditModeHud>& type) {
    type.Field("BuildingLabel", &EditModeHud::BuildingLabel);
    type.Field("BuildingGrid", &EditModeHud::BuildingGrid);
    type.Field("DraggablePanel", &EditModeHud::DraggablePanel);
    type.Field("DragPanelBg", &EditModeHud::DragPanelBg);
    type.Field("BuildMoreButtons", &EditModeHud::BuildMoreButtons);
    type.Field("LeftButton", &EditModeHud::LeftButton);
    type.Field("RightButton", &EditModeHud::RightButton);
    type.Field("UpButton", &EditModeHud::UpButton);
    type.Field("DownButton", &EditModeHud::DownButton);
    type.Field("SurroundAllButton", &EditModeHud::SurroundAllButton);
    type.Field("SurroundThisButton", &EditModeHud::SurroundThisButton);
    type.Field("RemoveThisButton", &EditModeHud::RemoveThisButton);
    type.Field("RotateThisButton", &EditModeHud::RotateThisButton);
    type.Field("RemoveAllWallsButton", &EditModeHud::RemoveAllWallsButton);
    type.Field("RemoveAllButton", &EditModeHud::RemoveAllButton);
    type.Field("UpgradeButton", &EditModeHud::UpgradeButton);
    type.Field("ToggleViewButton", &EditModeHud::ToggleViewButton);
    type.Field("ToggleGridButton", &EditModeHud::ToggleGridButton);
    type.Field("SelectMultipleButton", &EditModeHud::SelectMultipleButton);
    type.Field("toolBars", &EditModeHud::toolBars);
    type.Handler("OnConfirm", &EditModeHud::OnConfirm);
    type.Handler("OnCancel", &EditModeHud::OnCancel);
    type.Handler("ToggleSelectMultiple", &EditModeHud::ToggleSelectMultiple);
    type.Handler("LeftClick", &EditModeHud::LeftClick);
    type.Handler("RightClick", &EditModeHud::RightClick);
    type.Handler("UpClick", &EditModeHud::UpClick);
    type.Handler("DownClick", &EditModeHud::DownClick);
    type.Handler("SurroundAll", &EditModeHud::SurroundAll);
    type.Handler("SurroundThis", &EditModeHud::SurroundThis);
    type.Handler("RemoveThis", &EditModeHud::RemoveThis);
    type.Handler("RemoveAll", &EditModeHud::RemoveAll);
    type.Handler("RemoveAllWalls", &EditModeHud::RemoveAllWalls);
    type.Handler("RotateClick", &EditModeHud::RotateClick);
    type.Handler("UpgradeClick", &EditModeHud::UpgradeClick);
    type.Handler("CycleVis", &EditModeHud::CycleVis);
    type.Handler("ToggleGrid", &EditModeHud::ToggleGrid);
}

void EditModeHud::Start() {
    UpdateButtons();
    ResizeBottomPanel();
    UpdateSelectMultipleButton();
}

// The box sits on a node created apart from this one, so it has to be destroyed by hand.
void EditModeHud::WhenDestroyed() { UIUtils::Destroy(multiSelectBox); }

void EditModeHud::Initialise(GameWorld& w, std::function<void()> callback) {
    world = w;
    OnComplete = std::move(callback);
    // Discard() returns the buildings to the positions recorded here, so this must come before
    // anything can be moved.
    w.RecordStartPositionOfAllBuildings();

    UIUtils::Destroy(multiSelectBox);
    multiSelectBox = Node::Create("MultiSelectGrid").Add<MultiselectGrid>();
    multiSelectBox->Create();
    RemoveAllSlots();

    // Takes off callbacks left from an earlier call, so that a second Initialise() does not have
    // them run twice.
    Deinitialise();
    if (WorldView* view = WorldView::current()) {
        view->SetVisibleLayer(VisualisationLayer::None);
        view->Editor->OnSelectionChange.Add(this, [this] { HandleWorldViewcurrentonSelectionChange(); });
        view->Editor->OnStartedMoving.Add(this, [this] { OnStartedMoving(); });
        view->Editor->OnStoppedMoving.Add(this, [this] { OnEndedMoving(); });
    }
    UpdateButtons();
}

void EditModeHud::Deinitialise() {
    WorldEditor* editor = WorldEditor::Current();
    if (!editor) return;
    editor->OnSelectionChange.Remove(this);
    editor->OnStartedMoving.Remove(this);
    editor->OnStoppedMoving.Remove(this);
}

void EditModeHud::HandleWorldViewcurrentonSelectionChange() { UpdateButtons(); }

void EditModeHud::OnEndedMoving() { UpdateBuildMoreButtons(world && world->AreAnyWallsInHoldingArea()); }

EntityList EditModeHud::SelectedBuildings() {
    EntityList buildings;
    const WorldEditor* editor = WorldEditor::Current();
    if (!editor) return buildings;
    for (const auto& selectable : editor->Selections()) {
        // Views that are gone or on their way out may still be among the selections, and their
        // buildings are passed over.
        if (selectable && !selectable->IsMarkedForDestruction()) buildings.push_back(&selectable->Building());
    }
    return buildings;
}

// ---- Ending the edit ----

bool EditModeHud::CanSaveEdits() const {
    const WorldEditor* editor = WorldEditor::Current();
    // Nothing may be left in the holding area, and what is selected must stand in a valid place.
    // Without an editor there is no selection to object to.
    return world->IsEditModeHoldingAreaEmpty() && (!editor || editor->IsAllSelectionsInValidViewPosition());
}

void EditModeHud::OnConfirm() {
    if (!CanSaveEdits()) {
        BasicDialog::Show(Lang::GetString("EditModeCantCommit"));
        return;
    }
    BasicDialog::Show(Lang::GetString("EditModeCommit"), Lang::GetString("EditModeCommitYes"),
                      Lang::GetString("EditModeCommitNo"), Guarded(this, [this](bool yes) {
                          if (yes) SaveAndExit();
                      }));
}

void EditModeHud::SaveAndExit() {
    // If the world does not accept the changes, edit mode stays open and the player's layout is
    // kept on screen.
    if (world->CommitEditModeChanges()) FinishEditing();
}

void EditModeHud::OnCancel() {
    BasicDialog::Show(Lang::GetString("EditModeCancel"), Lang::GetString("EditModeCancelYes"),
                      Lang::GetString("EditModeCancelNo"), Guarded(this, [this](bool yes) {
                          if (yes) Discard();
                      }));
}

void EditModeHud::Discard() {
    // The question has paused the village, and the buildings that come back need live views.
    WorldView* view = WorldView::current();
    if (view) {
        view->ResumeRenderingFromUIBlocker();
        view->ClearSelection();
    }
    // The slots and the views below are drawn from the state of the world, so the buildings have
    // to be back in place before either is updated.
    world->ResetAllBuildingsToStartOfEdit();
    UpdateSlots();
    if (view) view->Editor->UpdateAllViews();
    FinishEditing();
}

void EditModeHud::FinishEditing() {
    // This has to come before the box is destroyed, because leaving the mode clears the selection
    // on it. It also turns scrolling back on, which would otherwise stay disabled after the edit.
    TurnOffMultiSelect();
    // The bare grid goes with it.
    UIUtils::Destroy(std::exchange(multiSelectBox, nullptr));
    HideDefLayer();
    if (WorldView* view = WorldView::current()) {
        view->ResumeRenderingFromUIBlocker();
        view->ClearSelection();
        view->SetVisibleLayer(VisualisationLayer::Default);
    }
    // A copy is called, so the function stays alive even if it destroys this screen or replaces
    // OnComplete.
    if (const auto complete = OnComplete) complete();
}

// ---- The pointer ----

TilePosition EditModeHud::TileAt(Vector2 screenPosition) {
    // A current world view is required here, unlike in most methods of this class.
    const Camera& camera = *Ref(WorldView::current())->Camera;
    const Vector3 ground = TileViewUtils::GetWorldGroundPositionFromScreenPoint(screenPosition, camera);
    // Tiles are centred on whole numbers, and exact halves go to the even neighbour. A ground
    // point with x 3.5 and z 2.4 gives tile 4, 2, while an x of 2.5 gives 2.
    return {RoundHalfEvenToInt(ground.x), RoundHalfEvenToInt(ground.z)};
}

TilePosition EditModeHud::GetTilePostFromMousePos() { return TileAt(Input::PointerPosition()); }

void EditModeHud::UpdateMouseDown() {
    // The order sets the priority: while several are being selected, neither a building taken out
    // nor a pressed slot gets the pointer.
    if (selectMultipleMode) {
        UpdateSelectMultipleMouse();
    } else if (selectionToMove) {
        UpdateBuildingTakenOut();
    } else if (selectedSlot) {
        UpdatePressedSlot();
    }
}

void EditModeHud::ToggleSelectMultiple() {
    selectMultipleMode = !selectMultipleMode;
    // A box half drawn when the mode changes is dropped, so the next one starts with a fresh
    // press.
    multipleStarted = false;
    UpdateSelectMultipleButton();
    if (!selectMultipleMode && multiSelectBox) multiSelectBox->ClearSelection();
    if (WorldView* view = WorldView::current()) {
        selectMultipleMode ? view->DisableScrolling() : view->EnableScrolling();
        view->IsDoingMultiselect = selectMultipleMode;
    }
}

void EditModeHud::TurnOffMultiSelect() {
    // The test matters because toggling when the mode is off would turn it on.
    if (selectMultipleMode) ToggleSelectMultiple();
}

// One drag spans several calls. A press off the interface starts it, further calls stretch it
// while the pointer is held, and the first call after release selects what lies inside.
void EditModeHud::UpdateSelectMultipleMouse() {
    if (!multipleStarted) {
        // A press on a tool must not also select whatever stands behind it.
        if (Input::PointerDown() && !RootUI::IsTouchHittingUI()) StartMultiSelect();
    } else if (Input::PointerHeld()) {
        UpdateMultiSelect();
    } else {
        multipleStarted = false;
        // The end corner is the last tile seen while the pointer was held. The position at release
        // is not read.
        SelectAllBuildingsBetweenPositions(multipleStartPos, currentMultiSelectPos);
    }
}

void EditModeHud::StartMultiSelect() {
    multipleStarted = true;
    // Both corners start on the same tile, so a tap without a drag covers just that one.
    multipleStartPos = currentMultiSelectPos = GetTilePostFromMousePos();
}

void EditModeHud::UpdateMultiSelect() {
    const TilePosition tile = GetTilePostFromMousePos();
    // The exchange stores the new tile and returns the old one, so the grid is redrawn only when
    // the pointer has crossed into another tile.
    if (std::exchange(currentMultiSelectPos, tile) != tile) multiSelectBox->SetPositions(tile, multipleStartPos);
}

void EditModeHud::SelectAllBuildingsBetweenPositions(TilePosition tilePosition, TilePosition endPosition) {
    const EntityList found = world->FindAllEntitiesBetweenPositionsForEditMode(tilePosition, endPosition);
    // A box that catches no buildings leaves the present selection as it was.
    if (WorldView* view = WorldView::current(); view && !found.empty())
        view->FindAndSetSelectionToEntities(found, true);
}

}  // namespace bramble
