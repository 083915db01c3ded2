#include <fmt/format.h>

#include <algorithm>

#include "campaign/NodeProgression.h"
#include "economy/costs/PriceAlgorithms.h"
#include "foundation/Containers.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "proto/content/Shop.pb.h"
#include "proto/state/Offers.pb.h"
#include "services/notifications/Notifications.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

bool IsKeptInStorages(ResourceTypes resource) {
    return resource != UserProfile::premiumResource && resource != ResourceTypes::Gold &&
           resource != ResourceTypes::Gas;
}

}  // namespace

int* UserProfile::HeldAmount(ResourceTypes resource) {
    if (resource == premiumResource) return &premiumResourceQuantity;
    if (resource == ResourceTypes::Gold) return &goldResourceQuantity;
    if (resource == ResourceTypes::Gas) return &gasResourceQuantity;
    return nullptr;
}

void UserProfile::AnnounceResource(ResourceTypes resource) {
    if (TileMap* map = MapIfAny()) map->ChangedResource(resource);
}

int UserProfile::GetResource(ResourceTypes resource) const {
    if (resource == premiumResource) return premiumResourceQuantity;
    if (resource == ResourceTypes::Gold) return goldResourceQuantity;
    if (resource == ResourceTypes::Gas) return gasResourceQuantity;
    return Map().GetAmountAvailableToSpend(resource);
}

int UserProfile::GetResourceForDisplay(ResourceTypes resource) const {
    return IsKeptInStorages(resource) ? Map().GetAmountAvailableToDisplay(resource) : GetResource(resource);
}

int UserProfile::GetResourceCap(ResourceTypes resource) const {
    return IsKeptInStorages(resource) ? Map().GetTotalResourceStorageCap(resource) : 0;
}

int UserProfile::GetAmountOfResourceRequiredToFillStorage(ResourceTypes resource) const {
    return GetResourceCap(resource) - GetResource(resource);
}

bool UserProfile::CanAfford(const Cost& cost) const { return GetResource(cost.resource) >= cost.amount; }

void UserProfile::SpendResource(const Cost& cost) { SpendResource(cost.resource, cost.amount); }

void UserProfile::SpendResource(ResourceTypes resource, int amount, bool forceSpend) {
    if (int* held = HeldAmount(resource)) {
        *held -= amount;
        AnnounceResource(resource);
    } else {
        Map().SpendResourceFromStorages(resource, amount, forceSpend);
    }
}

void UserProfile::SpendPremiumResourceAmount(int amount) { SpendResource(premiumResource, amount); }

void UserProfile::AddResource(ResourceTypes resource, int amount, bool forceSpend) {
    if (resource == premiumResource) {
        premiumResourceQuantity = std::max(premiumResourceQuantity + amount, 0);
        AnnounceResource(resource);
    } else if (IsKeptInStorages(resource) && amount < 0) {
        SpendResource(resource, -amount, forceSpend);
    } else {
        AddResource(Cost(amount, resource));
    }
}

void UserProfile::AddResource(const Cost& cost) {
    if (int* held = HeldAmount(cost.resource)) {
        *held += cost.amount;
        AnnounceResource(cost.resource);
    } else {
        Map().DistributeResourceAmongStorages(cost.resource, cost.amount);
    }
}

void UserProfile::TakeResourceFromBuilding(ResourceTypes resource, int buildingId, int quantity) {
    Map().TakeResourceFromBuilding(resource, buildingId, quantity);
}

std::string UserProfile::ResourcesDebugString() const {
    return fmt::format("{} / {} liquid and  {} / {} solid", GetResource(ResourceTypes::Liquid),
                       GetResourceCap(ResourceTypes::Liquid), GetResource(ResourceTypes::Solid),
                       GetResourceCap(ResourceTypes::Solid));
}

void UserProfile::PayToRefillTrap(TileEntity& entity) {
    if (const auto cost = entity.GetCostToRefillTrap()) SpendResource(*cost);
}

void UserProfile::PayToBoostBuilding(TileEntity& entity) {
    ++totalBoosts;
    if (const auto cost = entity.GetCostToBoostBuilding()) SpendResource(*cost);
}

int UserProfile::BuyResource(ResourceTypes resourceType, int amountToBuy) {
    const int price = BuyResourceAlgorithm::GetCostToBuyResource(resourceType, amountToBuy);
    AddResource(resourceType, amountToBuy);
    SpendPremiumResourceAmount(price);
    return price;
}

void UserProfile::ApplyAddedResourcesFromBattleNodeProgress(const NodeProgress& progress) {
    AddResource(ResourceTypes::Liquid, progress.liquidStolen);
    AddResource(ResourceTypes::Solid, progress.solidStolen);
}

TimeSpan UserProfile::GetShieldRemaining() const { return shieldTime - ServerTime::Now(); }

void UserProfile::SetShield(int minutes) { shieldTime = ServerTime::Now().AddMinutes(minutes); }

// New players have a shield that never ends in practice, and a countdown for it would look silly.
bool UserProfile::ShouldShowShieldInfo() const { return GetShieldRemaining() < TimeSpan::FromDays(100); }

void UserProfile::BuyShield(const ShieldTemplate& shield, const Cost& cost) {
    SpendResource(cost);
    SetShield(shield.shieldMinutes);

    const auto isThisShield = [&](const ShieldPurchaseTO& purchase) { return purchase.shieldId == shield.id; };
    if (!FindIf(shieldPurchases, isThisShield)) shieldPurchases.emplace_back().shieldId = shield.id;
    for (ShieldPurchaseTO& purchase : shieldPurchases) {
        if (isThisShield(purchase)) purchase.purchaseTime = ServerTime::NowMs();
    }
}

TimeSpan UserProfile::GetTimeUntilCanBuyShield(const ShieldTemplate& shield) const {
    const auto* purchase = FindIf(shieldPurchases, [&](const auto& each) { return each.shieldId == shield.id; });
    if (!purchase) return TimeSpan::Zero();
    return DateTime::FromUnixMs(purchase->purchaseTime).AddMinutes(shield.cooldownMinutes) - ServerTime::Now();
}

void UserProfile::RemoveShield() {
    shieldTime = DateTime::UnixEpoch();
    Notifications::Invalidate();
}

}  // namespace bramble
