#pragma once

#include "foundation/DateTime.h"

#include <optional>
#include <string>

namespace bramble {

struct ProductionQueueTO;

// The thing that a building is working on now.
class ProductionItem {
public:
    explicit ProductionItem(std::string pId) : id(std::move(pId)) {}
    virtual ~ProductionItem() = default;

    virtual void LoadFromTransferObject(const ProductionQueueTO& to);
    virtual int CalculateProductionSeconds() const { return 60; }
    int ProductionTimeSeconds() const;

    const std::string& GetId() const { return id; }
    DateTime GetEndTime() const { return endTime; }
    // The item was ready but could not be handed over.
    bool WasProductionBlocked() const { return hadToWait; }
    void SetHadToWait() { hadToWait = true; }

    bool IsFinished() const;
    // Negative once the end has passed.
    int GetSecondsRemaining() const;
    void StartProduction(DateTime startTime);
    void SpeedUpProduction(int seconds);
    DateTime GetStartTimeForNext(DateTime baseTime) const { return hadToWait ? baseTime : endTime; }

    std::string ToString() const;

private:
    std::string id;
    DateTime endTime;
    bool hadToWait = false;
    mutable std::optional<int> productionSeconds;
};

}  // namespace bramble
