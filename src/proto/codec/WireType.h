#pragma once

#include <cstddef>
#include <cstdint>

namespace bramble {

// The low three bits of a field header; the field number is in the bits above.
enum class WireType : std::uint8_t {
    Varint = 0,
    Fixed64 = 1,
    Delimited = 2,
    StartGroup = 3,
    EndGroup = 4,
    Fixed32 = 5,
};

inline constexpr int kWireTypeBits = 3;
inline constexpr std::size_t kMaxVarintBytes = 10;

}  // namespace bramble
