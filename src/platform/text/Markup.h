#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bramble {

/// "[RRGGBB]" switches the colour of the text that follows; "[-]" returns to the one before.
struct ColorCode {
    std::size_t length = 0;
    std::optional<std::uint32_t> rgb;  ///< Absent for "[-]".
};

/// The colour code that `text` starts with, if any.
std::optional<ColorCode> ReadColorCode(std::u32string_view text);

}  // namespace bramble
