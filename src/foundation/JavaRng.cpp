#include "foundation/JavaRng.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace bramble {

int JavaRng::next(int bits) {
    _seed = (_seed * LARGE_PRIME + SMALL_PRIME) & kStateMask;
    return static_cast<int>(_seed >> (48 - bits));
}

int JavaRng::NextInt(int n) {
    if (n <= 0) throw std::out_of_range("n must be positive");
    if (std::has_single_bit(static_cast<unsigned>(n))) return static_cast<int>((std::int64_t{n} * next(31)) >> 31);
    while (true) {
        const int bits = next(31);
        const int value = bits % n;
        // A draw from the last, incomplete run of n would favour small values.
        if (std::int64_t{bits} - value + (n - 1) <= std::numeric_limits<int>::max()) return value;
    }
}

}  // namespace bramble
