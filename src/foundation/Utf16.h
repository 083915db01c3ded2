#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Text is UTF-8 everywhere, but limits and hashes that the server shares count UTF-16 units.
/// Malformed input never fails: each bad byte reads as U+FFFD.
namespace bramble::Utf16 {

std::size_t Length(std::string_view utf8);
std::u16string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::u16string_view units);
/// The longest start of `utf8` that has at most `units` units. It never splits a character.
std::string Prefix(std::string_view utf8, std::size_t units);
/// h = h * 31 + unit, wrapping at 32 bits.
int Hash(std::u16string_view units);

}  // namespace bramble::Utf16

namespace bramble::Utf8 {

/// Reads the character at `offset`, which must be inside `text`, and moves past it.
char32_t Next(std::string_view text, std::size_t& offset);
void Append(std::string& text, char32_t character);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

}  // namespace bramble::Utf8
