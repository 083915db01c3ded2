/*
 * Lays out text for labels: it measures lines, wraps them and emits textured quads. `Print` relies
 * on `LineWidths`, which skips the same colour codes and missing glyphs, so that the widths used
 * for alignment match what is drawn. Widths are added up in whole pixels at the nominal size and
 * only then turned into font sizes. Wrapping, measuring and printing first hand over to a
 * replacement font, so that spacing and offsets come from the same font as the glyphs.
 */
#include "platform/text/UIFont.h"

#include <algorithm>

#include "foundation/Rounding.h"
#include "foundation/Utf16.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "platform/text/DynamicFont.h"
#include "platform/text/Markup.h"

namespace bramble {
namespace {

constexpr float nominalSize = DynamicFont::nominalSize;
// The baseline lies this far below the middle of the line, which centres capitals and digits.
constexpr float baselineDrop = 0.34f;

float InSizes(int pixels) { return static_cast<float>(pixels) / nominalSize; }

// The corners run clockwise from the bottom left. Areas count upwards, but the larger v belongs to
// the bottom edge, hence the crossed pairing.
void AppendQuad(std::vector<Vertex>& quads, const Glyph& glyph, Vector2 pen, Color color) {
    const Rect& area = glyph.area;
    const Rect& uv = glyph.uv;
    quads.push_back({pen + Vector2{area.x, area.y}, {uv.x, uv.MaxY()}, color});
    quads.push_back({pen + Vector2{area.x, area.MaxY()}, {uv.x, uv.y}, color});
    quads.push_back({pen + Vector2{area.MaxX(), area.MaxY()}, {uv.MaxX(), uv.y}, color});
    quads.push_back({pen + Vector2{area.MaxX(), area.y}, {uv.MaxX(), uv.MaxY()}, color});
}

// The first entry is the style's own colour and is never popped, so a surplus "[-]" changes
// nothing. New colours take their alpha from it, which lets coloured parts fade with the rest.
void ApplyCode(const ColorCode& code, std::vector<Color>& colors) {
    if (code.rgb) {
        const auto channel = [&](int shift) { return static_cast<float>(*code.rgb >> shift & 0xFF) / 255; };
        colors.push_back({channel(16), channel(8), channel(0), colors.front().a});
    } else if (colors.size() > 1) {
        colors.pop_back();
    }
}

}  // namespace

BRAMBLE_COMPONENT(UIFont);

void UIFont::Describe(ComponentType<UIFont>& type) {
    type.Field("faces", &UIFont::faces);
    type.Field("weight", &UIFont::weight);
    type.Field("horizontalSpacing", &UIFont::horizontalSpacing);
    type.Field("verticalSpacing", &UIFont::verticalSpacing);
    type.Field("FontOffsetFix", &UIFont::FontOffsetFix);
}

UIFont* UIFont::Named(std::string_view name) {
    const ViewAsset* asset = ViewAsset::Load("Fonts/" + std::string(name));
    return asset ? asset->Get<UIFont>() : nullptr;
}

UIFont* UIFont::Default() { return Named("Body"); }

void ParseField(std::string_view text, const FieldContext& context, Ref<UIFont>& value) {
    value = nullptr;
    if (text.empty()) return;
    // A name that leads to no font is an error, while an empty text has already left the field
    // without one.
    value = text.starts_with('#') ? context.FindNode(text).Get<UIFont>() : UIFont::Named(text);
    if (!value) throw FieldError("unknown font \"" + std::string(text) + "\"");
}

void UIFont::SetReplacement(UIFont* font) {
    if (font == this) font = nullptr;
    // A chain that led back here would never end.
    for (UIFont* link = font; link; link = link->replacement()) {
        // If A is replaced by B and B is now to be replaced by A, the walk starts at A, finds its
        // link to B and cuts it. B then hands over to A, and A to nothing.
        if (link->replacedBy == this) link->replacedBy = nullptr;
    }
    replacedBy = font;
}

const UIFont& UIFont::Effective() const { return replacedBy ? replacedBy->Effective() : *this; }

DynamicFont* UIFont::dynamicFont() const {
    const UIFont& font = Effective();
    return font.faces.empty() ? nullptr : &DynamicFont::Of(font.faces, font.weight);
}

int UIFont::LineHeight() const { return DynamicFont::nominalSize + verticalSpacing; }

std::string UIFont::WrapText(std::string_view text, float maxWidth, int maxLineCount, bool encoding) const {
    if (replacedBy) return replacedBy->WrapText(text, maxWidth, maxLineCount, encoding);
    DynamicFont* glyphs = dynamicFont();
    // Without faces a character is only as wide as the spacing.
    const auto widthOf = [&](char32_t ch) { return horizontalSpacing + (glyphs ? glyphs->Width(ch) : 0); };
    return Wrap(text, RoundHalfEvenToInt(maxWidth * nominalSize), maxLineCount, encoding, widthOf);
}

// Needs at least one face, as the dynamic font is used unchecked. The result has one entry for
// each line, even for an empty text, so callers may take its maximum directly.
std::vector<int> UIFont::LineWidths(std::u32string_view text, bool encoding) const {
    DynamicFont& glyphs = *dynamicFont();
    std::vector<int> widths{0};
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (const auto code = encoding ? ReadColorCode(text.substr(at)) : std::nullopt) {
            // One less than the length, as the loop itself adds the last step.
            at += code->length - 1;
        } else if (text[at] == U'\n') {
            widths.push_back(0);
        } else if (glyphs.Has(text[at])) {
            widths.back() += horizontalSpacing + glyphs.Width(text[at]);
        }
    }
    return widths;
}

