#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bramble {

/// Values for the [name] placeholders of a text, applied in order.
using Replacements = std::vector<std::pair<std::string, std::string>>;

}  // namespace bramble
