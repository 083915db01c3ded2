/*
 * Decides what is selected and keeps that true as buildings come and go. A tap either replaces the
 * selection through SetSelection or extends a run of walls through SelectMore, and both paths add
 * views in AddSelections, which messages the views and raises the change event. Views and entities
 * are kept in two lists that share their first element but need not match in length, since a wall
 * without a view is listed only as an entity. Every frame the lists are checked, and rebuilt when
 * a building was replaced or its view has gone.
 */
#include "village/screens/editing/WorldEditor.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "config/EntityTemplate.h"
#include "foundation/Containers.h"
#include "foundation/Time.h"
#include "platform/input/HitArea.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"
#include "ui/root/RootUI.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/TileViewUtils.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"
#include "world/pathing/WalkCostNode.h"

namespace bramble {
namespace {

constexpr float kMovingLayerPush = -110;
/// A press held this long shows the grid even though nothing has moved.
constexpr float kSecondsUntilGrid = 0.25f;
constexpr float kLeastSelectableHealth = 0.99f;

// A view marked for destruction can still be referenced, and it counts as gone here.
bool IsLive(const Ref<SelectableComponent>& selectable) { return selectable && !selectable->IsMarkedForDestruction(); }

// Takes the value by copy, because a reference into the list would not survive the removal. A
// value that was not in the list is simply inserted.
template <class List, class Value>
void MoveToFront(List& list, Value value) {
    RemoveFirst(list, value);
    list.insert(list.begin(), value);
}

}  // namespace

BRAMBLE_COMPONENT(WorldEditor);

void WorldEditor::Describe(ComponentType<WorldEditor>& type) {
    // The taps come from the hit shape that WhenCreated puts on this same node.
    type.Handler("OnPointerUp", &WorldEditor::OnBackgroundMouseUp);
}

WorldEditor* WorldEditor::Current() {
    const WorldView* view = WorldView::current();
    return view ? view->Editor.Get() : nullptr;
}

WorldView& WorldEditor::View() const { return *Ref(node().Get<WorldView>()); }

TileMap& WorldEditor::Map() const { return *Ref(View().world())->tilemap; }

Vector3 WorldEditor::GroundAt(Vector2 screenPoint) const {
    return TileViewUtils::GetWorldGroundPositionFromScreenPoint(screenPoint, *View().Camera);
}

void WorldEditor::WhenCreated() {
    MovingLayer = node().AddChild("movinglayer");

    // A floor far below the village catches the taps that miss every building.
    constexpr float reach = 1000, depth = -200;
    node().Add<HitShape>().points = {
        {-reach, depth, -reach}, {reach, depth, -reach}, {reach, depth, reach}, {-reach, depth, reach}};
}

void WorldEditor::Start() {
    TileViewUtils::PushAwayFromCamera(*MovingLayer, kMovingLayerPush);
    const GameWorld* world = View().world();
    // Settled once at the start; without a world nothing is editable.
    editable = world && world->mode() == TileWorldMode::Canvas;
}

void WorldEditor::FrameStep() {
    if (Dragging) {
        timeSinceDrag += Time::Delta();
        // The grid appears with the first whole-tile step or after 0.25 seconds of holding, so a
        // short tap does not flash it.
        if (!selectionEffect && (movedOff || timeSinceDrag >= kSecondsUntilGrid)) InitSelectionEffect();
    }
    EnsureIntegrityOfSelections();
}

std::vector<SelectableComponent*> WorldEditor::LiveSelections() const {
    std::vector<SelectableComponent*> live;
    for (const auto& selectable : _selections) {
        if (IsLive(selectable)) live.push_back(selectable.Get());
    }
    return live;
}

void WorldEditor::SendToSelections(std::string_view message) const {
    // Walks a copy, so a handler may change the selection while the message goes round.
    for (SelectableComponent* selectable : LiveSelections()) selectable->node().Send(message);
}

void WorldEditor::SetSelection(SelectableComponent* selectable) {
    // Clearing an empty selection stays silent: no event and no change of context.
    if (!selectable && _selections.empty()) return;
    selector.reset();
    // Has to precede DeselectAll, because "OnEndedMoving" goes to the views that are still listed.
    CancelMoveInProgress(false);
    DeselectAll();

    if (selectable) {
        // Set before the views are added, so that listeners to the change event already get the
        // right answer from CanSelectMore.
        if (selectable->Building().entityType == EntityType_Wall) selector.emplace(*View().world());
        AddSelections({selectable});
    } else {
        // AddSelections raises the event itself, so only the clearing branch has to do it here.
        SelectionsChanged();
        HideSelectionEffect();
    }
    AnnounceContext(selectable);
}

// The lists are emptied first: a placeholder destroys itself when deselected, and its view then asks about them.
void WorldEditor::DeselectAll() {
    const std::vector<SelectableComponent*> leaving = LiveSelections();
    _selections.clear();
    _selectionEntities.clear();
    // Last selected leaves first. Each view also returns from the moving layer to the editor's
    // node.
    for (auto selectable = leaving.rbegin(); selectable != leaving.rend(); ++selectable) {
        (*selectable)->node().SetParentKeepingLocal(&node());
        (*selectable)->node().Send("OnDeselected");
    }
}

void WorldEditor::AnnounceContext(const SelectableComponent* selectable) const {
    Navigation& navigation = *GameManager::instance().navigation;
    const TileEntity* entity = selectable ? &selectable->Building() : nullptr;
    // A building being placed takes over the context even with panels open; the other contexts
    // wait until there are none.
    if (entity && entity->IsPlaceholder()) {
        return navigation.SetContext(StateContext::constructbuilding, entity->Template()->type);
    }
    if (RootUI::HasPanels()) return;
    if (entity) return navigation.SetContext(GetSelectContext(), entity->Template()->type);
    navigation.SetContext(IsEditMode ? StateContext::editmode : StateContext::canvas);
}

StateContext WorldEditor::GetSelectContext() const {
    return editable ? StateContext::selected : StateContext::selectedvisiting;
}

void WorldEditor::AddSelections(const std::vector<SelectableComponent*>& list) {
    for (SelectableComponent* selectable : list) {
        if (Contains(_selections, selectable)) continue;
        TileEntity* entity = &selectable->Building();
        // SelectMore lists its entities before it calls this, so they may already be there.
        if (!Contains(_selectionEntities, entity)) _selectionEntities.push_back(entity);
        _selections.emplace_back(selectable);
        selectable->node().Send("OnSelected");
    }

    const bool several = _selections.size() > 1;
    // Goes to all views, not just the new ones: when three walls join a single one, the first has
    // to swap its circle and arrows for the pulse.
    for (SelectableComponent* selectable : LiveSelections()) {
        selectable->node().Send(several ? "OnMultiSelected" : "OnSingleSelected");
        if (several) selectable->node().SetParentKeepingLocal(MovingLayer.Get());
    }
    // The cells are laid out for the old selection, so a visible grid is rebuilt.
    if (selectionEffect) InitSelectionEffect();
    SelectionsChanged();
}

void WorldEditor::SelectionsChanged() {
    // The old pivot belongs to the old selection; the next turn finds a new one.
    _centerSelection = nullptr;
    OnSelectionChange(_selections);
}

bool WorldEditor::CanSelectMore() { return editable && selector && selector->HasNext(_selectionEntities); }

void WorldEditor::SelectMore(TileEntity& entity) {
    // A run cannot be extended while a drop that does not fit is waiting.
    if (!editable || !selector || (IsMoveInProgress && !IsAllSelectionsInValidViewPosition())) return;

    // The runs are followed from the first wall of the selection.
    MoveToFront(_selectionEntities, &entity);
    // Both lists get the same front, since the walls are followed from the first entity while the
    // grid and CurrentSelection go by the first view.
    if (SelectableComponent* origin = SelectableComponent::Of(entity)) MoveToFront(_selections, Ref(origin));

    std::vector<SelectableComponent*> more;
    for (TileEntity* wall : selector->Next(_selectionEntities)) {
        _selectionEntities.push_back(wall);
        if (SelectableComponent* selectable = SelectableComponent::Of(*wall)) more.push_back(selectable);
    }
    if (!more.empty()) AddSelections(more);
}

// A finished upgrade puts a new entity on the old one's tile.
bool WorldEditor::FollowReplacedEntities() {
    bool changed = false;
    for (auto entity = _selectionEntities.rbegin(); entity != _selectionEntities.rend(); ++entity) {
        if ((*entity)->IsAlive()) continue;
        const WalkCostNode* tile = Map().GetNodeAtPosition((*entity)->tilePos);
        TileEntity* successor = tile ? tile->containedEntity : nullptr;
        // An empty tile has no successor, and one that is already selected is not added twice.
        if (!successor || Contains(_selectionEntities, successor)) continue;

        *entity = successor;
        SelectableComponent* selectable = SelectableComponent::Of(*successor);
        // The old view stays listed for now; returning true makes the caller rebuild both lists.
        if (selectable && !Contains(_selections, selectable)) _selections.emplace_back(selectable);
        changed = true;
    }
    return changed;
}

void WorldEditor::EnsureIntegrityOfSelections() {
    // The usual way out on each frame. Replacements are looked for first, because they call for a
    // rebuild even when all views are live.
    if (!FollowReplacedEntities() && std::all_of(_selections.begin(), _selections.end(), IsLive)) return;

    std::vector<SelectableComponent*> remaining = LiveSelections();
    // With every selected building gone, a drag, a wall run and the footprint grid would stay on over nothing.
    if (remaining.empty()) {
        selector.reset();
        CancelMoveInProgress(false);
        DeselectAll();
        HideSelectionEffect();
        return SelectionsChanged();
    }
    // Selecting afresh resends the messages and cancels a move. If the second of three has gone,
    // the first is set and the third is added to it.
    SetSelection(remaining.front());
    remaining.erase(remaining.begin());
    if (!remaining.empty()) AddSelections(remaining);
}

bool WorldEditor::IsPlacingNewBuilding() const {
    const SelectableComponent* current = CurrentSelection();
    return current && current->Building().IsPlaceholder();
}

void WorldEditor::ItemOnMouseUpAsButton(SelectableComponent& item) {
    TileEntity* entity = item.GetTileEntity();
    // While a new building is being placed, taps on buildings do nothing. A health ratio of 0.98
    // is too low to be selected.
    if (IsPlacingNewBuilding() || !entity || entity->HealthRatio() < kLeastSelectableHealth) return;
    if (!item.selected()) return SetSelection(&item);
    item.OnReselected();
    // The flag outlives the release, so the tap that ends a drag does not extend the run.
    if (!movedOff) SelectMore(*entity);
}

void WorldEditor::ItemOnDoubleClicked(SelectableComponent& item) {
    // Walls have a selector, so a quick second tap on one falls through and extends the run like
    // any other tap.
    if (_selections.size() == 1 && CurrentSelection() == &item && !selector) return OnDoubleClicked(item);
    ItemOnMouseUpAsButton(item);
}

void WorldEditor::OnBackgroundMouseUp() {
    // Clearing would destroy a placeholder, so a tap on the ground leaves a building that is being
    // placed alone.
    if (!IsPlacingNewBuilding() && View().Scrollable && View().CanProcessWorldUiInteraction()) SetSelection(nullptr);
}

}  // namespace bramble
