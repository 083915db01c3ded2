#pragma once

#include "economy/Cost.h"
#include "telemetry/Analytics.h"

#include <string>

namespace bramble {

class UserProfile;

// An analytics event in the vocabulary that every economy action shares:
//
//     EconomyEvent("BuildingBoosted").Item(id).Price(cost).Quantity(1).Category("BoostBuilding").Track();
class EconomyEvent {
public:
    explicit EconomyEvent(std::string name) : name(std::move(name)) {}

    template <class Value>
    EconomyEvent& With(const std::string& key, Value value) {
        parameters[key] = std::move(value);
        return *this;
    }
    EconomyEvent& Item(const std::string& id) { return With("item_id", id); }
    EconomyEvent& Quantity(int quantity) { return With("quantity", quantity); }
    EconomyEvent& Category(const std::string& category) { return With("purchase_category", category); }
    // "cost", and "currency" in lower case.
    EconomyEvent& Price(Cost cost);
    // The same with the currency capitalised, as the dashboards of heroes, camps and conversions know it.
    EconomyEvent& CapitalisedPrice(Cost cost);
    // The balances as they are now: the two stored resources, the two held in the profile, or all four.
    EconomyEvent& StoredBalances(const UserProfile& profile);
    EconomyEvent& HeldBalances(const UserProfile& profile);
    EconomyEvent& Balances(const UserProfile& profile) { return StoredBalances(profile).HeldBalances(profile); }

    void Track() const;

private:
    std::string name;
    Analytics::Parameters parameters;
};

}  // namespace bramble
