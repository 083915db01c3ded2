/*
 * Pays to end a bonus camp's cool-down and records it. The command finds the camp component on its
 * building and hands the cost back to it; the component resets the timer and charges the player.
 */
#include "army/troops/SkipCampCooldownCommand.h"

#include "army/troops/TroopCampComponent.h"
#include "config/EntityTemplate.h"
#include "economy/EconomyEvent.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "world/TileEntity.h"

namespace bramble {

void SkipCampCooldownCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    if (auto* camp = entity.FindComponentType<TroopCampComponent>()) camp->DoSkipCooldown(cost);

    change.type = AuditChangeType::SkipCampCooldownType;
    auto& record = change.skipCampCooldown.Ensure();
    record.buildingId = entity.GetId();
    // The cost was fixed at construction, so payment, record and event share one amount.
    record.costToSkip = cost.ToResourceTransferObject();

    EconomyEvent("PayToSkipBuildingRecharge")
        .Category("PayToSkipProductionQueue")
        .CapitalisedPrice(cost)
        .Item(entity.Template()->id)
        .Track();
}

}  // namespace bramble
