#pragma once

#include <string>

#include "economy/Cost.h"
#include "economy/costs/PurchaseAnalyticContext.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

class ResourceBarPlaceholder;

/// Asks before premium is turned into a stored resource.
class BuyResourcePanel : public ClosablePanel {
public:
    static void Describe(ComponentType<BuyResourcePanel>& type);
    static BuyResourcePanel* AddToRootUI(Cost buying, Cost paying, PurchaseAnalyticContext context, std::string item);

private:
    void Populate();
    void ShowStore(ResourceTypes kind);
    void BuyClicked();
    void CloseClicked() { Close(); }

    Ref<DialogPaneSymbol> dialog;
    Ref<CurrencyButtonSymbol> buyButton;
    Ref<LabelWidget> text;
    Ref<UIImageWithPathSymbol> picture;
    /// What the store holds of the resource, and how much it takes.
    Ref<ResourceBarPlaceholder> store;
    Cost amountToPay, amountToReceive;
    PurchaseAnalyticContext context = PurchaseAnalyticContext::None;
    std::string item;
};

}  // namespace bramble
