#pragma once

#include <string>
#include <vector>

#include "platform/widgets/Widget.h"

namespace bramble {

class UIFont;

BRAMBLE_NAMED_ENUM(LabelEffect, None, Shadow, Outline);

/// A text. Its node's scale is the font size, and its pivot also aligns its lines.
/// Set the fields freely: it is laid out again only when one of them has changed.
class LabelWidget : public Widget {
public:
    static void Describe(ComponentType<LabelWidget>& type);

    LabelWidget() { depth = 250; }

    std::string text;
    /// None is the default font.
    Ref<UIFont> font;
    /// The width at which lines wrap, in units; 0 is no limit.
    float lineWidth = 0;
    /// 0 is no limit.
    int maxLineCount = 0;
    /// Draws a text that would be cut off smaller instead.
    bool shrinkToFit = false;
    /// Whether "[RRGGBB]" and "[-]" are colour codes. Switch it off for what players wrote.
    bool encoding = true;
    LabelEffect effectStyle = LabelEffect::None;
    Color effectColor = Color::Black();

    void SetFontSize(float size) { SetSize({size, size}); }
    /// The font that it draws with.
    UIFont* GetFont() const;
    const std::string& WrappedText() const { return CurrentLayout().wrapped; }
    /// The printed size in font sizes.
    Vector2 RelativeSize() const override;
    /// The printed size in units.
    Vector2 PrintedSize() const { return Vector2::Scale(RelativeSize(), Size()); }
    /// Lays the text out again before it is next used.
    void FontChanged() { layout.font = nullptr; }

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void Start() override;
    void Fill(DrawList& list, const WidgetLook& look) override;

private:
    struct Layout {
        // What it was made from.
        std::string text;
        Ref<const UIFont> font;
        float maxWidth = 0;
        int maxLineCount = 0;
        bool shrinkToFit = false;
        bool encoding = false;

        std::string wrapped;
        Vector2 printedSize;
        float shrink = 1;
        unsigned version = 0;
    };
    /// What the quads were made from.
    struct MeshKey {
        unsigned layoutVersion = 0;
        int pixelSize = 0;
        Pivot pivot = Pivot::Center;
        LabelEffect effect = LabelEffect::None;
        Color color, effectColor, tint;
        /// Held, so that a draw list never outlives the texture that it names.
        std::shared_ptr<Texture> glyphs;
        bool operator==(const MeshKey&) const = default;
    };

    const Layout& CurrentLayout() const;
    void WrapAndShrink(const UIFont& printer) const;
    void BuildQuads();
    void Track(UIFont* tracked);

    mutable Layout layout;
    mutable Ref<UIFont> defaultFont;
    MeshKey mesh;
    std::vector<Vertex> quads;
    Ref<UIFont> trackedFont;
};

}  // namespace bramble
