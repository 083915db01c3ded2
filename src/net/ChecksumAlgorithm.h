#pragma once

#include <cstdint>
#include <string>

namespace bramble {

struct ChecksumAlgorithm {
    /// The device mark of a request: the MD5 digest of the decimal time stamp followed by the client salt, in
    /// upper-case hexadecimal. The server repeats the sum.
    static std::string Checksum(std::int64_t timestamp);
};

}  // namespace bramble
