#pragma once

#include <string>
#include <string_view>

namespace bramble::Digest {

// These give raw bytes.
std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);

/// Lower-case hexadecimal.
std::string ToHex(std::string_view bytes);

}  // namespace bramble::Digest
