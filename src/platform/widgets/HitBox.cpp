/*
 * Gives a node a box for the pointer to hit, either of a set size or measured from its widgets.
 * The box is worked out at each test, so an automatic one follows changes in the widgets.
 */
#include "platform/widgets/HitBox.h"

#include "platform/scene/ComponentType.h"
#include "platform/widgets/Widget.h"

namespace bramble {

BRAMBLE_COMPONENT(HitBox);

void HitBox::Describe(ComponentType<HitBox>& type) {
    type.Field("center", &HitBox::center);
    type.Field("size", &HitBox::size);
    type.Attribute<std::string>("hit", [](HitBox& box, const std::string& text) {
        // The zero size from "auto" is what makes Box measure the widgets. "80 40 10 5" gives a
        // box 80 wide and 40 high, centred on (10, 5).
        const std::vector<float> numbers = text == "auto" ? std::vector<float>{0, 0} : ParseNumbers(text);
        if (numbers.size() != 2 && numbers.size() != 4) throw FieldError(R"(hit is "auto", "w h" or "w h x y")");
        box.size = {numbers[0], numbers[1], 0};
        if (numbers.size() == 4) box.center = {numbers[2], numbers[3], 0};
    });
    type.Shortcut("hit", "hit");
}

void HitBox::EnsureOn(Node& node) {
    // Any kind of HitArea will do, so a custom shape is not doubled by a box.
    if (!node.Get<HitArea>()) node.Add<HitBox>();
}

Bounds HitBox::Box() const {
    if (size != Vector3::Zero()) return Bounds::Around(center, size);
    const Bounds widgets = Widget::BoundsOf(node());
    if (widgets.min == widgets.max) return Bounds::Around(center, {1, 1, 0});
    // Depth is dropped, so the box is flat at z 0.
    return {{widgets.min.x, widgets.min.y, 0}, {widgets.max.x, widgets.max.y, 0}};
}

std::optional<float> HitBox::DistanceAt(const Affine& toPixels, Vector2 screenPoint) const {
    const Bounds box = Box();
    return DistanceToBox(toPixels, screenPoint, box.Center(), box.Size());
}

}  // namespace bramble
