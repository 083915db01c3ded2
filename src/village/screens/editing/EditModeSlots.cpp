/*
 * Keeps one slot per kind of building in the holding area, and carries a building from its slot
 * onto the map. A press records selectedSlot, and once the pointer is off the UI the building is
 * placed and kept in selectionToMove. From then on the pointer's events are passed to that
 * building until release. While either of the two is set, a press on another slot starts nothing.
 */
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "foundation/StringUtils.h"
#include "platform/input/Input.h"
#include "platform/widgets/ClipPanel.h"
#include "ui/Ui.h"
#include "views/world/WorldView.h"
#include "village/screens/editing/EditModeBuildingItem.h"
#include "village/screens/editing/EditModeHud.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr float kFirstSlotInset = 60;

// The grid sorts by name: by category with decorations last, then by the shop's order, then by level.
std::string SortKey(const BuildingTemplate& building) {
    const std::string category = building.shopCategory() == "catDeco" ? "ZZZZZ" : building.shopCategory();
    // The zeroes make text order agree with number order. Sort order 12 at level 3 gives 1203,
    // padded to 0000001203, which comes after 0000000901.
    return category + StringUtils::PrefixZeroes(building.sortOrder() * 100 + building.level(), 10);
}

void Dismiss(Node& slot) {
    slot.SetActive(false);
    slot.Destroy();
}

}  // namespace

void EditModeHud::ResizeBottomPanel() {
    const float width = RootUI::FindOrCreateRootUI().GetRenderPixelSize().x;
    DraggablePanel->panel().clipRange.z = width;
    BuildingGrid->node().SetLocalX(kFirstSlotInset - width / 2);
}

void EditModeHud::UpdateSlots() {
    // Dead references have to go before the additions, because AddBuildingToGrid and
    // GetNextEmptySlot look into each slot without a null check.
    std::erase_if(slots, [this](const Ref<EditModeBuildingItem>& slot) {
        if (!slot) return true;
        const int count = world->GetNumberOfBuildingInHoldingArea(slot->id);
        count < 1 ? Dismiss(slot->node()) : slot->UpdateCount(count);
        return count < 1;
    });
    AddHoldingAreaBuildings();
    RepositionGrid();
}

void EditModeHud::RemoveAllSlots() {
    UIUtils::RemoveAllChildren(BuildingGrid);
    slots.clear();
}

void EditModeHud::RepopulateSlots() {
    RemoveAllSlots();
    UpdateSlots();
}

void EditModeHud::AddHoldingAreaBuildings() {
    for (const auto& [id, held] : world->GetHoldingArea()) {
        if (!held.empty()) AddBuildingToGrid(id, static_cast<int>(held.size()));
    }
}

void EditModeHud::AddBuildingToGrid(const std::string& buildingId, int count) {
    // A kind that already has a slot is left alone here; UpdateSlots has just refreshed its count.
    if (std::any_of(slots.begin(), slots.end(), [&](const auto& slot) { return slot->id == buildingId; })) return;
    const BuildingTemplate* building = world->Config().getBuildingTemplate(buildingId);
    if (!building) return;
    EditModeBuildingItem& slot = GetNextEmptySlot();
    slot.SetTemplate(building, count);
    slot.node().name = SortKey(*building);
}

EditModeBuildingItem& EditModeHud::GetNextEmptySlot() {
    for (const auto& slot : slots) {
        if (slot->id.empty()) return *slot;
    }
    auto& slot = *slots.emplace_back(UIUtils::AddChild<EditModeBuildingItem>(BuildingGrid, "UI/EditModeBuildingItem"));
    slot.OnClicked = [this](EditModeBuildingItem& pressed) { OnBuildingSlotClicked(pressed); };
    return slot;
}

void EditModeHud::RepositionGrid() { BuildingGrid->RepositionSoon(); }

// ---- Dragging a building out of its slot ----

void EditModeHud::OnBuildingSlotClicked(EditModeBuildingItem& slot) {
    TurnOffMultiSelect();
    if (selectedSlot || selectionToMove) return;
    slot.Selected();
    selectedSlot = slot;
    // UpdatePressedSlot places nothing while exactly one building is selected, so an old selection
    // would block the drag.
    if (WorldView* view = WorldView::current()) view->ClearSelection();
}

// Needs a pressed slot, since the old value is used unchecked.
void EditModeHud::ReleaseSlot() { std::exchange(selectedSlot, nullptr)->Deselected(); }

void EditModeHud::UpdatePressedSlot() {
    if (!Input::PointerHeld()) return ReleaseSlot();
    if (!RootUI::IsTouchHittingUI() && SelectedBuildings().size() != 1) PlaceSelectedBuilding(Input::PointerPosition());
}

// On a tile that is refused nothing happens, and the next frame tries again.
void EditModeHud::PlaceSelectedBuilding(Vector2 screenPosition) {
    const BuildingTemplate* building = selectedSlot ? selectedSlot->template_ : nullptr;
    if (!building) return;
    // Centres the footprint on the pointer. A 3 by 3 building held over tile (10, 10) is placed at
    // (9, 9).
    const TilePosition tile =
        TileAt(screenPosition) - TilePosition(building->tileWidth() / 2, building->tileHeight() / 2);
    const TileEntity* placed = world->PlaceBuldingFromHoldingArea(selectedSlot->id, tile);
    if (!placed) return;
    selectionToMove = WorldView::current()->FindAndSetSelectionToEntity(placed);
    selectionToMoveDragPos = screenPosition;
    UpdateBuildMoreButtons(false);
}

void EditModeHud::UpdateBuildingTakenOut() {
    // The slot that is still pressed marks the first call after placing. It is tested before the
    // pointer, so a quick release still gives the building its press before its release.
    // ReleaseSlot comes before AfterTool, which may dismiss the slot if that was its last
    // building.
    if (selectedSlot) {
        // A frame after it was placed, when its view stands on its tile.
        WorldEditor::Current()->ItemOnMouseDown(selectionToMove.Get(), selectionToMoveDragPos);
        ReleaseSlot();
        AfterTool();
    } else if (Input::PointerHeld()) {
        selectionToMove->OnPointerDrag();
    } else {
        std::exchange(selectionToMove, nullptr)->OnPointerUp();
    }
}

}  // namespace bramble
