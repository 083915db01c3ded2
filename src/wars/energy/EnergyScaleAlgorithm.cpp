/*
 * Finds the end of a recharge period whose speed changes at given minutes of the war.
 * CalculateScaledEndTime sorts the caller's scales in place, because
 * CalculateAcceleratedSecondsElapsed walks them in order: it first picks the rate in force at the
 * start, then adds up real time segment by segment until the period is filled.
 */
#include "wars/energy/EnergyScaleAlgorithm.h"

namespace bramble {

DateTime EnergyScaleAlgorithm::CalculateScaledEndTime(DateTime rechargeStartTime, DateTime warStartTime,
                                                      std::span<EnergyScaleTemplate> scales, int rechargeTimeSeconds) {
    std::ranges::stable_sort(scales, {}, &EnergyScaleTemplate::appliesAfterMinutes);
    return rechargeStartTime.AddSeconds(
        std::floor(CalculateAcceleratedSecondsElapsed(rechargeStartTime, warStartTime, scales, rechargeTimeSeconds)));
}

double EnergyScaleAlgorithm::CalculateAcceleratedSecondsElapsed(DateTime rechargeStartTime, DateTime warStartTime,
                                                                std::span<const EnergyScaleTemplate> scales,
                                                                int rechargeTimeSeconds) {
    double minute = std::floor((rechargeStartTime - warStartTime).TotalMinutes());
    int currentFrom = 0;
    double multiplier = 1;
    for (const EnergyScaleTemplate& scale : scales) {
        if (scale.appliesAfterMinutes >= minute) break;
        currentFrom = scale.appliesAfterMinutes;
        multiplier = scale.rechargeRateMultiplier;
    }

    double progress = 0;
    double elapsed = 0;
    // Example: 600 seconds are needed, the period starts at minute 50 at rate 1, and rate 2
    // applies from minute 55. The first segment yields 300 in 300 seconds, the remaining 300 take
    // 150, so the result is 450.
    for (const EnergyScaleTemplate& next : scales) {
        if (next.appliesAfterMinutes <= currentFrom) continue;
        const double segment = (next.appliesAfterMinutes - minute) * 60;
        if (progress + multiplier * segment >= rechargeTimeSeconds) break;
        progress += multiplier * segment;
        elapsed += segment;
        minute = currentFrom = next.appliesAfterMinutes;
        multiplier = next.rechargeRateMultiplier;
    }
    // A last scale that stops recharging gives a period without end.
    return multiplier > 0 ? elapsed + (rechargeTimeSeconds - progress) / multiplier
                          : std::numeric_limits<double>::max();
}

}  // namespace bramble
