#pragma once

#include <optional>
#include <unordered_set>
#include <vector>

#include "foundation/Color.h"
#include "foundation/Event.h"
#include "platform/scene/Component.h"
#include "village/placement/MultiSelector.h"
#include "village/screens/editing/SelectableComponent.h"
#include "world/TilePosition.h"

namespace bramble {

class WorldSprite;
enum class StateContext : std::int32_t;

/// Views in the order they were selected. One whose building has gone stays until the next frame.
using SelectionList = std::vector<Ref<SelectableComponent>>;
using TileViewEntityEvent = Event<const SelectionList&>;
using TileViewEntityEventDoubleClicked = Event<SelectableComponent&>;

/// Owns the selection of a world view, and drags it over the grid in whole tiles. A drop that does not fit waits where
/// it is, until it is dragged again or deselected.
///
/// It tells the selected views what happens by messages: "OnSelected", "OnDeselected", "OnSingleSelected",
/// "OnMultiSelected", "OnStartedMoving", "OnEndedMoving", "OnMoveValid", "OnMoveInvalid", "OnMoveReplaceable" and
/// "OnRotated".
class WorldEditor : public Component {
public:
    static void Describe(ComponentType<WorldEditor>& type);
    /// Of the shown world, or null.
    static WorldEditor* Current();

    // ---- Selection ----
    /// Null clears it.
    void SetSelection(SelectableComponent* selectable);
    void AddSelections(const std::vector<SelectableComponent*>& list);
    SelectableComponent* CurrentSelection() const { return _selections.empty() ? nullptr : _selections.front().Get(); }
    /// The live list: copy it before a loop that changes the selection.
    const SelectionList& Selections() const { return _selections; }
    void SelectionsChanged();
    bool CanSelectMore();
    /// Extends a selection of walls along the runs that leave `entity`.
    void SelectMore(TileEntity& entity);
    /// Follows buildings that have been replaced, and forgets those that have gone.
    void EnsureIntegrityOfSelections();
    bool IsPlacingNewBuilding() const;
    StateContext GetSelectContext() const;

    // ---- The pointer. A null item stands for the whole selection. ----
    void ItemOnMouseDown(SelectableComponent* item, std::optional<Vector2> dragPos = std::nullopt);
    void ItemOnMouseDrag(SelectableComponent* item);
    void ItemOnMouseUp(SelectableComponent* item);
    void ItemOnMouseUpAsButton(SelectableComponent& item);
    void ItemOnDoubleClicked(SelectableComponent& item);
    void OnBackgroundMouseUp();

    // ---- Moves (WorldEditorMoves.cpp) ----
    void CancelMoveInProgress(bool updateSelection);
    void RotateSelection();
    void DoMoveEntity(TileEntity& entity, TilePosition pos) const;
    bool IsAllSelectionsInValidViewPosition() const;
    bool IsTileViewPositionValid(const SelectableComponent& selectable) const;
    /// The building that this one would swap places with if it were dropped now.
    TileEntity* GetReplaceable(const SelectableComponent& selectable) const;
    /// Snaps every view to its building's tile.
    void UpdateAllViews() const;

    // ---- The grid under the selection (WorldEditorGrid.cpp) ----
    void InitSelectionEffect();
    void ClearSelectionGrid() { InitSelectionEffect(); }
    void UpdateSelectionGrid();
    void HideSelectionEffect();
    bool IsGridSubTileClear(Vector3 v) const;

    /// In front of the other buildings: the parent of views that are dragged or selected together.
    Ref<Node> MovingLayer;
    /// Moves then change only the model, and the map records them all when the edit is saved.
    bool IsEditMode = false;
    bool IsMoveInProgress = false;
    bool Dragging = false;
    float timeSinceDrag = 0;

    TileViewEntityEvent OnSelectionChange;
    TileViewEntityEventDoubleClicked OnDoubleClicked;
    Event<> OnStartedMoving;
    Event<> OnStoppedMoving;

protected:
    void WhenCreated() override;
    void Start() override;
    void FrameStep() override;

private:
    using GridSprites = std::vector<Ref<WorldSprite>>;

    WorldView& View() const;
    TileMap& Map() const;
    Vector3 GroundAt(Vector2 screenPoint) const;
    /// A copy, without the views that have gone.
    std::vector<SelectableComponent*> LiveSelections() const;
    void SendToSelections(std::string_view message) const;
    void DeselectAll();
    void AnnounceContext(const SelectableComponent* selectable) const;
    bool FollowReplacedEntities();

    bool IsMoving(const SelectableComponent* item) const;
    void ShowValidity(SelectableComponent& selectable) const;
    void Drop(SelectableComponent& selectable, TileEntity* partner);
    void SwapOut(TileEntity& partner, TilePosition to) const;
    void EndDrag();
    TileEntityViewComponent* FindPivot() const;

    void CreateGridSprites(int bound, Color color, GridSprites& addList,
                           std::unordered_set<TilePosition>& existingTiles);
    bool ShowSingleValidity(SelectableComponent& selectable) const;

    SelectionList _selections;
    /// The world view keeps their world alive.
    EntityList _selectionEntities;
    /// What a turn goes round. It lasts as long as the selection, so that four turns come full circle.
    Ref<TileEntityViewComponent> _centerSelection;
    /// Only for a selection that began with a wall.
    std::optional<MultiSelector> selector;
    bool editable = false;
    bool movedOff = false;
    Vector3 dragStart;

    Ref<Node> selectionEffect;
    GridSprites innerSelection, outerSelection;
};

}  // namespace bramble
