#include "views/entities/TileEntityViewComponent.h"
#include "views/world/WorldView.h"
#include "world/TileEntity.h"

namespace bramble {

void WorldView::AddEditors() {
    // TODO(village): Editor = &node().Add<WorldEditor>();
    // TODO(battle_ui): DirectionEditor = &node().Add<bramble::DirectionEditor>();
}

WorldUIPointer* WorldView::GetOrCreateUIPointer() {
    // TODO(triggers): return &node().GetOrAdd<WorldUIPointer>();
    return nullptr;
}

SelectableComponent* WorldView::SelectableOf([[maybe_unused]] const Node* view) const {
    // TODO(village): return view ? view->Get<SelectableComponent>() : nullptr;
    return nullptr;
}

void WorldView::Select([[maybe_unused]] SelectableComponent* selectable) {
    // TODO(village): if (Editor) Editor->SetSelection(selectable);
}

bool WorldView::IsSelected([[maybe_unused]] const Node& view) const {
    // TODO(village): return Editor && Editor->CurrentSelection() && &Editor->CurrentSelection()->node() == &view;
    return false;
}

Node* WorldView::MovingLayer() const {
    // TODO(village): return Editor ? Editor->MovingLayer.Get() : nullptr;
    return nullptr;
}

void WorldView::ClearSelection() { Select(nullptr); }

void WorldView::setSelectionOnAdd(TileEntity* entity) {
    scheduledSelectionOnAdd = entity;
    ClearSelection();
}

SelectableComponent* WorldView::SelectableOfEntity(const TileEntity* entity) const {
    const auto* view =
        FindTileEntityView([entity](TileEntityViewComponent& candidate) { return candidate.GetTileEntity() == entity; });
    return view ? SelectableOf(&view->node()) : nullptr;
}

SelectableComponent* WorldView::FindAndSetSelectionToEntity(const TileEntity* entity) {
    SelectableComponent* selectable = SelectableOfEntity(entity);
    if (selectable) Select(selectable);
    return selectable;
}

void WorldView::FindAndSetSelectionToEntities(const EntityList& entities, bool additive) {
    std::vector<SelectableComponent*> found;
    for (const TileEntity* entity : entities) {
        if (SelectableComponent* selectable = SelectableOfEntity(entity)) found.push_back(selectable);
    }
    if (found.empty()) return;
    if (!additive) ClearSelection();
    // TODO(village): Editor->AddSelections(found);
}

void WorldView::SetSelectionToLastAddedItem() {
    if (lastAddedEntityView) Select(SelectableOf(lastAddedEntityView.Get()));
}

}  // namespace bramble
