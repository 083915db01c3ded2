/*
 * Applies panel-wide alpha and clipping while widgets are drawn, by changing the look and the draw
 * list passed to Restyle. ShiftContent scrolls by moving the node and then moving the window back
 * by the same distance.
 */
#include "platform/widgets/ClipPanel.h"

#include "platform/scene/ComponentType.h"

namespace bramble {

BRAMBLE_COMPONENT(ClipPanel);
BRAMBLE_COMPONENT(PanelAlpha);

void ClipPanel::Describe(ComponentType<ClipPanel>& type) {
    type.Field("mode", &ClipPanel::mode);
    type.Field("clipRange", &ClipPanel::clipRange);
    type.Field("softness", &ClipPanel::softness);
    type.Property("alpha", &ClipPanel::Alpha, &ClipPanel::SetAlpha);
    type.Attribute<Vector2>("window", [](ClipPanel& panel, Vector2 size) {
        // The window is centred on the node, and a mode that already clips, such as Soft, is kept.
        panel.clipRange = {0, 0, size.x, size.y};
        if (!panel.Clips()) panel.mode = ClipMode::Hard;
    });
    type.Shortcut("window", "window");
}

bool ClipPanel::Overlaps(const Bounds& box) const {
    const Bounds window = Window();
    // Boxes that only touch the edge count as overlapping, and z is ignored.
    return !Clips() || (box.max.x >= window.min.x && box.min.x <= window.max.x && box.max.y >= window.min.y &&
                        box.min.y <= window.max.y);
}

void ClipPanel::ShiftContent(Vector3 offset) {
    node().SetLocalPosition(node().LocalPosition() + offset);
    const Vector3 scale = node().LocalScale();
    // The offset is in the parent's space but the window is in the node's own, hence the division:
    // at scale 2, an offset of 10 moves the window by -5. A zero scale is skipped to avoid
    // dividing by it.
    if (scale.x != 0) clipRange.x -= offset.x / scale.x;
    if (scale.y != 0) clipRange.y -= offset.y / scale.y;
}

void ClipPanel::Restyle(WidgetLook& look, DrawList& list) const {
    look.tint.a *= alpha;
    if (!Clips()) return;
    const Vector3 corner = Window().min;
    list.Clip(node().ToWorld(), {corner.x, corner.y, clipRange.z, clipRange.w}, ActiveSoftness());
}

void PanelAlpha::Describe(ComponentType<PanelAlpha>& type) {
    type.Property("alpha", &PanelAlpha::Alpha, &PanelAlpha::SetAlpha);
}

void PanelAlpha::Restyle(WidgetLook& look, DrawList& /*list*/) const {
    if (IsEnabled()) look.tint.a *= alpha;
}

}  // namespace bramble
