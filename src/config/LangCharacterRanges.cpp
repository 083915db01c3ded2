/*
 * Turns the texts of the selected language into runs of the UTF-16 codes they use, and finds the
 * unused gaps between such runs. The calculation gathers the distinct codes in ascending order and
 * grows the runs from them. Its result can therefore go straight to the gap search, which relies
 * on that order.
 */
#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <set>

#include "config/LangState.h"
#include "foundation/Utf16.h"

namespace bramble {

bool Lang::CharacterRange::AreOverlapping(const CharacterRange& a, const CharacterRange& b) {
    // Both ends count, so 1 to 3 overlaps 3 to 5, while 1 to 2 and 3 to 5 are only adjacent.
    return a.MinChar <= b.MaxChar && b.MinChar <= a.MaxChar;
}

bool Lang::CharacterRange::AreAdjacent(const CharacterRange& a, const CharacterRange& b) {
    return a.MaxChar + 1 == b.MinChar || a.MinChar - 1 == b.MaxChar;
}

void Lang::CharacterRange::Merge(const CharacterRange& other) {
    MinChar = std::min(MinChar, other.MinChar);
    MaxChar = std::max(MaxChar, other.MaxChar);
}

std::string Lang::CharacterRange::ToString() const {
    return MinChar == MaxChar ? fmt::format("{:X}", MinChar) : fmt::format("{:X} to {:X}", MinChar, MaxChar);
}

std::vector<Lang::CharacterRange> Lang::CalculateCharacterRangeForSelectedLocale(int& lowest, int& highest) {
    std::set<int> codes;
    for (const auto& [key, text] : LangState::Get().SelectedTexts()) {
        for (const char16_t unit : Utf16::FromUtf8(text)) codes.insert(unit);
    }
    // Without any text `lowest` ends up above `highest`, and the returned list is empty.
    lowest = codes.empty() ? std::numeric_limits<int>::max() : *codes.begin();
    highest = codes.empty() ? std::numeric_limits<int>::min() : *codes.rbegin();

    std::vector<CharacterRange> ranges;
    for (const int code : codes) {
        const CharacterRange single{code, code};
        if (!ranges.empty() && CharacterRange::AreAdjacent(ranges.back(), single)) {
            ranges.back().Merge(single);
        } else {
            ranges.push_back(single);
        }
    }
    return ranges;
}

std::vector<Lang::CharacterRange> Lang::CalcualteUnusedCharacterRangeFromRange(
    const std::vector<CharacterRange>& ranges, int min) {
    std::vector<CharacterRange> gaps;
    int start = min;
    for (const CharacterRange& range : ranges) {
        // With `min` 0x20 and the ranges 0x41 to 0x43 and 0x61, the gaps are 0x20 to 0x40 and 0x44
        // to 0x60.
        if (range.MinChar > start) gaps.push_back({start, range.MinChar - 1});
        start = range.MaxChar + 1;
    }
    return gaps;
}

}  // namespace bramble
