#pragma once

#include "platform/scene/Component.h"
#include "ui/UiFwd.h"

namespace bramble {

class TroopProductionComponent;
class TroopTrainSymbol;

/// A hall's unit in training, and one slot for each type that waits behind it.
class TroopQueueBar : public Component {
public:
    static void Describe(ComponentType<TroopQueueBar>& type);

    void SetProductionComponent(TroopProductionComponent& hall);
    TroopTrainSymbol& GetOrCreateSlotAtIndex(std::size_t index);

protected:
    void WhenCreated() override;
    void FrameStep() override;

private:
    void ShowItemInProduction();
    void ShowWaitingTypes();

    Ref<LabelWidget> capacityLabel;
    std::string slotAsset, firstSlotAsset;
    Ref<Node> firstSlotHolder;
    Ref<GridLayout> grid;

    Ref<TroopProductionComponent> component;
    std::vector<Ref<TroopTrainSymbol>> queueItems;
    Ref<TroopTrainSymbol> _itemInProduction;
};

}  // namespace bramble
