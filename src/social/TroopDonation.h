#pragma once

#include "foundation/DateTime.h"

#include <string>
#include <vector>

namespace bramble {

struct TroopDonationTO;

// One troop given by a clan mate.
struct TroopDonation {
    static TroopDonation FromTO(const TroopDonationTO& to);
    static std::vector<TroopDonation> CreateFromList(const std::vector<TroopDonationTO>& records);
    TroopDonationTO CreateTO(const std::string& requesterClide) const;

    std::string DonatorName;
    std::string DonatorClide;
    // A template id: a troop type at a level.
    std::string troopID;
    // Empty when the donor used no variation.
    std::string variationID;
    // Already spent in a battle.
    bool used = false;
    DateTime time;
};

}  // namespace bramble
