#include "platform/widgets/UIDraggablePanel.h"

#include <cmath>
#include <utility>

#include "foundation/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"
#include "platform/widgets/HitBox.h"

namespace bramble {
namespace {

constexpr float returnStrength = 13;
constexpr float jumpStrength = 10000;
constexpr float softEdge = 8;
// How fast things die away, per second.
constexpr float coastDecayOutOfBounds = 45;
constexpr float wheelDecay = 18;
constexpr float flingMemory = 30;
// In units.
constexpr float stillEnough = 0.5f;
constexpr float strayTolerance = 0.001f;
// Past the end, the content follows the finger only this much.
constexpr float overdragShare = 0.4f;

float ShareGone(float rate, float seconds) { return 1 - std::exp(-rate * seconds); }

/// The move along one axis that leaves no gap in the window. Content that fits goes to its rest position instead.
float Correction(float low, float high, float windowLow, float windowHigh, float toRest) {
    if (high - low <= windowHigh - windowLow) return toRest;
    if (low > windowLow) return windowLow - low;
    return high < windowHigh ? windowHigh - high : 0;
}

}  // namespace

BRAMBLE_COMPONENT(UIDraggablePanel);
BRAMBLE_COMPONENT(DragForwarder);
BRAMBLE_COMPONENT(PanelSpring);

void UIDraggablePanel::Describe(ComponentType<UIDraggablePanel>& type) {
    type.Tag("Scroll");
    type.OwnNode();
    type.Field("axis", &UIDraggablePanel::axis);
    type.Field("dragEffect", &UIDraggablePanel::dragEffect);
    type.Field("restPosition", &UIDraggablePanel::restPosition);
    type.Field("staysInBounds", &UIDraggablePanel::staysInBounds);
    type.Field("wheelFactor", &UIDraggablePanel::wheelFactor);
    type.Field("coastDecay", &UIDraggablePanel::coastDecay);
    type.Field("DisallowHorizontalMovement", &UIDraggablePanel::DisallowHorizontalMovement);
    type.Field("DisallowVerticalMovement", &UIDraggablePanel::DisallowVerticalMovement);
    type.Field("size", &UIDraggablePanel::authoredWindow);
}

UIDraggablePanel* UIDraggablePanel::Serving(const Node& node) {
    const auto* forwarder = node.Get<DragForwarder>();
    UIDraggablePanel* scroller = forwarder ? forwarder->target.Get() : node.GetInParents<UIDraggablePanel>();
    return scroller && scroller->IsRunning() ? scroller : nullptr;
}

ClipPanel& UIDraggablePanel::panel() const {
    auto& clip = node().GetOrAdd<ClipPanel>();
    if (const auto window = std::exchange(authoredWindow, std::nullopt)) {
        clip.clipRange = {0, 0, window->x, window->y};
        if (!clip.Clips()) {
            clip.mode = ClipMode::Soft;
            clip.softness = AlongAxis({softEdge, softEdge, 0}).XY();
        }
    }
    return clip;
}

void UIDraggablePanel::WhenCreated() { panel(); }

void UIDraggablePanel::WhenDisabled() {
    HitArea::WhenDisabled();
    currentMomentum = wheelDistance = {};
}

std::optional<float> UIDraggablePanel::DistanceAt(const Affine& toPixels, Vector2 screenPoint) const {
    const Bounds window = panel().Window();
    return DistanceToBox(toPixels, screenPoint, window.Center(), window.Size());
}

Bounds UIDraggablePanel::PaddedContent() const {
    const Bounds content = bounds();
    const Vector2 softness = panel().ActiveSoftness();
    const Vector3 padding{softness.x, softness.y, 0};
    return {content.min - padding, content.max + padding};
}

bool UIDraggablePanel::shouldMoveVertically() const { return PaddedContent().Size().y > panel().clipRange.w; }
bool UIDraggablePanel::shouldMoveHorizontally() const { return PaddedContent().Size().x > panel().clipRange.z; }

Vector3 UIDraggablePanel::AlongAxis(Vector3 offset) const {
    return {axis == ScrollAxis::Vertical ? 0 : offset.x, axis == ScrollAxis::Horizontal ? 0 : offset.y, 0};
}

Vector3 UIDraggablePanel::AlongFreeAxes(Vector3 offset) const {
    return AlongAxis({shouldMoveHorizontally() ? offset.x : 0, shouldMoveVertically() ? offset.y : 0, 0});
}

float UIDraggablePanel::GetScrolledAmountVertical() {
    if (scrollAmountVertical >= 0) return scrollAmountVertical;
    const Bounds content = PaddedContent();
    const Bounds window = panel().Window();
    const float height = content.Size().y;
    const float below = height > 0 ? Clamp01((window.min.y - content.min.y) / height) : 0;
    const float above = height > 0 ? Clamp01((content.max.y - window.max.y) / height) : 0;
    const float hidden = below + above;
    return scrollAmountVertical = hidden > 0.001f ? 1 - below / hidden : 0;
}

void UIDraggablePanel::MoveRelative(Vector3 relative) {
    if (DisallowHorizontalMovement) relative.x = 0;
    if (DisallowVerticalMovement) relative.y = 0;
    panel().ShiftContent(relative);
    scrollAmountVertical = -1;
}

Vector3 UIDraggablePanel::OffsetToRest(const Bounds& content) const {
    const Bounds window = panel().Window();
    const Vector3 toLow = window.min - content.min;
    const Vector3 toHigh = window.max - content.max;
    return AlongAxis({Lerp(toLow.x, toHigh.x, restPosition.x), Lerp(toHigh.y, toLow.y, restPosition.y), 0});
}

Vector3 UIDraggablePanel::OffsetIntoBounds() const {
    const Bounds content = PaddedContent();
    const Bounds window = panel().Window();
    const Vector3 toRest = OffsetToRest(content);
    const Vector3 offset =
        AlongAxis({Correction(content.min.x, content.max.x, window.min.x, window.max.x, toRest.x),
                   Correction(content.min.y, content.max.y, window.min.y, window.max.y, toRest.y), 0});
    return offset.Magnitude() > strayTolerance ? offset : Vector3{};
}

bool UIDraggablePanel::RestrictWithinBounds(bool instant) {
    const Vector3 offset = OffsetIntoBounds();
    if (offset == Vector3::Zero()) return false;
    currentMomentum = wheelDistance = {};
    if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
        PanelSpring::Begin(node(), node().LocalPosition() + offset, returnStrength);
    } else {
        MoveRelative(offset);
    }
    return true;
}

