/*
 * Reads what the mine holds, restarts its clock, shares the amount among the storages, then tracks
 * the result and fills in the audit record. The collected and the distributed amount are kept
 * apart, since the storages may take less than the mine gave.
 */
#include "village/resources/ResourceCollectCommand.h"

#include "app/GameManager.h"
#include "economy/EconomyEvent.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/ServerTime.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "village/resources/GatherResourceComponent.h"
#include "world/TileMap.h"

namespace bramble {

void ResourceCollectCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    const DateTime before = mine.lastGatherTime;
    // One reading of the clock serves both the amount and the new start, so no time between them
    // is lost or counted twice.
    const DateTime now = ServerTime::Now();
    amountCollected = mine.GetResourceAmountForTime(now);
    mine.lastGatherTime = now;
    const int distributed =
        mine.parentEntity->parentTileMap->DistributeResourceAmongStorages(mine.type, amountCollected);

    EconomyEvent("ResourceCollect")
        .With("currency", ResourceTypesUtil::GetLowerCaseName(mine.type))
        .With("amount", static_cast<double>(distributed))
        .With("currency_given_category", "ResourceCollect")
        .Balances(*GameManager::profile())
        .Track();

    change.type = AuditChangeType::ResourceCollect;
    auto& record = change.resourceCollect.Ensure();
    record.mineBuildingId = mine.parentEntity->GetId();
    record.resourceCollected = Cost(amountCollected, mine.type).ToResourceTransferObject();
    record.resourceDistributed = Cost(distributed, mine.type).ToResourceTransferObject();
    // The old moment was saved before it was overwritten; the two times mark the span that was
    // collected.
    record.lastGatherTimeBefore = before.ToUnixMs();
    record.lastGatherTimeAfter = now.ToUnixMs();
}

}  // namespace bramble
