#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/ResourceTypes.h"
#include "platform/scene/Component.h"
#include "ui/UiFwd.h"

namespace bramble {

class ShopItem;
struct RewardTokenTemplate;
struct ViralTemplate;

/// The row of items of one category.
class ShopPanelItems : public Component {
public:
    /// An offer to fill a part of what the storages lack.
    struct CurrencyPurchase {
        ResourceTypes Resource;
        float Percent;
        int Tier;
    };

    static void Describe(ComponentType<ShopPanelItems>& type);
    static bool IsHomelandToken(const RewardTokenTemplate& token);

    void PopulateForCategory(std::string category);
    /// Makes the items anew.
    void FullRefresh();
    void Refresh();
    int NumberOfShopItems() const { return static_cast<int>(shopItems.size()); }

    // While the row is still being built, these wait for it.
    void ScrollToBuilding(const BuildingTemplate& building, bool animated);
    void ScrollToResource(ResourceTypes resource, bool animated);
    void ScrollToToken(const RewardTokenTemplate& token, bool animated);
    void ScrollToViral(const ViralTemplate& viral, bool animated);
    /// Never so far that fewer than four items show.
    void ScrollToItemIndex(int index, bool animated);

    std::vector<Ref<ShopItem>> shopItems;
    /// Closes the whole shop.
    std::function<void()> OnClose;
    bool IsShopBuilding = false;

protected:
    void Start() override;
    void LateStep() override;

private:
    using Buildings = std::vector<const BuildingTemplate*>;

    template <class Item>
    Item& AddItem(const ViewAsset* asset);
    /// -1 when there is none.
    template <class Item, class Test>
    int IndexOf(Test matches) const;

    void PopulateBuildings(bool instant);
    Routine BuildItems(Buildings buildings, bool instant);
    void PopulateRewardTokens();
    void PopulateShields();
    void PopulateResourceFills();
    void PopulateVirals();
    void SettleRow();
    void FinishBuilding();
    void WhenBuilt(std::function<void()> request);
    void SpringTo(int index, bool animated);

    Ref<GridLayout> grid;
    Ref<UIDraggablePanel> DraggablePanel;
    const ViewAsset* ShopItemTokenViewAsset = nullptr;
    const ViewAsset* ShopItemHomelandTokenViewAsset = nullptr;
    const ViewAsset* ShopItemBuildingViewAsset = nullptr;
    const ViewAsset* ShopItemBuildingExtraViewAsset = nullptr;
    const ViewAsset* ShopItemResourceViewAsset = nullptr;
    const ViewAsset* ShopItemShieldViewAsset = nullptr;
    const ViewAsset* ShopItemViralViewAsset = nullptr;

    std::string Category;
    int refreshCountDown = 0;
    RoutineHandle stagedBuild;
    std::vector<std::function<void()>> OnFinishBuildingShop;
};

}  // namespace bramble