bool UIDraggablePanel::IsSpringing() const {
    const auto* spring = node().Get<PanelSpring>();
    return spring && spring->IsEnabled();
}

void UIDraggablePanel::DisableSpring() {
    if (auto* spring = node().Get<PanelSpring>()) spring->SetEnabled(false);
}

void UIDraggablePanel::ResetPosition() {
    DisableSpring();
    currentMomentum = wheelDistance = {};
    panel().ShiftContent(OffsetToRest(PaddedContent()));
    scrollAmountVertical = -1;
    restedAt = node().LocalPosition();
}

void UIDraggablePanel::ContentChanged() {
    scrollAmountVertical = -1;
    const Vector4& window = panel().clipRange;
    const bool unmoved = restedAt ? restedAt->XY() == node().LocalPosition().XY() : window.x == 0 && window.y == 0;
    const bool underWay = IsSpringing() || currentMomentum != Vector3::Zero() || wheelDistance != Vector3::Zero();
    if (staysInBounds && unmoved && !underWay) ResetPosition();
}

void UIDraggablePanel::Scroll(float delta) {
    if (!IsRunning() || wheelFactor == 0) return;
    DisableSpring();
    const float distance = delta * wheelFactor;
    wheelDistance += AlongFreeAxes(axis == ScrollAxis::Horizontal ? Vector3{distance, 0, 0} : Vector3{0, -distance, 0});
}

void UIDraggablePanel::Grab() {
    ++fingers;
    currentMomentum = wheelDistance = {};
    if (staysInBounds) DisableSpring();
}

