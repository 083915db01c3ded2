#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/Cost.h"
#include "ui/UiFwd.h"
#include "village/screens/editing/WorldEditor.h"

namespace bramble {

class EditModeBuildingItem;
class MultiselectGrid;

/// The screen on which the player rearranges the whole village, and then keeps or discards the result. Buildings can be
/// taken off the map into a holding area, but the edit cannot be saved until all are back.
class EditModeHud : public Component {
public:
    static void Describe(ComponentType<EditModeHud>& type);

    /// `callback` runs when the edit ends, either way. The caller puts the map and the editor into edit mode.
    void Initialise(GameWorld& w, std::function<void()> callback);
    void Deinitialise();

    void OnConfirm();
    void OnCancel();
    bool CanSaveEdits() const;
    void SaveAndExit();
    void FinishEditing();

    void ToggleSelectMultiple();
    void TurnOffMultiSelect();
    void SelectAllBuildingsBetweenPositions(TilePosition tilePosition, TilePosition endPosition);

protected:
    void Start() override;
    void FrameStep() override { UpdateMouseDown(); }
    void LateStep() override { TrackWallButtons(); }
    void WhenDestroyed() override;

private:
    void HandleWorldViewcurrentonSelectionChange();
    void OnStartedMoving() { UpdateBuildMoreButtons(false); }
    void OnEndedMoving();
    void Discard();
    /// The buildings of the editor's selection that still stand.
    static EntityList SelectedBuildings();

    // ---- The holding area (EditModeSlots.cpp) ----
    void ResizeBottomPanel();
    void UpdateSlots();
    void RepopulateSlots();
    void RemoveAllSlots();
    void AddHoldingAreaBuildings();
    void AddBuildingToGrid(const std::string& buildingId, int count);
    EditModeBuildingItem& GetNextEmptySlot();
    void RepositionGrid();
    void OnBuildingSlotClicked(EditModeBuildingItem& slot);
    void ReleaseSlot();
    void UpdatePressedSlot();
    void PlaceSelectedBuilding(Vector2 screenPosition);
    void UpdateBuildingTakenOut();

    // ---- The pointer ----
    void UpdateMouseDown();
    void UpdateSelectMultipleMouse();
    void StartMultiSelect();
    void UpdateMultiSelect();
    static TilePosition TileAt(Vector2 screenPosition);
    static TilePosition GetTilePostFromMousePos();

    // ---- Tools (EditModeTools.cpp) ----
    void UpdateButtons();
    void UpdateBuildMoreButtons(bool haveWalls);
    void UpdateSurroundAllButton(bool haveWalls, bool haveAnyBuilding);
    void UpdateSurroundThisButton(bool haveWalls);
    void UpdateText();
    void UpdateUpgradeButton();
    void UpdateVisButton();
    void UpdateSelectMultipleButton();
    void TrackWallButtons();

    static bool CanRemoveThis();
    static bool IsCurrentSelectionSingleWall();
    static bool DoesCurrentSelectionIncludeNonWall();
    bool CanPlaceAnother(int x, int y) const;
    /// Nothing unless everything selected that has a next level can be upgraded, in one currency.
    static std::optional<Cost> CostToUpgradeSelection();

    void LeftClick() { BuildAnother(-1, 0); }
    void RightClick() { BuildAnother(1, 0); }
    void UpClick() { BuildAnother(0, 1); }
    void DownClick() { BuildAnother(0, -1); }
    void BuildAnother(int x, int y);
    void SurroundAll();
    void SurroundThis();
    void RemoveThis();
    void RemoveAll();
    void RemoveAllWalls();
    void RotateClick();
    void UpgradeClick();
    void OnUpgradeConfirm(bool clickedok);
    void CycleVis();
    void ShowDefLayer() { SetDefLayer(true); }
    void HideDefLayer() { SetDefLayer(false); }
    void SetDefLayer(bool shown);
    void ToggleGrid();
    void AfterTool();

    Ref<LabelWidget> BuildingLabel;
    Ref<GridLayout> BuildingGrid;
    Ref<UIDraggablePanel> DraggablePanel;
    Ref<Node> DragPanelBg;
    Ref<Node> BuildMoreButtons;
    Ref<SimpleButtonSymbol> LeftButton, RightButton, UpButton, DownButton;
    Ref<Node> SurroundAllButton, RemoveThisButton, RotateThisButton, RemoveAllWallsButton, RemoveAllButton;
    Ref<SimpleButtonSymbol> SurroundThisButton, ToggleViewButton, ToggleGridButton, SelectMultipleButton;
    Ref<CurrencyButtonSymbol> UpgradeButton;
    /// Closed up around the tools that are hidden.
    std::vector<Ref<GridLayout>> toolBars;

    Ref<GameWorld> world;
    std::function<void()> OnComplete;
    std::vector<Ref<EditModeBuildingItem>> slots;
    /// Pressed, with nothing dragged out of it yet.
    Ref<EditModeBuildingItem> selectedSlot;
    /// Just out of a slot. The slot has the pointer's events, so they are passed on to it by hand.
    Ref<SelectableComponent> selectionToMove;
    Vector2 selectionToMoveDragPos;

    Ref<MultiselectGrid> multiSelectBox;
    bool selectMultipleMode = false;
    bool multipleStarted = false;
    TilePosition multipleStartPos, currentMultiSelectPos;

    bool showingDefensiveLayer = false;
    float lastCamOthSize = 0;
};

}  // namespace bramble
