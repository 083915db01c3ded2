#pragma once

#include <cstdint>

namespace bramble {

/// The 48-bit linear congruential generator behind request and battle-result marks.
/// The server repeats each draw, so the sequence for a seed must never change.
class JavaRng {
public:
    explicit JavaRng(std::int64_t seed) : _seed((static_cast<std::uint64_t>(seed) ^ LARGE_PRIME) & kStateMask) {}

    /// Advances the state and gives its top `bits` bits.
    int next(int bits);
    /// Uniform in [0, n). Throws std::out_of_range unless n is positive.
    int NextInt(int n);

private:
    static constexpr std::uint64_t LARGE_PRIME = 0x5DEECE66D;
    static constexpr std::uint64_t SMALL_PRIME = 11;
    static constexpr std::uint64_t kStateMask = (std::uint64_t{1} << 48) - 1;

    std::uint64_t _seed;
};

}  // namespace bramble
