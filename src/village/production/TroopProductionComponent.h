#pragma once

#include "village/production/ProductionComponent.h"

#include <deque>

namespace bramble {

class GameConfig;
class TroopTemplate;

class TroopProductionItem : public ProductionItem {
public:
    using ProductionItem::ProductionItem;
    int CalculateProductionSeconds() const override;
};

// The queue of a training hall. A troop is paid for when it is ordered, and held in the hall while the army is full.
class TroopProductionComponent : public ProductionComponent {
public:
    TroopProductionComponent(int maxTroopLevel, int queueLength);

    void Update(float deltaTime) override;
    int QueueSizeOfItem(const std::string& idToQueue) const override;
    std::string GetLangTextForQueuedItem(const std::string& item) const override;
    int GetSecondsRemainingForQueuedItems() const override;
    bool CanFinishCurrentItem() const override;
    // As much of the queue as the army has room for.
    int GetTotalSkippabeQueueTimeSeconds() const override;

    bool CanCompleteItem(const ProductionItem& item) const;
    // Templates at the player's research level.
    const TroopTemplate* GetTroopTemplateForType(const std::string& troopType) const;
    const TroopTemplate* GetTroopTemplateForItem(const ProductionItem& item) const;
    const TroopTemplate* GetTemplateForCurrentProduction() const;
    int GetSpaceForTroopType(const std::string& troopType) const;
    int GetTotalSpaceQueued() const;
    int GetQueueQuantity() const;

    // Takes one unit back, a waiting one before the one in training, and refunds today's price.
    void RemoveItemFromQueue(const std::string& troopType);

    // Finished troops walk out of the hall one by one.
    void SpawnVisualTroopFromQueue();
    // For troops that left the army before they got out of the door. Returns how many were found.
    int RemoveQueuedVisualTroop(const std::string& type, int count);

protected:
    std::unique_ptr<ProductionItem> CreateProductionItem(const std::string& id) const override;
    bool HandleProductionCompletion(ProductionItem& item) override;
    bool HandleItemQueued(const ProductionItemTO& item) override;

private:
    void UpdateWalkOut(float deltaTime);
    void AddTrainedTroop(const std::string& troopType);
    bool TakeOneOut(const std::string& troopType);

    std::shared_ptr<const GameConfig> gameConfig;
    std::deque<std::string> visualQueue;
    float timeSinceSpawn = 0.0f;
};

}  // namespace bramble
