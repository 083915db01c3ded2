/*
 * Fills in the audit records for starting and for removing a production order. Neither command
 * changes the queue itself.
 */
#include "village/production/ProductionCommands.h"

#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "village/production/ProductionComponent.h"
#include "world/TileEntity.h"

namespace bramble {

void UnqueueNextProductionItemCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::UnqueueNextProductionItemType;
    auto& record = change.unqueueNextProductionItem.Ensure();
    // The end time is read from the item while the command executes, so production must have been
    // started before that.
    record.productionBuildingId = component.GetParent()->GetId();
    record.endTime = item.GetEndTime().ToUnixMs();
    record.troopType = item.GetId();
}

void RemoveItemFromProductionQueueCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    // The refund is credited locally; the record carries only the troop type and the building.
    profile.AddResource(refund);

    change.type = AuditChangeType::RemoveItemFromProductionQueueType;
    auto& record = change.RemoveItemFromProductionQueue.Ensure();
    record.troopType = troopType;
    record.productionBuildingId = buildingId;
}

}  // namespace bramble
