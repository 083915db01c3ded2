#pragma once

#include "foundation/Event.h"
#include "foundation/Tracked.h"
#include "proto/state/Village.pb.h"
#include "village/production/ProductionItem.h"
#include "world/WorldTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace bramble {

class TileEntity;

// Raised with the item that was just produced, or null for any other change.
using ProductionEvent = Event<const ProductionItem*>;

// The queue of a building that makes things one after another. End times are absolute server times, so production goes
// on while the game is closed and is caught up afterwards. It only advances in the home village.
class ProductionComponent : public Tracked {
public:
    explicit ProductionComponent(int queueLength);
    virtual ~ProductionComponent();

    void SetParent(TileEntity* entity) { parent = entity; }
    TileEntity* GetParent() const { return parent; }
    void Destroy() { prodQueue.clear(); }

    virtual ProductionQueueTO SaveAsTransferObject() const;
    virtual void LoadFromTransferObject(const ProductionQueueTO& to);

    virtual void Update(float deltaTime);
    // A normal tick hands over one item; unqueueAll hands over everything that is ready.
    void DoUpdate(bool unqueueAll);

    static ProductionItemTO CreateItemFromId(const std::string& type);
    // An order that does not fit, or that the building refuses, is dropped silently.
    void QueueProductionFromId(const std::string& id);
    void QueueProduction(const ProductionItemTO& item);
    bool CanQueue(const std::string& idToQueue) const;
    virtual int QueueSizeOfItem(const std::string& idToQueue) const;
    int TotalQueuedUnitSize() const;
    int MaxQueueCapacity() const { return maxLength; }

    bool IsProducing() const { return currentProduction != nullptr; }
    ProductionItem* GetCurrentProduction() const { return currentProduction.get(); }
    // What waits behind the current item.
    const std::vector<ProductionItemTO>& GetQueue() const { return prodQueue; }
    virtual bool CanFinishCurrentItem() const { return false; }
    virtual int GetLevel() const { return 0; }

    int GetSecondsRemaining() const { return GetCurrentProductionSecondsRemaining(); }
    virtual int GetCurrentProductionSecondsRemaining() const;
    virtual int GetSecondsRemainingForQueuedItems() const { return 0; }
    virtual int GetTotalQueueTimeSeconds() const;
    virtual int GetTotalSkippabeQueueTimeSeconds() const { return GetTotalQueueTimeSeconds(); }
    std::string GetTimeRemainingString() const;

    int GetCostToSkip() const;
    // Pays premium for the given seconds; below 1 means all that can be skipped.
    void PayToSkip(int timeToSkip);
    // Moves the queue on without paying: the shared queue has recorded one payment for several halls.
    void Skip(int timeToSkip);

    virtual std::string GetLangTextForQueuedItem(const std::string& item) const;
    std::string StatusText() const;
    void LogQueue() const;

    // Set by the entity when it joins a map.
    TileWorldMode worldMode = TileWorldMode::Visiting;
    ProductionEvent OnProductionChanged;

protected:
    virtual std::unique_ptr<ProductionItem> CreateProductionItem(const std::string& id) const;
    // False holds the item until a later tick.
    virtual bool HandleProductionCompletion(ProductionItem& item);
    // Where an order is paid for and recorded. False refuses it.
    virtual bool HandleItemQueued(const ProductionItemTO& item);

    void NotifyOfProductionChanges(const ProductionItem* itemJustProducted);
    std::string DescribeQueue() const;

    std::vector<ProductionItemTO> prodQueue;
    // Shared so that a listener which takes the item back cannot free it under the tick.
    std::shared_ptr<ProductionItem> currentProduction;
    TileEntity* parent = nullptr;

private:
    void InsertItemIntoProdQueue(const ProductionItemTO& item, bool immediateUnqueue);
    std::shared_ptr<ProductionItem> UnqueueNext(DateTime lastEndTime);
    bool TryHandOverCurrentItem();
    void ShowActivity();
    void MoveQueueBack(int currentSeconds, int queuedSeconds);
    std::string GetSkipTrackingId() const;

    int maxLength;
    DateTime lastTickTime;
};

}  // namespace bramble
