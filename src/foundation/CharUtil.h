#pragma once

#include <string>
#include <string_view>

namespace bramble {

/// The filters that names, clan descriptions and chat go through.
struct CharUtil {
    /// Drops every character that takes two UTF-16 units, such as emoji.
    static std::string RemoveUtf16(std::string_view text);
    /// Keeps letters, digits and separators.
    static std::string RemoveSymbols(std::string_view text);
    /// RemoveSymbols, with no leading space and single spaces. A trailing space stays, since the player is still
    /// typing.
    static std::string CleanUpForName(std::string_view text);

    static constexpr bool IsCharInRange(char32_t ch, char32_t min, char32_t max) { return min <= ch && ch <= max; }
    static constexpr bool IsCharJapanese(char32_t c) {
        return IsCharInRange(c, 0x3040, 0x30FF) || IsCharInRange(c, 0x4E00, 0x9FBF);
    }
    /// Counts UTF-16 units, and each kana or ideograph as `japaneseVal` of them.
    static bool StringMeetsLength(std::string_view text, int minLength, int japaneseVal);
};

}  // namespace bramble
