#pragma once

#include "platform/widgets/Widget.h"

namespace bramble {

BRAMBLE_NAMED_ENUM(ClipMode, None, Hard, Soft);

/// A group of widgets that can be faded as one and cut to a window. What is cut off cannot be hit either.
class ClipPanel : public WidgetGroup {
public:
    static void Describe(ComponentType<ClipPanel>& type);

    ClipMode mode = ClipMode::None;
    /// The window in the node's own space: x and y are its centre, z its width, w its height.
    Vector4 clipRange;
    /// In soft mode, how far inside the edges widgets start to fade.
    Vector2 softness;
    /// A hint that drawing has no use for.
    bool widgetsAreStatic = false;

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Clamp01(value); }

    bool Clips() const { return mode != ClipMode::None; }
    Bounds Window() const { return Bounds::Around({clipRange.x, clipRange.y, 0}, {clipRange.z, clipRange.w, 0}); }
    /// Zero unless the mode is soft.
    Vector2 ActiveSoftness() const { return mode == ClipMode::Soft ? softness : Vector2{}; }
    /// Whether any of a box in the node's space would show.
    bool Overlaps(const Bounds& box) const;
    /// Moves the node, and with it the content, while the window stays where it is on the screen.
    void ShiftContent(Vector3 offset);

    void Restyle(WidgetLook& look, DrawList& list) const override;

private:
    float alpha = 1;
};

/// One alpha for all the widgets on and below its node, on top of their own.
class PanelAlpha : public WidgetGroup {
public:
    static void Describe(ComponentType<PanelAlpha>& type);

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Clamp01(value); }

    void Restyle(WidgetLook& look, DrawList& list) const override;

private:
    float alpha = 1;
};

}  // namespace bramble
