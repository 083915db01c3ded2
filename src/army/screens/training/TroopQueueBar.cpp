/*
 * Mirrors a hall's production queue into a row of slots, afresh on each frame. The unit in
 * training goes into a slot of its own, and the waiting units are summed up by type into the slots
 * of the grid. The bar keeps no copy of the queue, so a change in the hall shows up on the next
 * FrameStep without any notice. Nothing is drawn until SetProductionComponent has supplied the
 * hall.
 */
#include "army/screens/training/TroopQueueBar.h"

#include <tsl/ordered_map.h>

#include "army/screens/training/TroopTrainSymbol.h"
#include "ui/Ui.h"
#include "village/production/TroopProductionComponent.h"

namespace bramble {
namespace {

// This many slots exist even with an empty queue, so the row keeps its shape. More types than this
// add slots.
constexpr std::size_t kSlotsAlwaysShown = 4;

TroopTrainSymbol* AddSlot(NodeOf parent, const std::string& asset) {
    auto* slot = UIUtils::AddChild<TroopTrainSymbol>(parent, asset);
    slot->isInQueue = true;
    slot->Clear();
    return slot;
}

}  // namespace

BRAMBLE_COMPONENT(TroopQueueBar);

void TroopQueueBar::Describe(ComponentType<TroopQueueBar>& type) {
    type.Field("capacityLabel", &TroopQueueBar::capacityLabel);
    type.Field("slotAsset", &TroopQueueBar::slotAsset);
    type.Field("firstSlotAsset", &TroopQueueBar::firstSlotAsset);
    type.Field("firstSlotHolder", &TroopQueueBar::firstSlotHolder);
    type.Field("grid", &TroopQueueBar::grid);
}

void TroopQueueBar::WhenCreated() { _itemInProduction = AddSlot(firstSlotHolder, firstSlotAsset); }

void TroopQueueBar::SetProductionComponent(TroopProductionComponent& hall) {
    component = hall;
    GetOrCreateSlotAtIndex(kSlotsAlwaysShown - 1);
}

TroopTrainSymbol& TroopQueueBar::GetOrCreateSlotAtIndex(std::size_t index) {
    // Slots are added but not removed, and the grid is laid out again only when one was added.
    // Asking for index 5 with 4 slots creates two.
    if (index >= queueItems.size()) {
        while (index >= queueItems.size()) queueItems.emplace_back(AddSlot(grid, slotAsset));
        grid->Reposition();
    }
    return *queueItems[index];
}

void TroopQueueBar::FrameStep() {
    if (!component) return;
    ShowItemInProduction();
    ShowWaitingTypes();
    UIUtils::SetKey(capacityLabel, "TroopPanelCapacity",
                    {{"currentAmount", std::to_string(component->TotalQueuedUnitSize())},
                     {"maxAmount", std::to_string(component->MaxQueueCapacity())}});
}

void TroopQueueBar::ShowItemInProduction() {
    const ProductionItem* item = component->GetCurrentProduction();
    // The empty id empties the slot when nothing is in training. The count is 0 because this slot
    // stands for a single unit.
    _itemInProduction->UpdateTroopQueue(*component, item ? item->GetId() : "", 0);
    if (item) _itemInProduction->SetTimeRemaining(item->GetSecondsRemaining(), item->ProductionTimeSeconds());
}

void TroopQueueBar::ShowWaitingTypes() {
    // The map keeps the order of insertion, so types appear in the order in which they first occur
    // in the queue. A queue of A, B, A gives A with 2, then B with 1.
    tsl::ordered_map<std::string, int> counts;
    for (const ProductionItemTO& entry : component->GetQueue()) ++counts[entry.id];

    std::size_t index = 0;
    for (const auto& [type, count] : counts) GetOrCreateSlotAtIndex(index++).UpdateTroopQueue(*component, type, count);
    // Slots beyond the last type are emptied, or they would go on showing types that have left the
    // queue.
    for (; index < queueItems.size(); ++index) queueItems[index]->UpdateTroopQueue(*component, "", 0);
}

}  // namespace bramble
