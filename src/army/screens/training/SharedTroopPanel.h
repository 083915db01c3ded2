/*
 * Declares a panel that trains troops for the whole army instead of for one hall. FrameStep
 * recomputes the bars every frame, so they follow the queues without being told of a change.
 * OnPreShow and OnFullyShown are private.
 */
#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

// The name is enough here because DojoSlots holds the type only inside Ref; a source that calls
// its members has to include SharedTroopSymbols.h.
class SharedTroopDojoSymbol;

/// Trains for the whole army at once, and leaves it to the shared queue which hall does what.
class SharedTroopPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<SharedTroopPanel>& type);
    static SharedTroopPanel* AddToRootUI();

    void PayToSkipClicked();
    void onTrainClicked();
    void CloseClicked() { Close(); }

protected:
    void Start() override;
    void FrameStep() override { UpdateBars(); }

private:
    void OnPreShow();
    void OnFullyShown();
    void FillDojoSlots();
    void FillSymbols();
    void UpdateBars();
    void SetBarWidth(Node& bar, int space, int capacity) const;
    void UpdateTime(bool armyFull);
    void UpdateSkipAllButton();

    Ref<GridLayout> grid;
    Ref<UIDraggablePanel> dragPanel;
    std::string symbolAsset;
    std::vector<Ref<CurrencyBarSymbol>> currencyBars;
    Ref<CurrencyButtonSymbol> skipAllButton;
    Ref<LabelWidget> timeCaption, timeLabel, ownedLabel, overCapacityLabel, capacityLabel;
    Ref<Node> ownedBar, queuedBar, overCapacityBar;
    std::vector<Ref<SharedTroopDojoSymbol>> DojoSlots;

    float barWidth = 0;
    bool includeSpell = false;
    int lastMaxSeconds = -1;
};

}  // namespace bramble
