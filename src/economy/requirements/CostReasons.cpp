/*
 * Builds the refusals for prices the player can't pay, from a plain shortfall to offers that sell
 * the missing resource for premium. ShortfallReason works out what is held and missing, and
 * ResourceOfferReason adds three indexed offers on top. For each index a subclass chooses the
 * quantity, GetCostForIndex turns it into an amount of the resource, and GetButtonCost prices that
 * amount in premium. These calls are virtual, so a change in one subclass reaches its labels and
 * its purchase alike. Amounts held and storage caps are read from the profile at each call, not
 * stored.
 */
#include "economy/requirements/CostReasons.h"

#include "config/GameConfig.h"
#include "economy/EconomyPresenter.h"
#include "economy/requirements/RequirementsHelper.h"
#include "foundation/Presenter.h"
#include "foundation/Rounding.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "village/resources/StorageResourceComponent.h"
#include "world/TileEntity.h"

#include <algorithm>
#include <array>

namespace bramble {
namespace {

using Quantities = std::array<int, RequirementFailedReason::kButtonCount>;

// Indexed by button, so each table holds one entry per button, in rising order.
constexpr Quantities kPriceMultiples = {1, 5, 10};
constexpr Quantities kTroopBatches = {1, 10, 50};

// The checked access throws std::out_of_range for a bad index; a negative one becomes a huge
// size_t and is caught as well.
int At(const Quantities& quantities, int index) { return quantities.at(static_cast<std::size_t>(index)); }

// Sets the flag for every shortfall, so that the subclasses need not repeat it in their traits.
ReasonTraits CostRelated(ReasonTraits traits) {
    traits.costRelated = true;
    return traits;
}

}  // namespace

ShortfallReason::ShortfallReason(ReasonTraits traits, Cost cost, UserProfile& profile)
    : RequirementFailedReason(CostRelated(traits)), cost(cost), profile(profile) {}

Cost ShortfallReason::GetHeld() const { return {profile->GetResource(cost.resource), cost.resource}; }

// A price of 500 with 320 held gives 180. The result is not clamped, so it drops to zero or below
// once the player holds enough.
Cost ShortfallReason::GetMissing() const { return {cost.amount - GetHeld().amount, cost.resource}; }

Replacements ShortfallReason::GetReplacements() const {
    return {{"resource", cost.GetLocalResourceName()},
            {"cost", cost.GetLocalString()},
            {"needed", GetMissing().GetLocalString()},
            {"have", GetHeld().GetLocalString()}};
}

CantAffordCostButCanHarvestReason::CantAffordCostButCanHarvestReason(Cost cost, UserProfile& profile)
    : ShortfallReason({.prefix = "MustHarvest", .breaks = true, .overwritesButtonText = false}, cost, profile) {}

void CantAffordCostButCanHarvestReason::DoAction(int) {
    RequirementsHelper::HighlightHarvestBuilding(cost.resource, *profile);
}

CantAffordGasCostReason::CantAffordGasCostReason(Cost cost, UserProfile& profile)
    : ShortfallReason({.prefix = "CantAffordGas", .messageOnly = true}, cost, profile) {}

CantAffordPurchaseableGasCostReason::CantAffordPurchaseableGasCostReason(Cost cost, UserProfile& profile)
    : ShortfallReason({.prefix = "CantAffordOnyx", .breaks = true, .overwritesButtonText = false}, cost, profile) {}

void CantAffordPurchaseableGasCostReason::DoAction(int) {
    Presenter<EconomyPresenter>().OpenShop(ShopLocation::CreateForResource(ResourceTypes::Gas));
}

CantAffordGoldCostReason::CantAffordGoldCostReason(Cost cost, UserProfile& profile)
    : ShortfallReason({.prefix = "CantAffordGold", .viewAsset = ReasonTraits::kWithCost}, cost, profile) {}

CantAffordPremiumCostReason::CantAffordPremiumCostReason(Cost cost, UserProfile& profile)
    : ShortfallReason(
          {.prefix = "CantAffordPremium", .breaks = true, .overwritesButtonText = false, .messageOnly = true}, cost,
          profile) {}

ResourceOfferReason::ResourceOfferReason(const ReasonTraits& traits, Cost cost, UserProfile& profile,
                                         PurchaseAnalyticContext context, std::string item)
    : ShortfallReason(traits, cost, profile), context(context), item(std::move(item)) {}

bool ResourceOfferReason::IsForSale() const {
    return cost.resource == ResourceTypes::Solid || cost.resource == ResourceTypes::Liquid;
}

// Uses the storage cap, not the amount held, and rounds down: a cap of 5000 and a price of 1200
// give 4. A price of zero returns 0, which avoids dividing by it.
int ResourceOfferReason::GetMaxBuildable() const {
    return cost.amount == 0 ? 0 : profile->GetResourceCap(cost.resource) / cost.amount;
}

Cost ResourceOfferReason::GetCostForIndex(int index) const {
    // Multiplied as double because an int product could overflow: 50,000,000 times 50 is beyond
    // its range.
    return {TruncateToInt(static_cast<double>(cost.amount) * GetQuantityForIndex(index)), cost.resource};
}

Cost ResourceOfferReason::GetButtonCost(int index) const {
    // Goes through the virtual GetCostForIndex, so any deduction made there is also in the price.
    // A resource that is not for sale is never priced by the helper and shows 0.
    const int price = IsForSale() ? RequirementsHelper::GetCostToBuyExactResource(GetCostForIndex(index)) : 0;
    return {price, ResourceTypes::Premium};
}

Replacements ResourceOfferReason::GetReplacements() const {
    Replacements values = ShortfallReason::GetReplacements();
    // Adds numbered keys such as "quantity1", "cost1" and "premium1" for all three offers,
    // including those whose button is not shown.
    for (int index = 0; index < kButtonCount; ++index) {
        const std::string digit = std::to_string(index);
        values.emplace_back("quantity" + digit, StringUtils::AddCommasToNumber(GetQuantityForIndex(index)));
        values.emplace_back("cost" + digit, GetCostForIndex(index).GetLocalString());
        values.emplace_back("premium" + digit, GetButtonCost(index).GetLocalString());
    }
    return values;
}

CantAffordCostReason::CantAffordCostReason(Cost cost, UserProfile& profile, bool includeExtras,
                                           PurchaseAnalyticContext context, std::string item)
    : ResourceOfferReason({.prefix = "CantAfford", .viewAsset = "UI/CantAffordPanel", .overwritesButtonText = false},
                          cost, profile, context, std::move(item)),
      includeExtras(includeExtras) {}

Replacements CantAffordCostReason::GetReplacements() const {
    Replacements values = ResourceOfferReason::GetReplacements();
    // Splits an amount into name and number, so "needed" becomes "neededName" and "neededAmount".
    // The joined values from the base class stay in the list too.
    const auto addParts = [&](const std::string& key, Cost amount) {
        values.emplace_back(key + "Name", amount.GetLocalResourceName());
        values.emplace_back(key + "Amount", amount.GetAmountString());
    };
    addParts("cost", cost);
    addParts("needed", GetMissing());
    addParts("have", GetHeld());
    return values;
}

int CantAffordCostReason::GetQuantityForIndex(int index) const { return At(kPriceMultiples, index); }

Cost CantAffordCostReason::GetCostForIndex(int index) const {
    Cost offer = ResourceOfferReason::GetCostForIndex(index);
    // Without extras only the gap is sold: price 1000 with 300 held makes the first offer 700.
    // With extras the offers are the full 1000, 5000 and 10000, whatever is held.
    if (!includeExtras) offer.amount -= GetHeld().amount;
    return offer;
}

bool CantAffordCostReason::ShouldHaveOkButton(int index) const {
    // The first button is there in any case; larger ones need extras and room for strictly more
    // than their multiple. If the price fits 10 times, the button for 5 appears but the one for 10
    // does not.
    return index == 0 || (includeExtras && GetMaxBuildable() > At(kPriceMultiples, index));
}

ButtonOutcome CantAffordCostReason::OnButtonClicked(int index) {
    // Buys the same amount that the button's label was priced from.
    return {.shouldSucceed = RequirementsHelper::BuyExactResource(GetCostForIndex(index), *profile, context, item)};
}

CantAffordCostForTroopReason::CantAffordCostForTroopReason(Cost cost, UserProfile& profile, const TroopTemplate& troop,
                                                           PurchaseAnalyticContext context, std::string item)
    : ResourceOfferReason(
          {.prefix = "CantAffordTroop", .viewAsset = "UI/CantAffordTroop", .overwritesButtonText = false}, cost,
          profile, context, std::move(item)),
      troop(troop) {}

Replacements CantAffordCostForTroopReason::GetReplacements() const {
    Replacements values = ResourceOfferReason::GetReplacements();
    values.emplace_back("troop", troop.GetLocalName());
    return values;
}

int CantAffordCostForTroopReason::GetQuantityForIndex(int index) const {
    // Never offers more than the storages can take: if the price fits 30 times, the quantities are
    // 1, 10 and 30.
    return std::min(GetMaxBuildable(), At(kTroopBatches, index));
}

bool CantAffordCostForTroopReason::ShouldHaveOkButton(int index) const {
    // Compares with the full batch, not the capped quantity. With room for 30, the third button is
    // off because 30 is not above 50.
    return IsForSale() && (index == 0 || GetMaxBuildable() > At(kTroopBatches, index));
}

std::string CantAffordCostForTroopReason::GetImagePath(int index) const {
    if (cost.resource == ResourceTypes::Premium) return {};
    // The index picks the picture, for example "jpgs/Store/FillLiquid2". Resources other than
    // premium and liquid use the solid pictures.
    return (cost.resource == ResourceTypes::Liquid ? "jpgs/Store/FillLiquid" : "jpgs/Store/FillSolid") +
           std::to_string(index);
}

ButtonOutcome CantAffordCostForTroopReason::OnButtonClicked(int index) {
    if (IsForSale()) {
        Presenter<EconomyPresenter>().ShowBuyResourcePanel(GetCostForIndex(index), GetButtonCost(index), context, item);
    }
    // The click only opens the panel and buys nothing itself, so a default outcome goes back.
    return {};
}

// Not derived from ShortfallReason, so it has to set costRelated itself.
NotEnoughResourceStorageReason::NotEnoughResourceStorageReason(Cost cost, UserProfile& profile)
    : RequirementFailedReason({.prefix = "NoResourceStorage",
                               .viewAsset = ReasonTraits::kWithImage,
                               .breaks = true,
                               .cancelButton = false,
                               .overwritesButtonText = false,
                               .costRelated = true}),
      cost(cost),
      profile(profile) {}

Replacements NotEnoughResourceStorageReason::GetReplacements() const {
    return {{"required", cost.GetLocalString()}, {"resource", cost.GetLocalResourceName()}};
}

const EntityTemplate* NotEnoughResourceStorageReason::GetPortraitTemplate() const {
    const auto* storage = profile->FindLowestLevelStorage(cost.resource);
    // Without a storage for this resource there is no portrait.
    return storage ? storage->parentEntity->Template() : nullptr;
}

// Points at the storage to upgrade or, when the castle does not allow that yet, at another in the shop.
void NotEnoughResourceStorageReason::DoAction(int) {
    const auto* storage = profile->FindLowestLevelStorage(cost.resource);
    const BuildingTemplate* next = storage ? storage->parentEntity->FindNextLevelTemplate() : nullptr;
    // Nothing to point at when there is no storage or the lowest one is already at its top level.
    if (!next) return;
    // If the next level needs castle 4, a castle at 3 leads to the shop, while one at 4 leads to
    // the storage.
    if (profile->GetCommandCenterLevel() < next->buyLevelReq()) {
        RequirementsHelper::ShowBuildingShop(*storage->parentEntity);
    } else {
        RequirementsHelper::HightlightStorageBuilding(cost.resource, *profile);
    }
}

}  // namespace bramble
