#pragma once

#include "economy/screens/shop/ShopItem.h"

namespace bramble {

struct RequirementResult;

class ShopItemBuilding : public ShopItem {
public:
    static void Describe(ComponentType<ShopItemBuilding>& type);

    void SetBuildingTemplate(const BuildingTemplate& building);
    const BuildingTemplate* GetBuildingTemplate() const { return template_; }
    void Refresh() override;
    void OnClick() override;

protected:
    virtual void OnSetBuildingTemplate() {}
    virtual void PopulateExpiry(const BuildingTemplate& building);

    Ref<LabelWidget> ExpireLabel;

private:
    void ShowCount(UserProfile& player);
    /// False when the reason is none that bars the building, such as a lack of resources.
    bool ShowBanner(const RequirementResult& result);

    Ref<LabelWidget> countLabel, timeLabel;
    Ref<SimpleLabelSymbol> Rooster;
    Ref<ItemPortraitSymbol> Portrait;
    Ref<Node> ExpireContainer;
    const BuildingTemplate* template_ = nullptr;
};

/// A building with its rarity, and how long it lasts and rests.
class ShopItemBuildingExtra : public ShopItemBuilding {
public:
    static void Describe(ComponentType<ShopItemBuildingExtra>& type);

private:
    void OnSetBuildingTemplate() override;
    void PopulateExpiry(const BuildingTemplate& building) override;

    Ref<SpriteWidget> BannerSprite;
    Ref<LabelWidget> RarityLabel;
};

}  // namespace bramble
