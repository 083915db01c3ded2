#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace bramble {

enum class LineBreakRules { EUROPEAN = 0, JAPANESE = 1 };

/// Where lines may break, and the wrapping of a text to a width. `UIFont` supplies the widths.
class LineBreaking {
public:
    static bool IsHiragana(char32_t ch) { return ch >= 0x3040 && ch <= 0x309F; }
    static bool IsKatakana(char32_t ch) { return ch >= 0x30A0 && ch <= 0x30FF; }
    static bool IsKanji(char32_t ch) { return ch >= 0x4E00 && ch <= 0x9FBF; }
    static bool IsRomanji(char32_t ch) { return ch >= 0x20 && ch <= 0x7E; }
    static bool IsJapanese(char32_t ch) { return IsHiragana(ch) || IsKatakana(ch) || IsKanji(ch); }
    /// Whether most of the text is Japanese. White space, digits and punctuation do not count.
    static bool IsJapanese(std::string_view str);

    /// Whether a line may break before `ch`; `consumeChars` of the text from `ch` on then stay on the old line.
    static bool CanLineBreak(LineBreakRules rules, char32_t ch, char32_t previousChar, int& consumeChars);

    using WidthOf = std::function<int(char32_t)>;
    /// Inserts line breaks. What does not fit into `maxLineCount` lines (0: any number) is dropped.
    /// With `encoding`, colour codes take no room.
    static std::string Wrap(std::string_view text, int lineWidth, int maxLineCount, bool encoding,
                            const WidthOf& widthOf);
};

}  // namespace bramble
