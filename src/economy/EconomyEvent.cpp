/*
 * Adds prices and resource balances to an analytics event; each of these methods returns the event
 * itself, so calls can be chained until Track sends what was gathered.
 */
#include "economy/EconomyEvent.h"

#include "economy/ResourceTypesUtil.h"
#include "profile/UserProfile.h"

namespace bramble {

// Throws for a resource outside the table of kinds, whereas CapitalisedPrice falls back to a text
// for it.
EconomyEvent& EconomyEvent::Price(Cost cost) {
    return With("currency", ResourceTypesUtil::GetLowerCaseName(cost.resource)).With("cost", cost.amount);
}

EconomyEvent& EconomyEvent::CapitalisedPrice(Cost cost) {
    return With("cost", cost.amount).With("currency", ResourceTypesUtil::GetName(cost.resource));
}

EconomyEvent& EconomyEvent::StoredBalances(const UserProfile& profile) {
    return With("ige_essence_balance", profile.GetResource(ResourceTypes::Liquid))
        .With("ige_jade_balance", profile.GetResource(ResourceTypes::Solid));
}

EconomyEvent& EconomyEvent::HeldBalances(const UserProfile& profile) {
    return With("ige_gas_balance", profile.GetResource(ResourceTypes::Gas))
        .With("ige_gold_balance", profile.GetResource(ResourceTypes::Gold));
}

void EconomyEvent::Track() const { Analytics::TrackEvent(name, parameters); }

}  // namespace bramble
