/*
 * Converts text between UTF-8, whole characters and UTF-16 units. Next and Append handle one
 * character each, and the other conversions are loops over them, so bad input turns into U+FFFD in
 * those two places.
 */
#include "foundation/Utf16.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace bramble {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

char32_t Utf8::Next(std::string_view text, std::size_t& offset) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    UChar32 character = 0;
    // Moves the offset by at least one byte even on malformed input, which is what lets every loop
    // over Next end.
    U8_NEXT_OR_FFFD(bytes, offset, text.size(), character);
    return static_cast<char32_t>(character);
}

void Utf8::Append(std::string& text, char32_t character) {
    // The macro below does not check its input, and these values have no valid UTF-8 form.
    if (U_IS_SURROGATE(character) || character > 0x10FFFF) character = kReplacement;
    char bytes[U8_MAX_LENGTH];
    std::size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, character);
    text.append(bytes, length);
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string characters;
    for (std::size_t offset = 0; offset < text.size();) characters.push_back(Next(text, offset));
    return characters;
}

std::string Utf8::Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) Append(text, character);
    return text;
}

std::size_t Utf16::Length(std::string_view utf8) {
    std::size_t units = 0;
    // Characters above U+FFFF count as two units, others as one: "a" followed by U+1F600 has
    // length 3.
    for (std::size_t offset = 0; offset < utf8.size();) units += U16_LENGTH(Utf8::Next(utf8, offset));
    return units;
}

std::u16string Utf16::FromUtf8(std::string_view utf8) {
    std::u16string units;
    for (const char32_t character : Utf8::Decode(utf8)) {
        if (U_IS_BMP(character)) {
            units.push_back(static_cast<char16_t>(character));
        } else {
            // A surrogate pair: U+1F600 becomes D83D DE00.
            units += {U16_LEAD(character), U16_TRAIL(character)};
        }
    }
    return units;
}

std::string Utf16::ToUtf8(std::u16string_view units) {
    std::string text;
    for (std::size_t offset = 0; offset < units.size();) {
        UChar32 character = 0;
        // Joins a surrogate pair into one character. A lone surrogate comes out as itself, and
        // Append then replaces it.
        U16_NEXT(units, offset, units.size(), character);
        Utf8::Append(text, static_cast<char32_t>(character));
    }
    return text;
}

std::string Utf16::Prefix(std::string_view utf8, std::size_t units) {
    std::size_t end = 0;
    // `end` moves only in the loop's step, which the break skips, so it stays behind the last
    // character that fitted. For "a" and U+1F600 with a limit of 2, `used` goes 1, then 3, and the
    // result is "a".
    for (std::size_t offset = 0, used = 0; offset < utf8.size(); end = offset) {
        used += U16_LENGTH(Utf8::Next(utf8, offset));
        if (used > units) break;
    }
    return std::string(utf8.substr(0, end));
}

int Utf16::Hash(std::u16string_view units) {
    // Unsigned, because signed overflow would be undefined. "ab" gives 97 * 31 + 98 = 3105; large
    // hashes turn negative in the cast.
    std::uint32_t hash = 0;
    for (const char16_t unit : units) hash = hash * 31 + unit;
    return static_cast<int>(hash);
}

}  // namespace bramble
