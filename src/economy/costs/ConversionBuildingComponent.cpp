/*
 * Runs a building's resource conversion from a single stored end time. The public actions wrap
 * themselves in commands, and the commands call back into the Do methods, which move resources on
 * the current profile, change the end time and refresh the parent. Whether a conversion is absent,
 * running or ready is worked out from the end time and the server clock at each query. Amounts and
 * duration come from the template.
 */
#include "economy/costs/ConversionBuildingComponent.h"

#include "app/GameManager.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/costs/ConversionCommands.h"
#include "economy/costs/PriceAlgorithms.h"
#include "foundation/Rounding.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "proto/content/Shop.pb.h"
#include "proto/state/Village.pb.h"
#include "world/TileEntity.h"

namespace bramble {

void ConversionBuildingComponent::PopulateFromTransferObject(const BuildingTO& to) {
    // Zero stands for no conversion and leaves the end time as it is.
    if (to.conversionFinishTime != 0) conversionEndTime = DateTime::FromUnixMs(to.conversionFinishTime);
}

void ConversionBuildingComponent::PopulateToTransferObject(BuildingTO& to) {
    if (conversionEndTime) to.conversionFinishTime = conversionEndTime->ToUnixMs();
}

ConversionState ConversionBuildingComponent::GetConversionState() const {
    // The greatest date counts as no conversion too. The comparison below is strict, so an end
    // equal to the present is still in progress.
    if (!conversionEndTime || *conversionEndTime == DateTime::MaxValue()) return ConversionState::notConverting;
    return *conversionEndTime < ServerTime::Now() ? ConversionState::readyToCollect
                                                  : ConversionState::conversionInProgress;
}

int ConversionBuildingComponent::GetSecondsRemaining() const {
    return conversionEndTime ? FloorToInt((*conversionEndTime - ServerTime::Now()).TotalSeconds()) : 0;
}

Cost ConversionBuildingComponent::GetCostToSkip() const {
    // Once the end has passed the seconds are negative, and the time price is then 1 before the
    // multiplier.
    return ConversionBuildingAlgorithm::GetCostForTimeToSkip(GetSecondsRemaining());
}

std::optional<Cost> ConversionBuildingComponent::GetCostToStartConverting() const {
    if (!conversionTemplate) return std::nullopt;
    return Cost(conversionTemplate->inputResourceAmount,
                ResourceTypesUtil::ResourceFromString(conversionTemplate->inputResource));
}

std::optional<Cost> ConversionBuildingComponent::GetClaimAmount() const {
    if (!conversionTemplate) return std::nullopt;
    return Cost(conversionTemplate->outputResourceAmount,
                ResourceTypesUtil::ResourceFromString(conversionTemplate->outputResource));
}

TimeSpan ConversionBuildingComponent::GetTimeToConvert() const {
    return TimeSpan::FromSeconds(conversionTemplate ? conversionTemplate->conversionDurationSeconds : 0);
}

void ConversionBuildingComponent::StartConversion() { StartConversionCommand(*this).execute(); }

void ConversionBuildingComponent::ClaimConversion() {
    ClaimConversionCommand(*this, *GameManager::profile()).execute();
}

void ConversionBuildingComponent::SkipConversion() { SkipConversionCommand(*this).execute(); }

void ConversionBuildingComponent::DoStartConversion() {
    // Without a template nothing is spent and no end time is set, but the parent is still
    // refreshed.
    if (const auto input = GetCostToStartConverting()) {
        GameManager::profile()->SpendResource(*input);
        conversionEndTime = ServerTime::Now() + GetTimeToConvert();
    }
    UpdateParentState();
}

void ConversionBuildingComponent::DoClaimConversion() {
    // Cleared before UpdateParentState, which would otherwise derive the state from the old end
    // time.
    conversionEndTime.reset();
    if (const auto output = GetClaimAmount()) GameManager::profile()->AddResource(*output);
    UpdateParentState();
}

// The price is handed in because it depends on the time left, which this method ends; worked out
// afterwards it would be the least price.
void ConversionBuildingComponent::DoSkipConversion(Cost cost) {
    conversionEndTime = ServerTime::Now();
    GameManager::profile()->SpendResource(cost);
    UpdateParentState();
}

void ConversionBuildingComponent::UpdateParentState() {
    // A parent under construction keeps that state, but listeners are told all the same.
    if (parent && parent->State() != TileEntityState_Underconstruction) {
        const bool converting = GetConversionState() == ConversionState::conversionInProgress;
        parent->SetState(converting ? TileEntityState_Active : TileEntityState_Idle);
    }
    OnStateChanged.Raise();
}

}  // namespace bramble
