/*
 * Declares a panel that prices a list of troops, buys them on request, and leaves through a battle
 * or a cancel callback given at opening.
 */
#pragma once

#include "army/troops/OwnedTroop.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

/// Offers to fill a small army for premium, just before a raid.
class TopUpTroopsPanel : public ClosablePanel {
public:
    using Action = std::function<void()>;

    static void Describe(ComponentType<TopUpTroopsPanel>& type);
    static TopUpTroopsPanel* AddToRootUI(Action battleAction, Action cancelCallback);

    void TrainClicked();
    void BattleClicked();
    void HomeClicked();
    void CloseClicked() { Close(); }
    void Close() override;
    void GoToBattle();

private:
    void Populate();

    Ref<GridLayout> grid;
    Ref<CurrencyButtonSymbol> topUpButton;

    // Filled by Populate; both the price and the purchase are worked out from it.
    std::vector<OwnedTroop> troopsToPurchase;
    Action battleAction, cancelCallback;
};

}  // namespace bramble
