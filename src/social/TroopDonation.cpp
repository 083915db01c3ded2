/*
 * Converts troop donations between TroopDonationTO records and the values the game works with,
 * turning Unix milliseconds into DateTime and back.
 */
#include "social/TroopDonation.h"

#include "proto/state/Donations.pb.h"

namespace bramble {

TroopDonation TroopDonation::FromTO(const TroopDonationTO& to) {
    return {to.donatorName,    to.donatorClide, to.troopRefID,
            to.variationRefId, to.used,         DateTime::FromUnixMs(to.timestamp)};
}

std::vector<TroopDonation> TroopDonation::CreateFromList(const std::vector<TroopDonationTO>& records) {
    std::vector<TroopDonation> donations;
    for (const TroopDonationTO& to : records) donations.push_back(FromTO(to));
    return donations;
}

// A TroopDonation does not hold its requester, as FromTO drops that field, so the caller has to
// supply it again here.
TroopDonationTO TroopDonation::CreateTO(const std::string& requesterClide) const {
    TroopDonationTO to;
    to.requesterClide = requesterClide;
    to.timestamp = time.ToUnixMs();
    to.donatorName = DonatorName;
    to.donatorClide = DonatorClide;
    to.troopRefID = troopID;
    to.variationRefId = variationID;
    to.used = used;
    return to;
}

}  // namespace bramble
