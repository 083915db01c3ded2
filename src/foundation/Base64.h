#pragma once

#include <string>
#include <string_view>

namespace bramble::Base64 {

std::string Encode(std::string_view bytes);
/// White space is skipped. Throws FormatError on anything else that is not padded standard Base64.
std::string Decode(std::string_view text);

}  // namespace bramble::Base64
