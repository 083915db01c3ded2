/*
 * Measures widgets and draws them. Measuring walks down from a root node, carries a transform into
 * the target space and grows one box from the corners of each enabled widget. Visibility and
 * drawing walk the other way, from the widget's node up through its ancestors: the first looks for
 * clip panels that hide it, the second lets every group change one shared look before the subclass
 * fills it.
 */
#include "platform/widgets/Widget.h"

#include <optional>

#include "platform/scene/ComponentType.h"
#include "platform/widgets/ClipPanel.h"

namespace bramble {
namespace {

constexpr float faintestAlpha = 0.001f;

// Built up from local transforms, so that the result does not waver while an ancestor moves or pops in from nothing.
void IncludeWidgets(const Node& node, const Affine& toSpace, std::optional<Bounds>& bounds) {
    for (Component* component : node.Components()) {
        const auto* widget = dynamic_cast<const Widget*>(component->AsDrawable());
        if (!widget || !widget->IsEnabled()) continue;
        const Rect rect = widget->LocalRect();
        // All four corners are mapped, because a rotation can make any of them the outermost.
        for (const float x : {rect.x, rect.MaxX()}) {
            for (const float y : {rect.y, rect.MaxY()}) {
                const Vector3 corner = toSpace.MapPoint({x, y, 0});
                // The first corner starts the box, so that the space's origin is not drawn into it
                // by mistake.
                if (!bounds) bounds = Bounds{corner, corner};
                bounds->Include(corner);
            }
        }
    }
    for (const Node* child : node.Children()) {
        // An inactive child takes its whole subtree out. The root's own flag is not tested here.
        if (!child->IsActiveSelf()) continue;
        const Affine local = Affine::Compose(child->LocalPosition(), child->LocalRotation(), child->LocalScale());
        IncludeWidgets(*child, toSpace * local, bounds);
    }
}

Bounds Measure(const Node& root, const Affine& toSpace) {
    std::optional<Bounds> bounds;
    IncludeWidgets(root, toSpace, bounds);
    return bounds.value_or(Bounds{toSpace.origin, toSpace.origin});
}

// Multiplies local transforms up to `space` and leaves out that of `space` itself, so a direct
// child yields just its own. Only a node outside `space` goes through world transforms and an
// inverse.
Affine Between(const Node& node, const Node& space) {
    if (&node == &space) return {};
    if (!node.IsInside(space)) return space.ToWorld().Inverse() * node.ToWorld();
    return Between(*node.Parent(), space) *
           Affine::Compose(node.LocalPosition(), node.LocalRotation(), node.LocalScale());
}

}  // namespace

BRAMBLE_COMPONENT(Widget);

void Widget::Describe(ComponentType<Widget>& type) {
    type.OwnNode();
    type.Field("color", &Widget::color);
    type.Field("pivot", &Widget::pivot);
    type.Attribute<float>("alpha", &Widget::SetAlpha);
    type.Attribute<Vector2>("size", &Widget::SetSize);
}

Bounds Widget::WorldBoundsOf(const Node& root) { return Measure(root, root.ToWorld()); }
Bounds Widget::BoundsOf(const Node& root, const Node& space) { return Measure(root, Between(root, space)); }

// With a relative size of 1 by 1 and a pivot fraction of 0.5 each way this is x -0.5, y -0.5,
// width 1, height 1. The node's scale then stretches it to `Size()`.
Rect Widget::LocalRect() const {
    const Vector2 size = RelativeSize();
    const Vector2 origin = Vector2::Scale(size, FractionOf(pivot));
    return {-origin.x, -origin.y, size.x, size.y};
}

ClipPanel* Widget::Panel() const { return node().GetInParents<ClipPanel>(); }

bool Widget::IsVisible() const {
    if (!IsRunning() || color.a < faintestAlpha) return false;
    for (const Node* above = &node(); above; above = above->Parent()) {
        const auto* panel = above->Get<ClipPanel>();
        if (!panel) continue;
        // The comparison is made in the panel's own space. The box also takes in widgets below
        // this node.
        if (panel->Alpha() < faintestAlpha || !panel->Overlaps(BoundsOf(node(), *above))) return false;
    }
    return true;
}

void Widget::Draw(DrawList& list) {
    if (color.a < faintestAlpha) return;
    WidgetLook look{node().ToWorld()};
    // Nearer groups come first, so an outer group works on what the inner ones left.
    for (const Node* above = &node(); above; above = above->Parent()) {
        for (const Component* component : above->Components()) {
            if (const WidgetGroup* group = component->AsWidgetGroup()) group->Restyle(look, list);
        }
    }
    // The tint starts white and groups may have faded it, hence a second test after the one on the
    // widget's own colour.
    if (look.tint.a >= faintestAlpha) Fill(list, look);
}

}  // namespace bramble