Vector2 UIFont::CalculatePrintedSize(std::string_view text, bool encoding) const {
    if (replacedBy) return replacedBy->CalculatePrintedSize(text, encoding);
    if (faces.empty()) return {};
    const std::vector<int> widths = LineWidths(Utf8::Decode(text), encoding);
    return {InSizes(*std::max_element(widths.begin(), widths.end())),
            InSizes(LineHeight()) * static_cast<float>(widths.size())};
}

void UIFont::Print(std::string_view text, const PrintStyle& style, std::vector<Vertex>& quads) const {
    if (replacedBy) return replacedBy->Print(text, style, quads);
    if (faces.empty()) return;
    DynamicFont& glyphs = *dynamicFont();
    const std::u32string characters = Utf8::Decode(text);
    const std::vector<int> widths = LineWidths(characters, style.encoding);
    const int widest = *std::max_element(widths.begin(), widths.end());
    const auto startOf = [&](std::size_t line) {
        // With a widest line of 100 pixels, a line of 60 and an alignment of 0.5, the line is
        // indented by 20. Vertically, y falls from 0 at the top, and the half line leads to the
        // middle of the line.
        return Vector2{InSizes(widest - widths[line]) * style.alignment,
                       FontOffsetFix - baselineDrop - InSizes(LineHeight()) * (static_cast<float>(line) + 0.5f)};
    };

    std::vector<Color> colors{style.color};
    std::size_t line = 0;
    Vector2 pen = startOf(line);
    for (std::size_t at = 0; at < characters.size(); ++at) {
        const char32_t ch = characters[at];
        if (const auto code =
                style.encoding ? ReadColorCode(std::u32string_view(characters).substr(at)) : std::nullopt) {
            ApplyCode(*code, colors);
            at += code->length - 1;
        } else if (ch == U'\n') {
            pen = startOf(++line);
        } else if (glyphs.Has(ch)) {
            const Glyph glyph = glyphs.GetGlyph(ch, style.pixelSize, style.asOutline);
            if (glyph.area.width > 0) AppendQuad(quads, glyph, pen, colors.back());
            // Has to match the sum in `LineWidths`, or aligned lines would drift. A glyph without
            // area moves the pen too.
            pen.x += InSizes(horizontalSpacing + glyphs.Width(ch));
        }
    }
}

}  // namespace bramble
