/*
 * Scales a node so that its picture fills the visible area across the pan direction, then points
 * the tween beside it at the overhang along that direction. FrameStep runs the setup once, as soon
 * as the tween is absent or not enabled. StartTween can be called on either side of that: before
 * the setup it leaves its request in AutoStartTween, afterwards it switches the tween on itself.
 */
#include "ui/widgets/AnimationAspectFixer.h"

#include "platform/render/Camera.h"
#include "platform/widgets/AuthoredTweens.h"
#include "platform/widgets/ClipPanel.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(AnimationAspectFixer);

void AnimationAspectFixer::Describe(ComponentType<AnimationAspectFixer>& type) {
    type.Field("panDirection", &AnimationAspectFixer::panDirection);
    type.Field("AutoStartTween", &AnimationAspectFixer::AutoStartTween);
    type.Field("mode", &AnimationAspectFixer::mode);
    type.Field("centreOn", &AnimationAspectFixer::centreOn);
}

void AnimationAspectFixer::WhenCreated() {
    tweener = node().Get<PositionTween>();
    // An enabled tween would hold back the setup in FrameStep and would move before its end points
    // are known.
    if (tweener) tweener->SetEnabled(false);
    if (!centreOn) centreOn = node();
}

void AnimationAspectFixer::FrameStep() {
    if (!tweenerRun && !(tweener && tweener->IsEnabled())) SetupZoomAndTween();
}

void AnimationAspectFixer::StartTween() {
    if (!tweenerRun) {
        AutoStartTween = true;
    } else if (tweener) {
        tweener->SetEnabled(true);
    }
}

void AnimationAspectFixer::SetupZoomAndTween() {
    tweenerRun = true;
    for (UIImageWithPathSymbol* image : node().GetAllInChildren<UIImageWithPathSymbol>()) image->Load();
    const Vector3 picture = LocalExtent(Widget::WorldBoundsOf(centreOn ? *centreOn : node()));
    const Vector3 visible = LocalExtent(VisibleInWorld());
    // Guards the divisions below. The setup counts as done even so, and FrameStep does not try
    // again.
    if (picture.x <= 0 || picture.y <= 0) return;

    const bool sideways = panDirection == PanDirection::Right || panDirection == PanDirection::Left;
    // With 16 by 9 visible and a picture of 20 by 10, panning sideways gives a zoom of 0.9, a
    // width of 18 and an excess of 2. For Right the node then goes from x = 1 to x = -1.
    const float zoom = sideways ? visible.y / picture.y : visible.x / picture.x;
    const float excess = sideways ? picture.x * zoom - visible.x : picture.y * zoom - visible.y;
    if (excess <= 0) return;

    const bool fromPositive = panDirection == PanDirection::Right || panDirection == PanDirection::Up;
    const float offset = fromPositive ? excess / 2 : -excess / 2;
    const Vector3 start = sideways ? Vector3{offset, 0, 0} : Vector3{0, offset, 0};
    const Vector3 scale = node().LocalScale();
    node().SetLocalScale({scale.x * zoom, scale.y * zoom, scale.z});
    node().SetLocalPosition(start);
    if (!tweener) return;
    tweener->from = start;
    tweener->to = start * -1;
    tweener->SetEnabled(AutoStartTween);
}

Bounds AnimationAspectFixer::VisibleInWorld() const {
    // Panel mode without a clipping panel above the node falls back to the camera.
    if (const auto* panel = mode == Mode::PanelMode ? node().GetInParents<ClipPanel>() : nullptr) {
        const Bounds window = panel->Window();
        return {panel->node().LocalToWorld(window.min), panel->node().LocalToWorld(window.max)};
    }
    const Camera& camera = *RootUI::FindOrCreateRootUI().uiCamera;
    return {camera.ViewportToWorld({0, 0, 0}), camera.ViewportToWorld({1, 1, 0})};
}

Vector3 AnimationAspectFixer::LocalExtent(const Bounds& inWorld) const {
    // Taking the difference of two converted corners cancels the node's position but keeps its
    // scale, so the zoom can multiply the present scale.
    return node().WorldToLocal(inWorld.max) - node().WorldToLocal(inWorld.min);
}

}  // namespace bramble
