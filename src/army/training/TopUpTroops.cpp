/*
 * Prices a batch of troops in premium and buys it in one audited step. The algorithm adds up
 * training seconds and resource amounts over the stacks, turns each total into premium and scales
 * the sum. The command charges that price, then adds each stack to the profile while writing the
 * same stack into the audit record.
 */
#include "army/training/TopUpTroops.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/costs/PriceAlgorithms.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"

namespace bramble {

Cost TopUpTroopsAlgorithm::GetCostToTrainTroops(const std::vector<OwnedTroop>& troops) {
    int seconds = 0;
    int solid = 0;
    int liquid = 0;  // stands in for every other resource too
    for (const OwnedTroop& stack : troops) {
        const TroopTemplate* troop = stack.GetTemplate();
        if (!troop) continue;
        const Cost price = troop->purchaseCost();
        seconds += troop->trainingTimeSec() * stack.GetCount();
        (price.resource == ResourceTypes::Solid ? solid : liquid) += price.amount * stack.GetCount();
    }

    // Each total is converted once, not stack by stack. Two stacks of 5 and 10 troops at 20
    // seconds each are priced as a single 300 seconds. A zero total adds nothing.
    int premium = 0;
    if (seconds > 0) premium += TimeCostAlgorithm::GetCostForTime(seconds);
    if (solid > 0) premium += BuyResourceAlgorithm::GetCostToBuyResource(ResourceTypes::Solid, solid);
    if (liquid > 0) premium += BuyResourceAlgorithm::GetCostToBuyResource(ResourceTypes::Liquid, liquid);
    return ScaledPremiumCost(premium, GameManager::gameConfig()->globalSettings().topUpTroopMultiplier);
}

void TopUpTroopsCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    // The price is worked out once, so the amount charged and the amount recorded agree.
    const Cost price = TopUpTroopsAlgorithm::GetCostToTrainTroops(troopsToBuy);
    profile.SpendResource(price);

    change.type = AuditChangeType::TopUpTroopsType;
    auto& record = change.topUpTroops.Ensure();
    record.premiumSpent = price.amount;
    for (const OwnedTroop& stack : troopsToBuy) {
        profile.AddTroop(stack.GetTroopType(), stack.GetCount());
        TroopTO& bought = record.troops.emplace_back();
        bought.type = stack.GetTroopType();
        bought.level = stack.GetLevel();
        bought.count = stack.GetCount();
    }
}

}  // namespace bramble
