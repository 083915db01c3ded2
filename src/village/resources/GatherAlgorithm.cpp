/*
 * Turns elapsed time into an amount of resource, and an amount back into time, without keeping any
 * state. The gather sum splits the span where the boost ends, multiplies each part by its own
 * rate, adds the two and caps the result. Both directions take their rate from the same perk
 * calculation, so they agree on what a second is worth.
 */
#include "village/resources/GatherAlgorithm.h"

#include "army/perks/UserPerks.h"
#include "foundation/Logger.h"
#include "foundation/NumberFormat.h"
#include "foundation/Rounding.h"
#include "proto/content/Clans.pb.h"

#include <algorithm>
#include <cmath>

namespace bramble {

int GatherAlgorithm::GetAmountCanBeGathered(DateTime lastGatherTime, DateTime collectionTime, double resourcePerSecond,
                                            int gatherCap, const Perks* userPerks, ResourceTypes type,
                                            DateTime boostEndTime, double boostedResourcePerSec, int boostedGatherCap) {
    double total = (collectionTime - lastGatherTime).TotalSeconds();
    // Zero also keeps the clamps below valid: std::clamp needs an upper bound that is not under
    // the lower one.
    if (total < 0) {
        Logger::WarnCh(LogChannels::World, "We went back in time");
        total = 0;
    }
    // With 100 seconds in all and a boost ending 40 seconds in, this gives 40 boosted and 60
    // unboosted. A boost that ended before the last gathering gives 0 and 100.
    const double boosted = std::clamp((boostEndTime - lastGatherTime).TotalSeconds(), 0.0, total);
    const double unboosted = std::clamp((collectionTime - boostEndTime).TotalSeconds(), 0.0, total);
    if (const double difference = std::abs(total - (boosted + unboosted)); difference > static_cast<double>(0.1f)) {
        Logger::ErrorCh(LogChannels::World, ErrorCode::GAMELOGIC_ERROR,
                        fmt::format("Gather Algorithm went wrong: Gathering for {} seconds = {} boosted and {} "
                                    "unboosted, difference of {}",
                                    NumberFormat::General(total), NumberFormat::General(boosted),
                                    NumberFormat::General(unboosted), NumberFormat::General(difference)));
    }

    const double amount = unboosted * CalculateProductionRateWithPerk(resourcePerSecond, userPerks, type) +
                          boosted * CalculateProductionRateWithPerk(boostedResourcePerSec, userPerks, type);
    // The cap at the moment of collection applies to the whole sum, including what was made while
    // boosted.
    const int cap = boostEndTime > collectionTime ? boostedGatherCap : gatherCap;
    return FloorToInt(std::min(amount, static_cast<double>(cap)));
}

double GatherAlgorithm::CalculateProductionRateWithPerk(double resourcePerSecond, const Perks* userPerks,
                                                        ResourceTypes type) {
    if (!userPerks || (type != ResourceTypes::Solid && type != ResourceTypes::Liquid)) return resourcePerSecond;
    const ClanPerkType perk = type == ResourceTypes::Solid ? ClanPerkType::SolidCollectionRateMultiplier
                                                           : ClanPerkType::LiquidCollectionRateMultiplier;
    return resourcePerSecond * static_cast<double>(userPerks->GetPerkValue(perk, 1.0f));
}

// At a final rate of 0.5 per second, an amount of 50 gives minus 100 seconds. A zero rate gives no
// shift, which avoids dividing by it.
TimeSpan GatherAlgorithm::GetChangeToLastGatherTimeForResourceChange(int amount, double resourcePerSecond,
                                                                     ResourceTypes type, const Perks* userPerks) {
    const double rate = CalculateProductionRateWithPerk(resourcePerSecond, userPerks, type);
    return rate > 0 ? TimeSpan::FromSeconds(-(amount / rate)) : TimeSpan::Zero();
}

}  // namespace bramble
