#include "foundation/CharUtil.h"

#include <unicode/uchar.h>

#include "foundation/Utf16.h"

namespace bramble {
namespace {

bool TakesTwoUnits(char32_t c) { return c > 0xFFFF; }

bool IsIn(char32_t c, std::uint32_t categories) { return (U_GET_GC_MASK(static_cast<UChar32>(c)) & categories) != 0; }

template <class Predicate>
std::string Without(std::string_view text, Predicate unwanted) {
    std::u32string characters = Utf8::Decode(text);
    std::erase_if(characters, unwanted);
    return Utf8::Encode(characters);
}

}  // namespace

std::string CharUtil::RemoveUtf16(std::string_view text) { return Without(text, TakesTwoUnits); }

std::string CharUtil::RemoveSymbols(std::string_view text) {
    return Without(text,
                   [](char32_t c) { return TakesTwoUnits(c) || !IsIn(c, U_GC_L_MASK | U_GC_ND_MASK | U_GC_Z_MASK); });
}

std::string CharUtil::CleanUpForName(std::string_view text) {
    std::string name;
    for (const char32_t c : Utf8::Decode(RemoveSymbols(text))) {
        if (!IsIn(c, U_GC_Z_MASK)) {
            Utf8::Append(name, c);
        } else if (!name.empty() && name.back() != ' ') {
            name.push_back(' ');
        }
    }
    return name;
}

bool CharUtil::StringMeetsLength(std::string_view text, int minLength, int japaneseVal) {
    std::int64_t length = 0;
    for (const char16_t unit : Utf16::FromUtf8(text)) length += IsCharJapanese(unit) ? japaneseVal : 1;
    return length >= minLength;
}

}  // namespace bramble
