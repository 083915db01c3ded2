/*
 * Shows the dialog that sells a missing resource for a price. AddToRootUI opens the panel, stores
 * what is bought and paid, and calls Populate, which fills the texts, the button, the picture and
 * the stock bar. A tap on the buy button passes the purchase to BuyResourceHelper, whose callback
 * closes the panel.
 */
#include "economy/screens/BuyResourcePanel.h"

#include "app/GameManager.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/costs/BuyResource.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/bars/ResourceBars.h"

namespace bramble {

BRAMBLE_COMPONENT(BuyResourcePanel);

void BuyResourcePanel::Describe(ComponentType<BuyResourcePanel>& type) {
    type.Field("dialog", &BuyResourcePanel::dialog);
    type.Field("buyButton", &BuyResourcePanel::buyButton);
    type.Field("text", &BuyResourcePanel::text);
    type.Field("picture", &BuyResourcePanel::picture);
    type.Field("store", &BuyResourcePanel::store);
    type.Handler("BuyClicked", &BuyResourcePanel::BuyClicked);
    type.Handler("CloseClicked", &BuyResourcePanel::CloseClicked);
}

BuyResourcePanel* BuyResourcePanel::AddToRootUI(Cost buying, Cost paying, PurchaseAnalyticContext context,
                                                std::string item) {
    auto* panel = RootUI::Open<BuyResourcePanel>("UI/BuyResourceDialog");
    // Callers must expect null when the dialog cannot be opened.
    if (!panel) return nullptr;
    panel->amountToReceive = buying;
    panel->amountToPay = paying;
    panel->context = context;
    panel->item = std::move(item);
    // Must come after the assignments above, because the texts, the price and the bar are built
    // from them.
    panel->Populate();
    return panel;
}

void BuyResourcePanel::Populate() {
    const ResourceTypes kind = amountToReceive.resource;
    const std::string bought = ResourceTypesUtil::GetLocalizedResourceNameInDifferentContext(kind);
    // One set of values serves the button, the heading and the body, so each text can pick the
    // placeholders it needs. The paying resource is named as Premium whatever amountToPay holds,
    // so the price has to be in Premium.
    const Replacements values{
        {"payingQuantity", amountToPay.GetAmountString()},
        {"payingResource", ResourceTypesUtil::GetLocalizedResourceNameInDifferentContextForAmount(
                               ResourceTypes::Premium, amountToPay.amount)},
        {"buyingQuantity", amountToReceive.GetAmountString()},
        {"buyingResource", bought},
        {"resource", bought},
        {"resourceUpperCase", Lang::ToUpper(ResourceTypesUtil::GetLocalizedResourceName(kind))},
    };
    buyButton->SetCostUnchecked(amountToPay);
    buyButton->SetText(Lang::GetString("BRBuy", values));
    dialog->SetTitleText(Lang::GetString("BRHeading", values));
    UIUtils::SetKey(text, "BRText", values);
    // Every kind except Liquid gets the solid picture.
    UIUtils::SetImage(picture, kind == ResourceTypes::Liquid ? "jpgs/Store/FillLiquid1" : "jpgs/Store/FillSolid1");
    ShowStore(kind);
}

// Only the two stored resources have a bar of their own.
void BuyResourcePanel::ShowStore(ResourceTypes kind) {
    const UserProfile* player = GameManager::profile();
    // Without a profile there are no amounts to show, so the bar is hidden as it is for other
    // resources.
    const bool stored = player && (kind == ResourceTypes::Solid || kind == ResourceTypes::Liquid);
    UIUtils::SetActiveIfExists(store, stored);
    // The layout may lack a bar; the dialog then works without one.
    if (!store || !stored) return;
    store->ResourceType = kind;
    // The bar needs its resource type and the player's amount together with the cap: 300 of 1000,
    // for instance, shows how much room is left for the purchase.
    store->SetValue(player->GetResourceForDisplay(kind), player->GetResourceCap(kind), false);
}

void BuyResourcePanel::BuyClicked() {
    // A second tap while the panel is already closing must not start another purchase.
    if (IsMarkedForDestruction()) return;
    // The displayed price is not passed on, only the amount to receive. The panel stays open until
    // the callback runs, so a purchase that does not call back leaves the dialog in place.
    BuyResourceHelper::TryBuy(*GameManager::profile(), amountToReceive, context, item,
                              Guarded(this, [this] { Close(); }));
}

}  // namespace bramble
