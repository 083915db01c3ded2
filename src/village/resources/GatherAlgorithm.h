#pragma once

#include "economy/ResourceTypes.h"
#include "foundation/DateTime.h"

namespace bramble {

class Perks;

// How much a mine has made. The server repeats the sum for every collection.
class GatherAlgorithm {
public:
    GatherAlgorithm() = delete;

    // The time before boostEndTime counts at the boosted rate; the boosted cap holds only while the boost does.
    static int GetAmountCanBeGathered(DateTime lastGatherTime, DateTime collectionTime, double resourcePerSecond,
                                      int gatherCap, const Perks* userPerks, ResourceTypes type, DateTime boostEndTime,
                                      double boostedResourcePerSec, int boostedGatherCap);
    static double CalculateProductionRateWithPerk(double resourcePerSecond, const Perks* userPerks, ResourceTypes type);
    // Negative for an amount that is added.
    static TimeSpan GetChangeToLastGatherTimeForResourceChange(int amount, double resourcePerSecond, ResourceTypes type,
                                                               const Perks* userPerks);
};

}  // namespace bramble
