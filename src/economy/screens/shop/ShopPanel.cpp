/*
 * Shows the shop as one dialog whose content switches between the list of categories and the item
 * row of one category. Opening it stores an optional link, and Start either lets that link steer
 * the panel or shows the categories. Both screens are put up by ShowScreen, which replaces the
 * content and reads activeCategory, so that field has to be right beforehand. Filling and
 * scrolling a row is left to the ShopPanelItems in the current content, which is there only while
 * a category is open.
 */
#include "economy/screens/shop/ShopPanel.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "config/FeatureFlags.h"
#include "config/GameConfig.h"
#include "economy/rewards/ViralsGameService.h"
#include "economy/screens/shop/ShopCategories.h"
#include "economy/screens/shop/ShopPanelItems.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "wars/screens/map/TerritoryMap.h"

namespace bramble {
namespace {

constexpr char kAsset[] = "UI/ShopPanel";
constexpr char kHeader[] = "Shop_header";

// From the war map the shop is only ever opened at one item, so there is no going back to its categories.
bool IsOverTerritoryMap() { return TerritoryMap::Current() != nullptr; }

}  // namespace

BRAMBLE_COMPONENT(ShopPanel);

void ShopPanel::Describe(ComponentType<ShopPanel>& type) {
    type.Field("solidBar", &ShopPanel::solidBar);
    type.Field("liquidBar", &ShopPanel::liquidBar);
    type.Field("premiumBar", &ShopPanel::premiumBar);
    type.Field("onyxBar", &ShopPanel::onyxBar);
    type.Field("goldBar", &ShopPanel::goldBar);
    type.Field("ContentPlaceholder", &ShopPanel::ContentPlaceholder);
    type.Field("emptyViralContentHolder", &ShopPanel::emptyViralContentHolder);
    type.Field("ShopCategoriesViewAsset", &ShopPanel::ShopCategoriesViewAsset);
    type.Field("ShopItemsViewAsset", &ShopPanel::ShopItemsViewAsset);
    type.Field("Dialog", &ShopPanel::Dialog);
    type.Handler("OnFullyShown", &ShopPanel::OnFullyShown);
    type.Handler("OnShopCategoryClicked", &ShopPanel::OnShopCategoryClicked);
    type.Handler("OnViralityButtonClicked", &ShopPanel::OnViralityButtonClicked);
    type.Handler("AddSolidButtonClicked", &ShopPanel::AddSolidButtonClicked);
    type.Handler("AddLiquidButtonClicked", &ShopPanel::AddLiquidButtonClicked);
    type.Handler("AddPremiumButtonClicked", &ShopPanel::AddPremiumButtonClicked);
    type.Handler("AddGasButtonClicked", &ShopPanel::AddGasButtonClicked);
}

ShopPanel* ShopPanel::CreateAndAddToUI(ShopLocationPtr link) {
    // The link is stored after the panel is made, and Start reads it, so it has to be in place by
    // the time Start runs.
    auto* shop = RootUI::Open<ShopPanel>(kAsset);
    if (shop) shop->Target = std::move(link);
    return shop;
}

ShopPanel* ShopPanel::CreateAndQueueToUI(ShopLocationPtr link) {
    auto* shop = RootUI::Queue<ShopPanel>(kAsset);
    if (shop) shop->Target = std::move(link);
    return shop;
}

void ShopPanel::Start() {
    Dialog->OnBack.Add(this, [this] { OnBack(); });
    SetUpCurrencyBars();
    if (Target) {
        Target->Goto(*this);
    } else {
        GotoCategories();
    }
}

void ShopPanel::SetUpCurrencyBars() {
    const GameConfig& config = *GameManager::gameConfig();
    // The two optional bars are switched on or off before the loop, because the loop ties just the
    // active bars to the profile.
    UIUtils::SetActiveIfExists(goldBar, config.FeatureEnabled(FeatureFlags::GoldCurrency));
    UIUtils::SetActiveIfExists(onyxBar, config.FeatureEnabled(FeatureFlags::VisibleOnyx));
    for (const auto& bar : {solidBar, liquidBar, premiumBar, onyxBar, goldBar}) {
        if (UIUtils::GetActiveIfExists(bar)) bar->AutoUpdateForProfile(GameManager::profile(), false);
    }
}

void ShopPanel::OnFullyShown() { GameManager::instance().navigation->SetContext(StateContext::shop); }

// The caller sets or clears activeCategory first, since the back button is shown only inside a
// category. The notice for an empty viral list is hidden at each change of screen, and
// GotoCategory shows it again where it applies.
Node& ShopPanel::ShowScreen(const ViewAsset& screen, const std::string& titleKey) {
    Dialog->SetTitleText(Lang::GetString(titleKey, titleKey));
    Dialog->SetBackButtonShown(activeCategory.has_value());
    UIUtils::SetActiveIfExists(emptyViralContentHolder, false);
    UIUtils::SetActiveIfExists(content, false);
    UIUtils::Destroy(content);
    content = screen.InstantiateUnder(*ContentPlaceholder);
    return *content;
}

void ShopPanel::GotoCategories() {
    activeCategory.reset();
    ShowScreen(*ShopCategoriesViewAsset, kHeader).Get<ShopCategories>()->OnShopCategoryCallbackTarget = node();
}

bool ShopPanel::GotoCategory(const std::string& category) {
    if (activeCategory == category) return true;
    activeCategory = category;
    Dialog->SetBackText(Lang::GetString(kHeader));
    ShopPanelItems& items = *ShowScreen(*ShopItemsViewAsset, category).Get<ShopPanelItems>();
    // This has to come before the row is filled, because each item is given OnClose as it is made.
    items.OnClose = Guarded(this, [this] { Close(); });
    items.PopulateForCategory(category);
    // The count is already final here: viral offers are built within PopulateForCategory, not
    // spread over frames.
    UIUtils::SetActiveIfExists(emptyViralContentHolder,
                               category == ShopCategoryKeys::Viral && items.NumberOfShopItems() == 0);
    return true;
}

ShopPanelItems* ShopPanel::Items() const { return content ? content->Get<ShopPanelItems>() : nullptr; }

void ShopPanel::GotoResourceBuy(ResourceTypes resource) {
    // Read before GotoCategory changes activeCategory. The row glides to the resource if the
    // player was already looking at it, and a freshly opened one starts there without animation.
    const bool wasOpen = activeCategory == ShopCategoryKeys::Premium;
    GotoCategory(ShopCategoryKeys::Premium);
    Items()->ScrollToResource(resource, wasOpen);
}

void ShopPanel::GotoViralityPanel() { GotoCategory(ShopCategoryKeys::Viral); }

// This and the scroll methods below need an open category, because Items() is null while the
// categories show.
void ShopPanel::ScrollToResource(ResourceTypes resource) { Items()->ScrollToResource(resource, false); }

void ShopPanel::ScrollToBuilding(const BuildingTemplate& building) { Items()->ScrollToBuilding(building, false); }

void ShopPanel::ScrollToToken(const RewardTokenTemplate& token) { Items()->ScrollToToken(token, false); }

void ShopPanel::ScrollToViral(const ViralTemplate& viral) { Items()->ScrollToViral(viral, false); }

void ShopPanel::OnViralityButtonClicked() {
    // With exactly one viral available, the list is skipped and the default viral is started
    // directly. Without the service or a default viral, the list opens after all.
    if (GameManager::profile()->FindNumberOfAvailableVirals() == 1) {
        const auto* service = GameServiceManager::GetService<ViralsGameService>();
        if (service && service->GetDefaultViral()) {
            service->DoViralAction(*service->GetDefaultViral());
            return;
        }
    }
    GotoViralityPanel();
}

void ShopPanel::OnBack() { IsOverTerritoryMap() ? Close() : GotoCategories(); }

// From the categories this closes the shop. From an item row it does the same as the dialog's back
// button.
void ShopPanel::AndroidBackClicked() { activeCategory ? OnBack() : Close(); }

void ShopPanel::Close() {
    // A panel already marked for destruction does not announce its closing again. Listeners of
    // onClosed run before the base class closes the panel.
    if (IsMarkedForDestruction()) return;
    onClosed();
    ClosablePanel::Close();
}

}  // namespace bramble
