#pragma once

#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"
#include "platform/text/LineBreaking.h"

namespace bramble {

class DynamicFont;
class FieldContext;
class LabelWidget;

/// How a text is printed.
struct PrintStyle {
    int pixelSize = 32;
    bool encoding = true;
    /// 0 lines up the left ends of the lines, 0.5 their middles, 1 their right ends.
    float alignment = 0;
    bool asOutline = false;
    Color color = Color::White();
};

/// A font as labels know it: it measures, wraps and prints. The built-in ones are the view assets under "Fonts/".
class UIFont : public Component, public LineBreaking {
public:
    static void Describe(ComponentType<UIFont>& type);

    /// The font of the asset "Fonts/" + name; none when there is no such asset.
    static UIFont* Named(std::string_view name);
    static UIFont* Default();

    /// Resource keys of the typefaces; the later ones fill in what the first lacks.
    std::vector<std::string> faces;
    float weight = 0;
    /// Between characters and between lines, in pixels at `DynamicFont::nominalSize`.
    int horizontalSpacing = 0;
    int verticalSpacing = 0;
    /// Raises every glyph by this many font sizes.
    float FontOffsetFix = -0.5f;

    /// A font with a replacement hands all its work to that.
    UIFont* replacement() const { return replacedBy.Get(); }
    void SetReplacement(UIFont* font);
    /// The end of the replacement chain.
    const UIFont& Effective() const;
    DynamicFont* dynamicFont() const;

    /// `maxWidth` is in font sizes; a `maxLineCount` of 0 is no limit. With `encoding`, colour codes count.
    std::string WrapText(std::string_view text, float maxWidth, int maxLineCount, bool encoding = false) const;
    /// In font sizes.
    Vector2 CalculatePrintedSize(std::string_view text, bool encoding) const;
    /// Appends a quad for each glyph, in font sizes from the text's top left corner.
    void Print(std::string_view text, const PrintStyle& style, std::vector<Vertex>& quads) const;

private:
    std::vector<int> LineWidths(std::u32string_view text, bool encoding) const;
    int LineHeight() const;

    Ref<UIFont> replacedBy;
};

/// A font field is "#node", or the name of a built-in font.
void ParseField(std::string_view text, const FieldContext& context, Ref<UIFont>& value);

/// How localisation takes part in a label's life. Install one with InstallPresenter.
class LabelFontSource {
public:
    virtual ~LabelFontSource() = default;
    /// Asked when a label starts; the label then draws with the answer.
    virtual UIFont* GetFont(UIFont* font) { return font; }
    virtual void TrackFont(UIFont& /*font*/, LabelWidget& /*label*/) {}
    virtual void StopTrackingFont(UIFont& /*font*/, LabelWidget& /*label*/) {}
};

}  // namespace bramble
