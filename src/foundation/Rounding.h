#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Every conversion from a real to an integer goes through here, so that it has one result on every processor:
// NaN gives 0 and a value out of range gives the nearest limit. Widening a float argument to double is exact.
namespace bramble {

constexpr int TruncateToInt(double value) {
    if (value != value) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

constexpr std::int64_t TruncateToLong(double value) {
    if (value != value) return 0;
    if (value >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
    if (value <= -0x1p63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

inline int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }
inline int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }

/// 2.5 gives 3 and -2.5 gives -3.
inline int RoundHalfAwayToInt(double value) { return TruncateToInt(std::round(value)); }

/// 2.5 gives 2 and 3.5 gives 4.
inline double RoundHalfEven(double value) { return std::nearbyint(value); }
inline float RoundHalfEven(float value) { return std::nearbyint(value); }
inline int RoundHalfEvenToInt(double value) { return TruncateToInt(RoundHalfEven(value)); }

// 32-bit arithmetic that wraps around, which signed arithmetic may not.
constexpr int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
constexpr int WrappingMultiply(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b));
}

/// The rounding of the game rules: halves away from zero. Battle outcomes depend on it.
struct TvMath {
    static float Round(float value) { return std::round(value); }
    static double Round(double value) { return std::round(value); }
    static float Round(float value, int digits) {
        double scale = 1;
        for (int i = 0; i < digits; ++i) scale *= 10;
        return static_cast<float>(std::round(value * scale) / scale);
    }
    static int RoundToInt(float value) { return RoundHalfAwayToInt(value); }
};

}  // namespace bramble
