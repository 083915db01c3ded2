/*
 * Fits nodes to the screen: ScreenAnchor sets a node's position and ScreenStretch its scale, both
 * again in every late step, so they follow a change of screen size. Whatever else moves an
 * anchored node in x or y is therefore overwritten. The notch offsets come from one function
 * shared by the whole app, asked anew at each use.
 */
#include "platform/widgets/ScreenAnchor.h"

#include "foundation/AppWide.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"
#include "platform/widgets/UISpace.h"

namespace bramble {
namespace {

struct NotchSource {
    std::function<NotchOffsets()> ask = [] { return NotchOffsets{}; };
};

}  // namespace

BRAMBLE_COMPONENT(ScreenAnchor);
BRAMBLE_COMPONENT(ScreenStretch);

void NotchOffsets::SetSource(std::function<NotchOffsets()> source) {
    AppWide<NotchSource>::Get().ask = std::move(source);
}
NotchOffsets NotchOffsets::Current() { return AppWide<NotchSource>::Get().ask(); }

void ScreenAnchor::Describe(ComponentType<ScreenAnchor>& type) {
    type.Field("side", &ScreenAnchor::side);
    type.Field("relativeOffset", &ScreenAnchor::relativeOffset);
    type.Field("pixelOffset", &ScreenAnchor::pixelOffset);
    type.Field("notchSupport", &ScreenAnchor::notchSupport);
    type.Field("camera", &ScreenAnchor::camera);
    type.Attribute<Pivot>("anchor", [](ScreenAnchor& anchor, Pivot point) {
        // Here the authored position means an offset from the anchor. WhenCreated adds it to
        // pixelOffset before Apply replaces the position.
        anchor.side = point;
        anchor.offsetIsPosition = true;
    });
    type.Shortcut("anchor", "anchor");
}

void ScreenAnchor::WhenCreated() {
    if (offsetIsPosition) pixelOffset += node().LocalPosition().XY();
}

void ScreenAnchor::Apply() {
    const Camera* view = camera ? camera.Get() : Camera::ForLayer(node().layer);
    if (!view) return;
    const Vector2 screen = UISpace::ScreenSize();
    const NotchOffsets notch = notchSupport ? NotchOffsets::Current() : NotchOffsets{};
    // Left and right are crossed; the offsets in the content are written that way.
    const Vector2 low{notch.right, notch.bottom};
    const Vector2 high = screen - Vector2{notch.left, notch.top};
    // On a screen of 1000 by 600 without a notch, TopRight with an offset of (-20, -30) gives
    // (980, 570), which is (0.98, 0.95) of the viewport.
    const Vector2 point = low + Vector2::Scale(high - low, FractionOf(side) + relativeOffset) + pixelOffset;

    Vector3 position = view->ViewportToWorld({point.x / screen.x, point.y / screen.y, 0});
    if (const Node* parent = node().Parent()) position = parent->WorldToLocal(position);
    // Depth stays the node's own.
    node().SetLocalPosition({position.x, position.y, node().LocalPosition().z});
}

void ScreenStretch::Describe(ComponentType<ScreenStretch>& type) {
    type.Field("relativeSize", &ScreenStretch::relativeSize);
    type.Field("inset", &ScreenStretch::inset);
    type.Shortcut("stretch", "relativeSize");
}

void ScreenStretch::Apply() {
    // On 1000 by 600, a relative size of (1, 0.5) and an inset of (40, 0) give 960 by 300.
    const Vector2 size = Vector2::Scale(UISpace::ScreenSize(), relativeSize) - inset;
    const Vector3 scale = node().LocalScale();
    node().SetLocalScale({relativeSize.x != 0 ? size.x : scale.x, relativeSize.y != 0 ? size.y : scale.y, scale.z});
}

}  // namespace bramble
