#pragma once

#include "economy/Cost.h"
#include "economy/costs/PurchaseAnalyticContext.h"
#include "net/AuditChangeCommand.h"

#include <functional>
#include <string>

namespace bramble {

// Turns premium into a stored resource. It buys only what still fits, and nothing at all when nothing does.
class BuyResourceCommand : public AuditChangeCommand {
public:
    BuyResourceCommand(UserProfile& userProfile, ResourceTypes resourceType, int amountToBuy,
                       PurchaseAnalyticContext context, std::string item)
        : userProfile(userProfile),
          resourceType(resourceType),
          amountToBuy(amountToBuy),
          context(context),
          item(std::move(item)) {}

    void execute() override;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    UserProfile& userProfile;
    ResourceTypes resourceType;
    int amountToBuy;
    PurchaseAnalyticContext context;
    std::string item;
};

// Opens the purchase panel once it is clear that the player can pay. "item" names the offer, for analytics.
class BuyResourceHelper {
public:
    BuyResourceHelper() = delete;

    // Offers to fill the storages.
    static void ShowBuyResourceUI(UserProfile& profile, ResourceTypes type, PurchaseAnalyticContext context,
                                  const std::string& item);
    static void ShowExactBuyResourceUI(UserProfile& profile, Cost costToBuy, PurchaseAnalyticContext context,
                                       const std::string& item);
    // Checks the price once more and buys; onBought runs after the purchase.
    static bool TryBuy(UserProfile& profile, Cost costToBuy, PurchaseAnalyticContext context, const std::string& item,
                       std::function<void()> onBought = {});
};

}  // namespace bramble
