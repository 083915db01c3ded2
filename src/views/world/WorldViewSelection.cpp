/*
 * Turns entities and views into selectable components and hands them to the world editor, which
 * holds the actual selection. An entity is first matched to its view, then to the component on
 * that view's node. AddEditors supplies the editor; without one, Select does nothing and
 * IsSelected is false.
 */
#include "battle_ui/deploy/DirectionEditor.h"
#include "triggers/screens/WorldUIPointer.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/WorldView.h"
#include "village/screens/editing/WorldEditor.h"
#include "world/TileEntity.h"

namespace bramble {

void WorldView::AddEditors() {
    Editor = &node().Add<WorldEditor>();
    // The member of the same name hides the type here, so the type needs its namespace.
    DirectionEditor = &node().Add<bramble::DirectionEditor>();
}

WorldUIPointer* WorldView::GetOrCreateUIPointer() { return &node().GetOrAdd<WorldUIPointer>(); }

SelectableComponent* WorldView::SelectableOf(const Node* view) const {
    return view ? view->Get<SelectableComponent>() : nullptr;
}

void WorldView::Select(SelectableComponent* selectable) {
    if (Editor) Editor->SetSelection(selectable);
}

bool WorldView::IsSelected(const Node& view) const {
    return Editor && Editor->CurrentSelection() && &Editor->CurrentSelection()->node() == &view;
}

Node* WorldView::MovingLayer() const { return Editor ? Editor->MovingLayer.Get() : nullptr; }

void WorldView::ClearSelection() { Select(nullptr); }

void WorldView::setSelectionOnAdd(TileEntity* entity) {
    scheduledSelectionOnAdd = entity;
    ClearSelection();
}

SelectableComponent* WorldView::SelectableOfEntity(const TileEntity* entity) const {
    const auto* view = FindTileEntityView(
        [entity](TileEntityViewComponent& candidate) { return candidate.GetTileEntity() == entity; });
    return view ? SelectableOf(&view->node()) : nullptr;
}

SelectableComponent* WorldView::FindAndSetSelectionToEntity(const TileEntity* entity) {
    SelectableComponent* selectable = SelectableOfEntity(entity);
    // An entity without a selectable view leaves the current selection as it was.
    if (selectable) Select(selectable);
    return selectable;
}

void WorldView::FindAndSetSelectionToEntities(const EntityList& entities, bool additive) {
    std::vector<SelectableComponent*> found;
    for (const TileEntity* entity : entities) {
        if (SelectableComponent* selectable = SelectableOfEntity(entity)) found.push_back(selectable);
    }
    // Returns before clearing, so a search that finds nothing keeps the old selection even when
    // additive is false.
    if (found.empty()) return;
    if (!additive) ClearSelection();
    Editor->AddSelections(found);
}

void WorldView::SetSelectionToLastAddedItem() {
    // A view without a selectable component passes null, as ClearSelection does; with no last
    // added view nothing changes.
    if (lastAddedEntityView) Select(SelectableOf(lastAddedEntityView.Get()));
}

}  // namespace bramble