void UIDraggablePanel::Drag(Vector2 pixels) {
    const Camera* camera = Camera::ForLayer(node().layer);
    if (!camera || !IsRunning()) return;
    DisableSpring();
    dragged = true;
    const Affine toPixels = camera->WorldToPixels() * (node().Parent() ? node().Parent()->ToWorld() : Affine{});
    Vector3 offset = AlongFreeAxes(toPixels.Inverse().MapVector({pixels.x, pixels.y, 0}));
    if (staysInBounds && Vector3::Dot(OffsetIntoBounds(), offset) < 0) offset *= overdragShare;
    MoveRelative(offset);
    draggedThisFrame += offset;
    if (staysInBounds && dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
}

void UIDraggablePanel::Release() {
    if (--fingers == 0 && staysInBounds && IsRunning()) RestrictWithinBounds(false);
}

void UIDraggablePanel::LateStep() {
    const float seconds = Time::Delta();
    const Vector3 moved = std::exchange(draggedThisFrame, {});
    if (fingers == 0) {
        Coast(seconds);
    } else if (dragEffect != DragEffect::None && seconds > 0) {
        // The momentum with which the content would go on at the finger's recent speed.
        const Vector3 fling = moved / (seconds * coastDecay * coastPerMomentum);
        currentMomentum = Vector3::Lerp(currentMomentum, fling, ShareGone(flingMemory, seconds));
    }
    FollowContent();
    if (dragged && fingers == 0 && currentMomentum == Vector3::Zero()) {
        dragged = false;
        onDragFinished();
    }
}

void UIDraggablePanel::Coast(float seconds) {
    if (wheelDistance != Vector3::Zero()) {
        const Vector3 step =
            wheelDistance * (wheelDistance.Magnitude() < stillEnough ? 1 : ShareGone(wheelDecay, seconds));
        wheelDistance -= step;
        MoveRelative(step);
        if (staysInBounds) RestrictWithinBounds(true);
    }
    if (currentMomentum == Vector3::Zero()) return;

    const Vector3 spent = currentMomentum * ShareGone(coastDecay, seconds);
    currentMomentum -= spent;
    MoveRelative(AlongAxis(spent * coastPerMomentum));
    if (staysInBounds && Vector3::Dot(OffsetIntoBounds(), currentMomentum) < 0) {
        const bool bounces = dragEffect == DragEffect::MomentumAndSpring;
        currentMomentum *= bounces ? 1 - ShareGone(coastDecayOutOfBounds, seconds) : 0;
    }
    if (currentMomentum.Magnitude() * coastPerMomentum >= stillEnough) return;
    // The last bit goes too, so that a push ends exactly as far as it was meant to.
    MoveRelative(AlongAxis(std::exchange(currentMomentum, {}) * coastPerMomentum));
    if (staysInBounds) RestrictWithinBounds(false);
}

void UIDraggablePanel::FollowContent() {
    const Bounds content = bounds();
    const Vector4 window = panel().clipRange;
    const bool resized = content != lastContent || window.z != lastClipRange.z || window.w != lastClipRange.w;
    if (window != lastClipRange) scrollAmountVertical = -1;
    lastContent = content;
    lastClipRange = window;
    if (!resized) return;
    ContentChanged();
    if (staysInBounds && fingers == 0 && currentMomentum == Vector3::Zero() && !IsSpringing())
        RestrictWithinBounds(false);
}

void DragForwarder::Describe(ComponentType<DragForwarder>& type) {
    type.Field("target", &DragForwarder::target);
    type.Shortcut("scrolls", "target");
}

void DragForwarder::WhenCreated() { HitBox::EnsureOn(node()); }

PanelSpring& PanelSpring::Begin(Node& node, Vector3 target, float strength) {
    auto& spring = node.GetOrAdd<PanelSpring>();
    spring.target = target;
    spring.strength = strength;
    spring.SetEnabled(true);
    if (strength >= jumpStrength) spring.MoveTo(target);
    return spring;
}

void PanelSpring::MoveTo(Vector3 position) {
    if (auto* panel = node().Get<ClipPanel>()) panel->ShiftContent(position - node().LocalPosition());
    node().SetLocalPosition(position);
}

void PanelSpring::FrameStep() {
    const Vector3 next = Vector3::Lerp(node().LocalPosition(), target, ShareGone(strength, Time::Delta()));
    const bool arrived = Vector3::Distance(next, target) < stillEnough;
    MoveTo(arrived ? target : next);
    if (!arrived) return;
    SetEnabled(false);
    onFinished();
}

}  // namespace bramble
