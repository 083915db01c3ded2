#pragma once

#include "village/production/ProductionComponent.h"

namespace bramble {

class EntityVariationTemplateWrapper;
class TroopTemplate;

class TroopUpgradeItem : public ProductionItem {
public:
    using ProductionItem::ProductionItem;
    int CalculateProductionSeconds() const override;
};

// The smith's queue. An id is a troop type (research of its next level) or a variation type.
class TroopUpgradeComponent : public ProductionComponent {
public:
    TroopUpgradeComponent(int pUpgradeLevel, int queueLength)
        : ProductionComponent(queueLength), upgradeLevel(pUpgradeLevel) {}

    // Null for no building, and for one that does no research.
    static TroopUpgradeComponent* Of(const TileEntity* building);

    int GetLevel() const override { return upgradeLevel; }
    bool CanFinishCurrentItem() const override { return IsProducing(); }

    // The next level of that variation for the player, else its first.
    static const EntityVariationTemplateWrapper* FindVariationToResearch(const std::string& variationType);

    // Empty and null when idle.
    std::string GetIdForCurrentProduction() const;
    const TroopTemplate* GetTemplateForCurrentProduction() const;
    // A first level that costs neither money nor time needs no confirmation.
    bool CanAutoUnlockTroopVariation(const TroopTemplate* troopTemplate,
                                     const EntityVariationTemplateWrapper& variantTemplate) const;

protected:
    std::unique_ptr<ProductionItem> CreateProductionItem(const std::string& id) const override;
    bool HandleProductionCompletion(ProductionItem& item) override;
    bool HandleItemQueued(const ProductionItemTO& item) override;

private:
    bool StartLevelResearch(const std::string& troopType);
    bool StartVariationResearch(const std::string& variationType);
    void FinishLevelResearch(const std::string& troopType);
    void FinishVariationResearch(const std::string& variationType);
    void FireStateChange();

    int upgradeLevel;
};

}  // namespace bramble
