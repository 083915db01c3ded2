#pragma once

#include <span>

#include "foundation/DateTime.h"
#include "proto/RecordsFwd.h"

namespace bramble {

/// Energy comes back faster as a war goes on. The server repeats these sums, whole-minute segments and all.
struct EnergyScaleAlgorithm {
    /// Sorts `scales` by the minute from which they apply.
    static DateTime CalculateScaledEndTime(DateTime rechargeStartTime, DateTime warStartTime,
                                           std::span<EnergyScaleTemplate> scales, int rechargeTimeSeconds);
    /// How long the period really lasts. `scales` must be sorted.
    static double CalculateAcceleratedSecondsElapsed(DateTime rechargeStartTime, DateTime warStartTime,
                                                     std::span<const EnergyScaleTemplate> scales,
                                                     int rechargeTimeSeconds);
};

}  // namespace bramble
