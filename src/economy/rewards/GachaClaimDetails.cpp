/*
 * Holds the last claim time of one chest and the ids of the prizes it has given, beginning with an
 * empty prize list.
 */
#include "economy/rewards/GachaClaimDetails.h"

#include "foundation/Containers.h"
#include "proto/state/Offers.pb.h"

namespace bramble {

GachaClaimDetails::GachaClaimDetails(const GachaClaimTimeTO& claimTime)
    : gachaId(claimTime.gachaTemplateId), lastClaimedTime(claimTime.lastClaimedTime) {}

bool GachaClaimDetails::HasClaimedPrize(const std::string& prizeId) const { return Contains(claimedPrizes, prizeId); }

void GachaClaimDetails::ClaimPrize(const std::string& prizeId) {
    // A prize that comes again is not added, so an id stands in the list once.
    if (!HasClaimedPrize(prizeId)) claimedPrizes.push_back(prizeId);
}

}  // namespace bramble
