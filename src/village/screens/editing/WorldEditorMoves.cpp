/*
 * Carries a move from press to release. A press notes the ground point under the pointer, a drag
 * shifts only the views, and a release writes the new tiles to the entities if everything fits.
 * Otherwise IsMoveInProgress stays set while Dragging ends, and the next press carries on from
 * there. RotateSelection goes through the same press and release around a turn, and
 * CancelMoveInProgress ends a move without writing anything.
 */
#include "foundation/Rounding.h"
#include "platform/input/Input.h"
#include "platform/system/Sound.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/WorldView.h"
#include "village/placement/MoveBuildingCommand.h"
#include "village/screens/editing/WorldEditor.h"
#include "world/EntityLists.h"
#include "world/GameWorld.h"

namespace bramble {

bool WorldEditor::IsMoving(const SelectableComponent* item) const {
    return IsMoveInProgress && (!item || item->selected());
}

void WorldEditor::ItemOnMouseDown(SelectableComponent* item, std::optional<Vector2> dragPos) {
    // A press on a view that is unselected or cannot be moved starts no drag.
    if (item && !(item->IsMovable && item->selected())) return;
    timeSinceDrag = 0;
    movedOff = false;
    Dragging = true;
    IsMoveInProgress = true;
    // Measured on the ground and not on the screen, so the distance dragged comes out in tiles.
    dragStart = GroundAt(dragPos.value_or(Input::PointerPosition()));

    // On this message each view stores the position that the drag steps are added to.
    SendToSelections("OnStartedMoving");
    OnStartedMoving();
    if (selectionEffect) InitSelectionEffect();
    // EndDrag and CancelMoveInProgress turn scrolling on again, so every way out of a drag has to
    // pass through one of them.
    View().DisableScrolling();
}

void WorldEditor::ItemOnMouseDrag(SelectableComponent* item) {
    if (!IsMoving(item)) return;
    const Vector3 delta = GroundAt(Input::PointerPosition()) - dragStart;
    // Counted from the press and not from the last event, so rounding errors do not add up. A
    // delta of 1.4 gives 1 tile, 0.5 gives 0 and 1.5 gives 2.
    const Vector3 step{RoundHalfEven(delta.x), 0, RoundHalfEven(delta.z)};

    for (SelectableComponent* selectable : LiveSelections()) {
        Node& view = selectable->node();
        const Vector3 target = selectable->MoveStartPosition + step;
        // Skips the validity check and its messages while the pointer stays within the same step.
        if (view.LocalPosition() == target) continue;
        movedOff = true;
        view.SetLocalPosition(target);
        // A single view comes to the front here, with its first real step; a group is there
        // already.
        view.SetParentKeepingLocal(MovingLayer.Get());
        ShowValidity(*selectable);
    }
    UpdateSelectionGrid();
}

void WorldEditor::ShowValidity(SelectableComponent& selectable) const {
    selectable.node().Send(IsTileViewPositionValid(selectable) ? "OnMoveValid" : "OnMoveInvalid");
}

void WorldEditor::ItemOnMouseUp(SelectableComponent* item) {
    if (!IsMoving(item)) return;
    const std::vector<SelectableComponent*> dropped = LiveSelections();
    const bool single = dropped.size() == 1;
    TileEntity* partner = single ? GetReplaceable(*dropped.front()) : nullptr;
    // Leaves without "OnEndedMoving", which is what keeps the misplaced views waiting where they
    // are.
    if (!partner && !IsAllSelectionsInValidViewPosition()) return EndDrag();

    // Cleared before EndDrag, whose grid update pushes the grid to its resting depth by this flag.
    IsMoveInProgress = false;
    for (SelectableComponent* selectable : dropped) {
        // A group stays in the moving layer until it is deselected.
        if (single) selectable->node().SetParentKeepingLocal(&node());
        Drop(*selectable, partner);
        selectable->node().Send("OnEndedMoving");
    }
    OnStoppedMoving();
    EndDrag();
}

void WorldEditor::EndDrag() {
    UpdateSelectionGrid();
    Dragging = false;
    View().EnableScrolling();
}

void WorldEditor::Drop(SelectableComponent& selectable, TileEntity* partner) {
    TileEntity& entity = selectable.Building();
    const TilePosition tile = selectable.TileOfView();
    // Back on its own tile, the building makes no sound and no move is recorded.
    if (tile == entity.tilePos) return entity.OnNotMovedByPlayer();

    Sound::Get().PostEvent("UIMovedItem");
    // Has to run while entity.tilePos is still the old tile. When A from (4, 4) lands on B at (8,
    // 4), B goes to (4, 4) first and A then takes (8, 4).
    if (partner) SwapOut(*partner, entity.tilePos);
    selectable.DoMovedEffect();
    // The server hears of a placeholder only when it is bought.
    if (entity.IsPlaceholder()) {
        entity.SetTilePosition(tile);
    } else {
        DoMoveEntity(entity, tile);
    }
    entity.OnMovedByPlayer();
}

void WorldEditor::SwapOut(TileEntity& partner, TilePosition to) const {
    DoMoveEntity(partner, to);
    partner.OnMovedByPlayer();
    if (SelectableComponent* selectable = SelectableComponent::Of(partner)) {
        // The partner was not dragged, so its view is brought to the new tile before the effect
        // appears at the view's position.
        selectable->EntityView()->UpdatePosition();
        selectable->DoMovedEffect();
    }
}

void WorldEditor::DoMoveEntity(TileEntity& entity, TilePosition pos) const {
    if (IsEditMode) {
        entity.SetTilePosition(pos);
    } else {
        MoveBuildingCommand(entity, pos, false).execute();
    }
}

void WorldEditor::CancelMoveInProgress(bool updateSelection) {
    // Keeps OnStoppedMoving from being raised when no move is on.
    if (!IsMoveInProgress) return;
    IsMoveInProgress = false;
    Dragging = false;
    SendToSelections("OnEndedMoving");
    OnStoppedMoving();
    View().EnableScrolling();
    // Callers that are about to deselect pass false and skip the snap back and the new grid.
    if (!updateSelection) return;

    for (const SelectableComponent* selectable : LiveSelections()) selectable->EntityView()->UpdatePosition();
    InitSelectionEffect();
}

// The view nearest to the middle of the selection.
TileEntityViewComponent* WorldEditor::FindPivot() const {
    TilePosition sum;
    for (const TileEntity* entity : _selectionEntities) sum = sum + entity->tilePos;
    const int count = static_cast<int>(_selectionEntities.size());
    // Whole-number division: x values of 3, 4 and 6 give 13 / 3 = 4. The selection must not be
    // empty.
    const TilePosition centre(sum.x / count, sum.y / count);

    TileEntityViewComponent* pivot = View().FindViewForEntity(_selectionEntities.front());
    if (!pivot) return nullptr;
    float nearest = (_selectionEntities.front()->tilePos - centre).GetSqrMagnitude();
    for (const TileEntity* entity : _selectionEntities) {
        const float distance = (entity->tilePos - centre).GetSqrMagnitude();
        // On a tie the earlier entity stays, and one without a view cannot become the pivot.
        TileEntityViewComponent* view = distance < nearest ? View().FindViewForEntity(entity) : nullptr;
        if (!view) continue;
        pivot = view;
        nearest = distance;
    }
    return pivot;
}

void WorldEditor::RotateSelection() {
    if (_selections.size() < 2) return;
    // Null stands for the whole selection, so all views start a move from where they are drawn.
    ItemOnMouseDown(nullptr);
    if (!_centerSelection) _centerSelection = FindPivot();
    if (!_centerSelection) return;

    const Vector3 pivot = _centerSelection->node().LocalPosition();
    for (const SelectableComponent* selectable : LiveSelections()) {
        const Vector3 toPivot = pivot - selectable->node().LocalPosition();
        // A quarter turn on the ground: around (10, 10), a view at (12, 10) goes to (10, 8) and on
        // the next turn to (8, 10). The pivot itself stays put.
        selectable->node().SetLocalPosition(pivot + Vector3{-toPivot.z, toPivot.y, toPivot.x});
    }
    for (SelectableComponent* selectable : LiveSelections()) {
        selectable->node().Send("OnRotated");
        ShowValidity(*selectable);
    }
    // Turning changes how the views lie to each other, so shifting the old cells would not do.
    if (selectionEffect) InitSelectionEffect();
    // Commits the turn if everything fits; otherwise the move waits, and another turn can follow
    // from there.
    ItemOnMouseUp(nullptr);
}

bool WorldEditor::IsTileViewPositionValid(const SelectableComponent& selectable) const {
    return Map().CanPlaceBuildingAtPosition(&selectable.Building(), selectable.TileOfView(), &_selectionEntities);
}

bool WorldEditor::IsAllSelectionsInValidViewPosition() const {
    const std::vector<SelectableComponent*> all = LiveSelections();
    // True for an empty selection.
    return std::all_of(all.begin(), all.end(), [this](auto* one) { return IsTileViewPositionValid(*one); });
}

TileEntity* WorldEditor::GetReplaceable(const SelectableComponent& selectable) const {
    const TileEntity& entity = selectable.Building();
    const TilePosition tile = selectable.TileOfView();
    const TileContainer* container = Map().GetTileContainerAtPosition(Owner_Defence, tile);
    if (entity.IsPlaceholder() || !container) return nullptr;
    return FirstWhere(container->entities, [&](const TileEntity* other) {
        // Both have to start on the same tile and be the same size, so a 3 by 3 building dropped
        // one tile off another finds no partner.
        return other != &entity && other->entityType <= EntityType_Decoration && other->tilePos == tile &&
               other->tileSize == entity.tileSize;
    });
}

void WorldEditor::UpdateAllViews() const {
    // Map() needs a world, so a view without one leaves first.
    if (!View().world()) return;
    for (const TileEntity* entity : Map().getAllEntitiesByOwnerType(Owner_Defence)) {
        if (auto* view = View().FindViewForEntity(entity)) view->UpdatePosition();
    }
}

}  // namespace bramble
