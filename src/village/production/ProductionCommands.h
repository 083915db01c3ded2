#pragma once

#include "economy/Cost.h"
#include "net/AuditChangeCommand.h"

#include <string>

namespace bramble {

class ProductionComponent;
class ProductionItem;

// Tells the server that an item has been started, and when it will end.
class UnqueueNextProductionItemCommand : public AuditChangeCommand {
public:
    UnqueueNextProductionItemCommand(const ProductionComponent& component, const ProductionItem& item)
        : component(component), item(item) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    const ProductionComponent& component;
    const ProductionItem& item;
};

// Pays the refund for an order that the hall has already dropped.
class RemoveItemFromProductionQueueCommand : public AuditChangeCommand {
public:
    RemoveItemFromProductionQueueCommand(int buildingId, std::string troopType, UserProfile& profile, Cost refund)
        : buildingId(buildingId), troopType(std::move(troopType)), profile(profile), refund(refund) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    int buildingId;
    std::string troopType;
    UserProfile& profile;
    Cost refund;
};

}  // namespace bramble
