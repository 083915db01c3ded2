#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bramble {

struct CompressionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Gzip. Safe on any thread.
struct Compression {
    /// Far above any real content document, and low enough that a hostile stream cannot exhaust memory.
    static constexpr std::size_t kMaxOutput = std::size_t{128} << 20;

    /// Throws CompressionError on damaged or truncated input, and on output beyond `maxOutput` bytes.
    static std::string Decompress(std::string_view gzip, std::size_t maxOutput = kMaxOutput);
    static std::string Compress(std::string_view bytes);
};

}  // namespace bramble
