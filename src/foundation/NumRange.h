/*
 * A pair of bounds to sample, interpolate and sum, with no check that they are in order.
 */
#pragma once

#include <string>

namespace bramble {

struct NumRange {
    float min = 0;
    float max = 0;

    /// Not for the battle simulation.
    float getRandom() const;
    // `scale` is not clamped: from 2 to 6, 1.5 gives 8.
    float getFromScale(float scale) const { return min + (max - min) * scale; }
    void addTo(NumRange& other) const {
        other.min += min;
        other.max += max;
    }
    std::string ToString() const;
};

}  // namespace bramble
