#pragma once

#include <string>
#include <vector>

namespace bramble {

class LabelWidget;

/// Where the characters of a text fall when a label wraps it. Distances are in font sizes from the top left corner.
class WrappedLines {
public:
    WrappedLines(const LabelWidget& label, std::u32string text);

    int Count() const { return static_cast<int>(lines.size()); }
    float LineHeight() const;
    int StartOf(int line) const { return At(line).start; }
    int LengthOf(int line) const { return At(line).length; }
    int LineOf(int position) const;
    /// In the unwrapped text. Both arguments are clamped.
    int PositionOf(int line, int column) const;
    /// Of the first `column` characters of a line.
    float WidthOf(int line, int column) const;
    /// The column after the character at `x`.
    int ColumnAt(int line, float x) const;

private:
    struct Line {
        int start = 0;
        int length = 0;
    };

    const Line& At(int line) const;

    const LabelWidget& label;
    std::u32string text;
    std::vector<Line> lines;
};

}  // namespace bramble
