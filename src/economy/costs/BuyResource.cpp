/*
 * Sells stored resources for premium. The helpers price the goods, let the requirement flow check
 * that the player can pay, and then open the panel or run the command. The command cuts the amount
 * to the free storage space, lets the profile make the exchange, and then fills in the audit
 * record and sends the analytics event. Premium cannot be the goods, since pricing it throws.
 */
#include "economy/costs/BuyResource.h"

#include "economy/EconomyEvent.h"
#include "economy/EconomyPresenter.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/costs/PriceAlgorithms.h"
#include "economy/requirements/RequirementChecker.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"

#include <algorithm>

namespace bramble {
namespace {

Cost PriceOf(Cost goods) {
    return {BuyResourceAlgorithm::GetCostToBuyResource(goods.resource, goods.amount), ResourceTypes::Premium};
}

}  // namespace

void BuyResourceCommand::execute() {
    // The reduced amount is kept in the member, so the purchase, the audit record and the event
    // all use it: asking for 500 with room for 120 buys and records 120.
    amountToBuy = std::min(amountToBuy, userProfile.GetAmountOfResourceRequiredToFillStorage(resourceType));
    // With the storages already full nothing is bought, and the least price would be charged for nothing.
    if (amountToBuy >= 1) AuditChangeCommand::execute();
}

void BuyResourceCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    // The purchase comes first because the event needs the premium it took and the balances it
    // left.
    const int spent = userProfile.BuyResource(resourceType, amountToBuy);

    change.type = AuditChangeType::BuyResourceType;
    auto& record = change.buyResource.Ensure();
    record.amountToBuy = amountToBuy;
    record.resourceType = ResourceTypesUtil::ToTransferObject(resourceType);

    EconomyEvent event("BuyResource");
    event.Item(ResourceTypesUtil::GetName(resourceType))
        .Price({spent, ResourceTypes::Premium})
        .Quantity(amountToBuy)
        .Category("BuyResource")
        .Balances(userProfile);
    if (context != PurchaseAnalyticContext::None) event.With("purchase_context", context);
    if (!item.empty()) event.With("purchase_item", item);
    event.Track();
}

void BuyResourceHelper::ShowBuyResourceUI(UserProfile& profile, ResourceTypes type, PurchaseAnalyticContext context,
                                          const std::string& item) {
    ShowExactBuyResourceUI(profile, {profile.GetAmountOfResourceRequiredToFillStorage(type), type}, context, item);
}

void BuyResourceHelper::ShowExactBuyResourceUI(UserProfile& profile, Cost costToBuy, PurchaseAnalyticContext context,
                                               const std::string& item) {
    const Cost price = PriceOf(costToBuy);
    // The lambda holds copies of the goods, the price and the item, so it does not depend on the
    // caller's references.
    RequirementFlow::TryOperation(RequirementChecker::PriceCheck(profile, price, context, item), [=] {
        Presenter<EconomyPresenter>().ShowBuyResourcePanel(costToBuy, price, context, item);
    });
}

bool BuyResourceHelper::TryBuy(UserProfile& profile, Cost costToBuy, PurchaseAnalyticContext context,
                               const std::string& item, std::function<void()> onBought) {
    const RequirementCheck check = RequirementChecker::PriceCheck(profile, PriceOf(costToBuy), context, item);
    // The profile is captured by reference, so it must still exist when the flow runs this.
    return RequirementFlow::TryOperation(check, [&profile, costToBuy, context, item, onBought = std::move(onBought)] {
        BuyResourceCommand(profile, costToBuy.resource, costToBuy.amount, context, item).execute();
        if (onBought) onBought();
    });
}

}  // namespace bramble
