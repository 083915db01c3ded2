/*
 * Wraps UTF-8 text into lines of a given width, using character widths that the caller supplies.
 * Wrap hands the text to a Wrapper, which chooses Japanese or European rules from the text itself.
 * It commits text at each allowed break; when a character overflows, the word in hand moves down,
 * or is cut if nothing precedes it on the line. Text beyond the last allowed line is dropped.
 */
#include "platform/text/LineBreaking.h"

#include <unicode/uchar.h>

#include <initializer_list>
#include <unordered_set>

#include "foundation/Utf16.h"
#include "platform/text/Markup.h"

namespace bramble {
namespace {

using CharacterSet = std::unordered_set<char32_t>;

CharacterSet SetOf(std::initializer_list<std::u32string_view> groups) {
    CharacterSet set;
    for (const auto group : groups) set.insert(group.begin(), group.end());
    return set;
}

// No break is allowed on either side of these.
constexpr std::u32string_view unsplittableMarks = U"—…‥〳〴〵";
constexpr std::u32string_view digits = U"0123456789０１２３４５６７８９";

const CharacterSet japaneseNoLineBreakBefore = SetOf({
    U")]｝〕〉》」』】〙〗〟’”｠»）",
    U"ヽヾー",
    U"ァィゥェォッャュョヮヵヶ",
    U"ぁぃぅぇぉっゃゅょゎゕゖ",
    U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ",
    U"々〻",
    U"‐゠–〜",
    U" ",
    U"?!‼⁇⁈⁉：！？％",
    U"・、:;,。.",
    unsplittableMarks,
    digits,
});

const CharacterSet japaneseNoLineBreakAfter = SetOf({U"([｛〔〈《「『【〘〖〝‘“｟«（", unsplittableMarks, digits});

// Spaces, digits and punctuation say nothing about the language, so IsJapanese leaves them out of
// its count.
bool IsNeutral(char32_t ch) {
    const auto point = static_cast<UChar32>(ch);
    return u_isUWhiteSpace(point) || u_isdigit(point) || u_ispunct(point);
}

/// One pass over a text. Characters before `start` are committed to the output; those from `start` to `offset`
/// are the word in hand, which may still move to the next line.
class Wrapper {
public:
    Wrapper(std::string_view utf8, int lineWidth, int maxLineCount)
        : text(Utf8::Decode(utf8)),
          rules(LineBreaking::IsJapanese(utf8) ? LineBreakRules::JAPANESE : LineBreakRules::EUROPEAN),
          lineWidth(lineWidth),
          maxLineCount(maxLineCount),
          remaining(lineWidth) {}

    std::string Run(bool encoding, const LineBreaking::WidthOf& widthOf) {
        while (offset < text.size()) {
            const char32_t ch = text[offset];
            if (ch == U'\n') {
                if (OnLastLine()) break;
                Commit(++offset);
                BeginLine();
                continue;
            }
            // A colour code takes no width and is no place to break, but it stays in the output,
            // committed with the text around it.
            if (const auto code = encoding ? ReadColorCode(std::u32string_view(text).substr(offset)) : std::nullopt) {
                offset += code->length;
                continue;
            }
            // Comes before the width is counted, so a word that ends here is already committed if
            // this character overflows. With unit widths and a line of 2, "ab cd" commits "ab " at
            // the space, which then overflows, and the result is "ab\ncd".
            CommitAtBreak(ch);
            const int width = widthOf(ch);
            remaining -= width;
            if (remaining >= 0) {
                previousChar = ch;
                ++offset;
            } else if (OnLastLine()) {
                break;
            } else if (lineIsEmpty) {
                CutWord(ch, width);
            } else {
                MoveWordDown();
            }
        }
        Commit(offset);
        return Utf8::Encode(output);
    }

private:
    // The count starts at 1 and only grows, so a limit of 0 or less is never met and the lines are
    // unlimited.
    bool OnLastLine() const { return lineCount == maxLineCount; }

    void Commit(std::size_t end) {
        // A space that was committed with its word and then overflows on the last line leaves
        // `start` one past `end`; the unsigned difference below would wrap.
        if (start >= end) return;
        output.append(text, start, end - start);
        start = end;
    }

    void CommitAtBreak(char32_t ch) {
        int consume = 0;
        if (!LineBreaking::CanLineBreak(rules, ch, previousChar, consume) || start >= offset) return;
        Commit(offset + static_cast<std::size_t>(consume));
        lineIsEmpty = false;
    }

    // The word in hand is wider than a whole line, so it breaks at the character that overflows.
    void CutWord(char32_t ch, int width) {
        Commit(offset);
        EndLine();
        // The overflowing character opens the new line and its width is charged there: "abcde" at
        // width 2 becomes "ab\ncd\ne". An overflowing space is dropped instead.
        ++offset;
        if (ch == U' ') {
            start = offset;
        } else {
            remaining -= width;
        }
    }

    void MoveWordDown() {
        while (start < text.size() && text[start] == U' ') ++start;
        EndLine();
        // Run measures the word again from its first character. The new line counts as empty, so a
        // word that is still too wide is cut, not moved again without end.
        offset = start;
    }

    void EndLine() {
        if (output.size() > 1 && output.back() == U' ') output.pop_back();
        output.push_back(U'\n');
        BeginLine();
    }

    void BeginLine() {
        ++lineCount;
        remaining = lineWidth;
        lineIsEmpty = true;
        // The break rules must not look back across the end of a line.
        previousChar = 0;
    }

    const std::u32string text;
    const LineBreakRules rules;
    const int lineWidth;
    const int maxLineCount;
    std::u32string output;
    std::size_t start = 0;
    std::size_t offset = 0;
    int remaining;
    int lineCount = 1;
    char32_t previousChar = 0;
    bool lineIsEmpty = true;
};

}  // namespace

bool LineBreaking::IsJapanese(std::string_view str) {
    int japanese = 0;
    int counted = 0;
    for (const char32_t ch : Utf8::Decode(str)) {
        if (ch > 0xFFFF) {
            counted += 2;  // Lengths are in UTF-16 units.
        } else if (!IsNeutral(ch)) {
            ++counted;
            if (IsJapanese(ch)) ++japanese;
        }
    }
    // Takes a strict majority: 2 of 4 is not enough, 3 of 5 is. Text with nothing to count is not
    // Japanese.
    return japanese > counted / 2;
}

bool LineBreaking::CanLineBreak(LineBreakRules rules, char32_t ch, char32_t previousChar, int& consumeChars) {
    if (rules == LineBreakRules::EUROPEAN) {
        consumeChars = 1;
        // Only the first space of a run is a break, and it is consumed with the word before it.
        // Under the Japanese rules nothing is consumed, so `ch` starts the next piece.
        return ch == U' ' && previousChar != U' ';
    }
    consumeChars = 0;
    return !japaneseNoLineBreakBefore.contains(ch) && !japaneseNoLineBreakAfter.contains(previousChar);
}

std::string LineBreaking::Wrap(std::string_view text, int lineWidth, int maxLineCount, bool encoding,
                               const WidthOf& widthOf) {
    if (lineWidth < 1) return std::string(text);
    return Wrapper(text, lineWidth, maxLineCount).Run(encoding, widthOf);
}

}  // namespace bramble
