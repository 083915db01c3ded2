/*
 * Moves a building, unless a committed edit has already placed it, and in both cases records its
 * id and target tile in the change for the server.
 */
#include "village/placement/MoveBuildingCommand.h"

#include "proto/messages/BaseAuditChange.pb.h"
#include "world/TileEntity.h"

namespace bramble {

void MoveBuildingCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    if (!skipSetPos) entity.SetTilePosition(targetPosition);

    change.type = AuditChangeType::MoveBuildingsAuditChangeType;
    auto& record = change.moveBuilding.Ensure();
    record.buildingId = entity.GetId();
    record.targetX = targetPosition.x;
    record.targetY = targetPosition.y;
}

}  // namespace bramble
