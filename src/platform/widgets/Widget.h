#pragma once

#include "platform/render/Drawable.h"
#include "platform/widgets/Bounds.h"
#include "platform/widgets/Pivot.h"

namespace bramble {

class ClipPanel;

/// Where and how a widget is drawn, after the groups above it have had their say.
struct WidgetLook {
    Affine toWorld;
    Color tint = Color::White();
};

/// A component that changes how the widgets on and below its node are drawn.
class WidgetGroup : public Component {
public:
    const WidgetGroup* AsWidgetGroup() const final { return this; }
    virtual void Restyle(WidgetLook& look, DrawList& list) const = 0;
};

/// A flat piece of the UI. Its size is its node's local scale, so widgets are leaves of the tree.
class Widget : public Drawable {
public:
    static void Describe(ComponentType<Widget>& type);

    /// The box around the enabled widgets on `root` and its active descendants. With none it is the root's origin.
    static Bounds WorldBoundsOf(const Node& root);
    static Bounds BoundsOf(const Node& root, const Node& space);
    static Bounds BoundsOf(const Node& root) { return BoundsOf(root, root); }

    Color color = Color::White();
    Pivot pivot = Pivot::Center;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    Vector2 Size() const { return node().LocalScale().XY(); }
    void SetSize(Vector2 size) { node().SetLocalScale({size.x, size.y, 1}); }
    /// What the scale is multiplied by to give the drawn size; only labels differ from 1.
    virtual Vector2 RelativeSize() const { return {1, 1}; }
    /// In the node's own space.
    Rect LocalRect() const;

    /// Running, not transparent, and not wholly clipped away.
    bool IsVisible() const;
    /// The nearest one above it.
    ClipPanel* Panel() const;

    void Draw(DrawList& list) final;

protected:
    virtual void Fill(DrawList& list, const WidgetLook& look) = 0;
};

}  // namespace bramble
