#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace bramble {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 57.29578f;

/// Unlike std::clamp it is defined for crossed bounds, where the lower one is tried first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    if (value < low) return low;
    return value > high ? high : value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

/// `t` is clamped to 0..1.
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }

constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

/// Equal but for the rounding of a few operations: within a millionth of the larger size, or a few float epsilons
/// near zero.
inline bool Approximately(float a, float b) {
    const float larger = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * larger, std::numeric_limits<float>::epsilon() * 8);
}

struct MathUtils {
    /// `percent` is a fraction, and is not clamped.
    static constexpr float PercentInRange(float min, float max, float percent) { return min + (max - min) * percent; }
};

}  // namespace bramble
