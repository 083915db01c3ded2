#pragma once

#include <optional>
#include <string>

#include "economy/shop/ShopLocation.h"
#include "foundation/Event.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

class ShopPanelItems;

/// The shop: the list of categories, or the items of one.
class ShopPanel : public ClosablePanel, public IShopNavigator {
public:
    static void Describe(ComponentType<ShopPanel>& type);
    /// Without a link the shop opens at its categories.
    static ShopPanel* CreateAndAddToUI(ShopLocationPtr link = {});
    static ShopPanel* CreateAndQueueToUI(ShopLocationPtr link = {});

    void GotoCategories() override;
    /// The category that is open already keeps its list as it is.
    bool GotoCategory(const std::string& category) override;
    void GotoResourceBuy(ResourceTypes resource);
    void GotoViralityPanel();
    void ScrollToResource(ResourceTypes resource) override;
    void ScrollToBuilding(const BuildingTemplate& building) override;
    void ScrollToToken(const RewardTokenTemplate& token) override;
    void ScrollToViral(const ViralTemplate& viral) override;
    /// Null while the categories show.
    ShopPanelItems* Items() const;

    void Close() override;
    void AndroidBackClicked() override;

    Event<> onClosed;
    /// Absent while the categories show. The empty key is a category like any other.
    std::optional<std::string> activeCategory;

protected:
    void Start() override;

private:
    void SetUpCurrencyBars();
    Node& ShowScreen(const ViewAsset& screen, const std::string& titleKey);
    void OnBack();
    void OnFullyShown();
    void OnShopCategoryClicked(const std::string& category) { GotoCategory(category); }
    void OnViralityButtonClicked();
    void AddSolidButtonClicked() { GotoResourceBuy(ResourceTypes::Solid); }
    void AddLiquidButtonClicked() { GotoResourceBuy(ResourceTypes::Liquid); }
    void AddPremiumButtonClicked() { GotoResourceBuy(ResourceTypes::Premium); }
    void AddGasButtonClicked() { GotoResourceBuy(ResourceTypes::Gas); }

    Ref<CurrencyBarSymbol> solidBar, liquidBar, premiumBar, onyxBar, goldBar;
    Ref<Node> ContentPlaceholder, emptyViralContentHolder;
    const ViewAsset* ShopCategoriesViewAsset = nullptr;
    const ViewAsset* ShopItemsViewAsset = nullptr;
    Ref<DialogPaneSymbol> Dialog;
    Ref<Node> content;
    ShopLocationPtr Target;
};

}  // namespace bramble
