/*
 * Recognises a colour code at the very start of a text and reports how many characters it spans,
 * so that a caller can step over it.
 */
#include "platform/text/Markup.h"

namespace bramble {
namespace {

int HexDigit(char32_t ch) {
    if (ch >= U'0' && ch <= U'9') return static_cast<int>(ch - U'0');
    if (ch >= U'a' && ch <= U'f') return static_cast<int>(ch - U'a') + 10;
    if (ch >= U'A' && ch <= U'F') return static_cast<int>(ch - U'A') + 10;
    return -1;
}

}  // namespace

std::optional<ColorCode> ReadColorCode(std::u32string_view text) {
    if (text.starts_with(U"[-]")) return ColorCode{3, std::nullopt};
    if (text.size() < 8 || text[0] != U'[' || text[7] != U']') return std::nullopt;
    std::uint32_t rgb = 0;
    for (const char32_t ch : text.substr(1, 6)) {
        const int digit = HexDigit(ch);
        if (digit < 0) return std::nullopt;
        // Each digit moves the earlier ones up by four bits, so "[FF8000]" gives 0xFF8000.
        rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
    }
    return ColorCode{8, rgb};
}

}  // namespace bramble
