/*
 * Turns a string into glyph quads in two cached stages. CurrentLayout wraps and measures the text
 * in font sizes, and does so again only when one of its inputs differs. Fill then compares a
 * MeshKey, which carries the layout's version, and calls BuildQuads only when that differs. Size
 * queries need the first stage alone, so they work before anything is drawn. From Start on, an
 * enabled label is also registered with the presenter for its font.
 */
#include "platform/widgets/LabelWidget.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "foundation/Presenter.h"
#include "platform/scene/ComponentType.h"
#include "platform/text/DynamicFont.h"
#include "platform/text/UIFont.h"

namespace bramble {
namespace {

constexpr float defaultFontSize = 22;
constexpr float endlessLine = 100000;
// Tested before each step, so the last step may end just below it: fifteen steps of 0.94 give
// about 0.395.
constexpr float smallestShrink = 0.4f;
constexpr float shrinkStep = 0.94f;
// In font sizes. An outline hangs a little low, which gives the letters some thickness.
constexpr float outlineDrop = 0.035f;
constexpr float shadowDrop = 0.07f;

// Glyphs are drawn a little larger than they are shown, which keeps them crisp between pixels, and only at a few
// sizes, so that a label that grows or shrinks does not fill the glyph texture.
int RasterSizeFor(float shownPixels) {
    static constexpr int sizes[] = {16, 22, 28, 36, 46, 60, 80, 110, 150};
    // The search leaves out the last size, which is then the answer for anything larger: 25 shown
    // pixels ask for 30 and get 36, but 200 ask for 240 and get 150.
    const auto* fitting = std::find_if(std::begin(sizes), std::end(sizes) - 1,
                                       [&](int size) { return static_cast<float>(size) >= shownPixels * 1.2f; });
    return *fitting;
}

std::string WithLineBreaks(std::string text) {
    for (std::size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;) text.replace(at, 2, "\n");
    return text;
}

}  // namespace

BRAMBLE_COMPONENT(LabelWidget);

void LabelWidget::Describe(ComponentType<LabelWidget>& type) {
    type.Tag("Label");
    type.Property("text", &LabelWidget::text,
                  [](LabelWidget& label, std::string authored) { label.text = WithLineBreaks(std::move(authored)); });
    type.Field("font", &LabelWidget::font);
    type.Field("width", &LabelWidget::lineWidth);
    type.Field("lines", &LabelWidget::maxLineCount);
    type.Field("shrink", &LabelWidget::shrinkToFit);
    type.Field("encoding", &LabelWidget::encoding);
    type.Field("effect", &LabelWidget::effectStyle);
    type.Field("effectColor", &LabelWidget::effectColor);
    type.Attribute<float>("size", &LabelWidget::SetFontSize);
    type.Attribute<std::optional<Color>>("outline", [](LabelWidget& label, std::optional<Color> outline) {
        label.effectStyle = outline ? LabelEffect::Outline : LabelEffect::None;
        label.effectColor = outline.value_or(label.effectColor);
    });
    type.Attribute<float>("fit", [](LabelWidget& label, float width) {
        label.lineWidth = width;
        label.shrinkToFit = true;
        // Without a line limit nothing is ever cut off, so WrapAndShrink would have no reason to
        // shrink.
        if (label.maxLineCount == 0) label.maxLineCount = 1;
    });
}

UIFont* LabelWidget::GetFont() const {
    if (font) return font.Get();
    if (!defaultFont) defaultFont = UIFont::Default();
    return defaultFont.Get();
}

void LabelWidget::WhenCreated() {
    // A scale of one is taken to mean that no size was authored.
    if (node().LocalScale() == Vector3::One()) SetFontSize(defaultFontSize);
}

void LabelWidget::WhenEnabled() {
    // Before Start the presenter has not chosen the font yet; Start then does the first tracking
    // itself.
    if (HasStarted()) Track(GetFont());
}

void LabelWidget::WhenDisabled() { Track(nullptr); }

void LabelWidget::Start() {
    font = Presenter<LabelFontSource>().GetFont(GetFont());
    Track(GetFont());
}

void LabelWidget::Track(UIFont* tracked) {
    // The old registration goes first, so tracking the same font again leaves one registration,
    // and null just ends it.
    if (trackedFont) Presenter<LabelFontSource>().StopTrackingFont(*trackedFont, *this);
    trackedFont = tracked;
    if (trackedFont) Presenter<LabelFontSource>().TrackFont(*trackedFont, *this);
}

Vector2 LabelWidget::RelativeSize() const {
    const Layout& current = CurrentLayout();
    return current.printedSize * current.shrink;
}

const LabelWidget::Layout& LabelWidget::CurrentLayout() const {
    const UIFont* chosen = GetFont();
    if (!chosen) return layout;
    const UIFont& printer = chosen->Effective();
    const float fontSize = std::abs(Size().x);
    // Wrapping works in font sizes: a width of 220 at size 22 is 10. A label without a width keeps
    // the same value at every size, so resizing it does not lay it out again.
    const float maxWidth = lineWidth > 0 && fontSize > 0 ? lineWidth / fontSize : endlessLine;
    if (layout.font == &printer && layout.maxWidth == maxWidth && layout.maxLineCount == maxLineCount &&
        layout.shrinkToFit == shrinkToFit && layout.encoding == encoding && layout.text == text) {
        return layout;
    }
    // The new version tells Fill that its quads are stale, even if the wrapped text comes out the
    // same.
    layout = {text, &printer, maxWidth, maxLineCount, shrinkToFit, encoding, {}, {}, 1, layout.version + 1};
    WrapAndShrink(printer);
    layout.printedSize = printer.CalculatePrintedSize(layout.wrapped, encoding);
    return layout;
}

void LabelWidget::WrapAndShrink(const UIFont& printer) const {
    const auto wrap = [&](int lines) {
        // Smaller letters leave room for more of them, so the width grows as the shrink falls: 10
        // becomes about 10.6 after one step.
        return printer.WrapText(text, layout.maxWidth / layout.shrink, lines, encoding);
    };
    layout.wrapped = wrap(maxLineCount);
    // Wrapping without a line limit shows the whole text; a difference means that the limit cut
    // something off.
    while (shrinkToFit && layout.shrink > smallestShrink && layout.wrapped != wrap(0)) {
        layout.shrink *= shrinkStep;
        layout.wrapped = wrap(maxLineCount);
    }
}

void LabelWidget::Fill(DrawList& list, const WidgetLook& look) {
    if (text.empty() || !CurrentLayout().font) return;
    // The node's y axis is one font size long, so its length on the screen is the height to
    // rasterize for.
    const float shownPixels = list.WorldToPixels().MapVector(node().ToWorld().yAxis).XY().Magnitude() * layout.shrink;
    const MeshKey wanted{layout.version, RasterSizeFor(shownPixels), pivot, effectStyle, color, effectColor,
                         look.tint,      DynamicFont::GlyphTexture()};
    if (mesh != wanted) {
        // Set before building, because BuildQuads reads the pixel size and the tint from it.
        mesh = wanted;
        BuildQuads();
        // The glyph texture filled up half way through, so the first glyphs are on the old one.
        if (mesh.glyphs != DynamicFont::GlyphTexture()) {
            mesh.glyphs = DynamicFont::GlyphTexture();
            BuildQuads();
        }
    }
    list.AddQuads(look.toWorld, quads, {mesh.glyphs.get(), material.get()});
}

void LabelWidget::BuildQuads() {
    // A rebuild of the glyph texture may call FontChanged in the middle of this.
    const UIFont& printer = GetFont()->Effective();
    PrintStyle style{mesh.pixelSize, encoding, FractionOf(pivot).x, effectStyle == LabelEffect::Outline, color};
    quads.clear();
    // The effect is a second copy of the glyphs. It goes in first so that the letters are drawn
    // over it, and it is coloured and moved while it is still alone in the list.
    if (effectStyle != LabelEffect::None) {
        printer.Print(layout.wrapped, style, quads);
        // The effect fades faster than the letters, or it would show through them.
        const float fade = color.a * mesh.tint.a;
        const Color behind = effectColor.WithAlpha(effectColor.a * color.a * fade);
        for (Vertex& corner : quads) {
            corner.color = behind;
            corner.position.y -= style.asOutline ? outlineDrop : shadowDrop;
        }
    }
    style.asOutline = false;
    printer.Print(layout.wrapped, style, quads);

    // Moves the printed text so that the pivot lands on the node's origin. A centred text of 4 by
    // 1 moves by (-2, 0.5), a top left one not at all.
    const Vector2 toCorner = Vector2::Scale(layout.printedSize, Vector2{0, 1} - FractionOf(pivot));
    for (Vertex& corner : quads) {
        corner.position = (corner.position + toCorner) * layout.shrink;
        corner.color = corner.color * mesh.tint;
    }
}

}  // namespace bramble
