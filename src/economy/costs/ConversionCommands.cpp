/*
 * Carries out the start, claim and skip of a conversion. Each command fills in its audit record,
 * sends an analytics event and calls the matching Do method, which changes the end time and the
 * resources. The record names the building by its parent's id, so the component must be attached
 * to a parent.
 */
#include "economy/costs/ConversionCommands.h"

#include "config/EntityTemplate.h"
#include "economy/EconomyEvent.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/costs/ConversionBuildingComponent.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

void TrackPurchase(const char* eventName, const char* category, Cost price, Cost output) {
    EconomyEvent(eventName)
        .CapitalisedPrice(price)
        .Category(category)
        .Quantity(output.amount)
        .Item(ResourceTypesUtil::GetName(output.resource))
        .Track();
}

}  // namespace

void StartConversionCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::StartConversionType;
    change.StartConversion.Ensure().buildingId = building.parent->GetId();
    building.DoStartConversion();
    // Both amounts come from the same template, so the claim amount exists whenever the input
    // does.
    if (const auto input = building.GetCostToStartConverting()) {
        TrackPurchase("ConvertStarted", "Convert", *input, *building.GetClaimAmount());
    }
}

void ClaimConversionCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    // The event is tracked before DoClaimConversion runs, so the output is not yet in the
    // balances.
    if (const auto output = building.GetClaimAmount()) {
        EconomyEvent("ResourceCollect")
            .With("currency", ResourceTypesUtil::GetName(output->resource))
            .With("amount", output->amount)
            .Balances(profile)
            .With("currency_given_category", building.parent->Template()->id)
            .Track();
    }
    change.type = AuditChangeType::ClaimConversionType;
    change.ClaimConversion.Ensure().buildingId = building.parent->GetId();
    building.DoClaimConversion();
}

void SkipConversionCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    const auto output = building.GetClaimAmount();
    if (!output) return;
    // Worked out once, while the old end time still stands, so that the event, the record and the
    // charge agree.
    const Cost price = building.GetCostToSkip();
    TrackPurchase("PayToSkipProductionQueue", "PayToSkipProductionQueue", price, *output);

    change.type = AuditChangeType::SkipConversionType;
    auto& record = change.SkipConversion.Ensure();
    record.buildingId = building.parent->GetId();
    record.costToSkip = price.ToResourceTransferObject();
    building.DoSkipConversion(price);
}

}  // namespace bramble
