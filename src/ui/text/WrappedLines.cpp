/*
 * Wraps a text once, at construction, and notes for each visual line where it starts in the
 * unwrapped text and how many characters it covers. The other methods answer from that table,
 * turning caret positions into lines and columns and back, and ask the label's font for sizes on
 * each call. The label is held by reference, so it must outlive this object.
 */
#include "ui/text/WrappedLines.h"

#include <algorithm>
#include "foundation/Utf16.h"
#include "platform/text/UIFont.h"
#include "platform/widgets/LabelWidget.h"

namespace bramble {

// Wrapping only adds line breaks and drops spaces at them, so the two texts can be walked side by side.
WrappedLines::WrappedLines(const LabelWidget& printer, std::u32string unwrapped)
    : label(printer), text(std::move(unwrapped)), lines(1) {
    const std::string encoded = Utf8::Encode(text);
    const float width = label.lineWidth / label.Size().x;
    const std::u32string wrapped = width > 0 ? Utf8::Decode(label.GetFont()->WrapText(encoded, width, 0)) : text;
    std::size_t position = 0;
    const auto isAt = [&](char32_t character) { return position < text.size() && text[position] == character; };
    for (const char32_t character : wrapped) {
        if (character == U'\n') {
            // A break that took the place of a space or newline consumes it, while one put inside
            // a long word consumes nothing. "ab cd" wrapped as "ab\ncd" gives the lines {0, 2} and
            // {3, 2}.
            if (isAt(U'\n') || isAt(U' ')) ++position;
            lines.push_back({static_cast<int>(position), 0});
            continue;
        }
        while (character != U' ' && isAt(U' ')) ++position;
        if (!isAt(character)) continue;
        // The first matched character fixes the start, since skipped spaces may have moved the
        // position on after the break.
        if (lines.back().length == 0) lines.back().start = static_cast<int>(position);
        lines.back().length = static_cast<int>(++position) - lines.back().start;
    }
}

const WrappedLines::Line& WrappedLines::At(int line) const {
    return lines[static_cast<std::size_t>(std::clamp(line, 0, Count() - 1))];
}

float WrappedLines::LineHeight() const { return label.GetFont()->CalculatePrintedSize("|", false).y; }

int WrappedLines::LineOf(int position) const {
    int line = 0;
    while (line + 1 < Count() && StartOf(line + 1) <= position) ++line;
    return line;
}

int WrappedLines::PositionOf(int line, int column) const {
    return StartOf(line) + std::clamp(column, 0, LengthOf(line));
}

float WrappedLines::WidthOf(int line, int column) const {
    const auto count = static_cast<std::size_t>(PositionOf(line, column) - StartOf(line));
    const std::string start =
        Utf8::Encode(std::u32string_view(text).substr(static_cast<std::size_t>(StartOf(line)), count));
    return start.empty() ? 0 : label.GetFont()->CalculatePrintedSize(start, false).x;
}

int WrappedLines::ColumnAt(int line, float x) const {
    int column = 0;
    while (column < LengthOf(line) && WidthOf(line, column) < x) ++column;
    return column;
}

}  // namespace bramble
