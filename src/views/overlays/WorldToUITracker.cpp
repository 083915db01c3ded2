/*
 * Keeps a node of the overlay panel over a world node, recomputing its place when the target moves
 * or the screen height changes. PointToTransform supplies the target and listens for its
 * destruction; it has to run before Start, whose first frame step destroys a node without a
 * target. After that each frame step also hides or shows ChildObject to match the target. The
 * static functions need no tracker: Position uses fixed arithmetic, the others go through a pair
 * of cameras.
 */
#include "views/overlays/WorldToUITracker.h"

#include "foundation/Constants.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"
#include "platform/widgets/UISpace.h"
#include "views/ViewSupport.h"
#include "views/world/WorldView.h"

namespace bramble {
namespace {

/// The share of the screen's height that a step along one tile axis climbs, at a camera size of 1.
constexpr float kRisePerTile = 0.265f;

}  // namespace

BRAMBLE_COMPONENT(WorldToUITracker);

void WorldToUITracker::Describe(ComponentType<WorldToUITracker>& type) {
    type.Field("RelayClickToTarget", &WorldToUITracker::RelayClickToTarget);
    type.Field("useLocalPosition", &WorldToUITracker::useLocalPosition);
    type.Field("ChildObject", &WorldToUITracker::ChildObject);
    type.Handler("OnPress", &WorldToUITracker::OnPress);
}

// Takes no camera transform into account. On a screen 600 high the rise is 0.265 * 600 = 159, so
// one tile along x lands at y = -159 for a camera size of 1 and at -79.5 for a size of 2.
void WorldToUITracker::Position(Vector3 worldPoint, const WorldView& world, Node& placed) {
    const float rise = kRisePerTile * UISpace::ScreenSize().y;
    const Vector3 projected{(worldPoint.x + worldPoint.z) * rise * Constants::PIXELS_TILE_W_H_RATIO,
                            (worldPoint.z - worldPoint.x) * rise, 1};
    placed.SetLocalPosition(projected / world.UIOrthographicSize);
}

void WorldToUITracker::PositionUsingWorld(Vector3 worldPoint, const Camera& uiCamera, const WorldView& world,
                                          Node& placed) {
    if (world.Camera) PositionUsingWorldCamera(*world.Camera, worldPoint, uiCamera, placed);
}

void WorldToUITracker::PositionUsingWorldCamera(const Camera& worldCamera, Vector3 worldPoint, const Camera& uiCamera,
                                                Node& placed) {
    placed.SetPosition(GetScreenPositionFromWorldCamera(worldCamera, worldPoint, uiCamera));
}

// Viewport coordinates are what the two cameras share, whatever their sizes. The depth is then
// fixed at 1, so that the distance from the world camera doesn't leak into the overlay.
Vector3 WorldToUITracker::GetScreenPositionFromWorldCamera(const Camera& worldCamera, Vector3 worldPoint,
                                                           const Camera& uiCamera) {
    Vector3 position = uiCamera.ViewportToWorld(worldCamera.WorldToViewport(worldPoint));
    position.z = 1;
    return position;
}

void WorldToUITracker::PointToTransform(Node* target, Vector3 targetOffset) {
    // Without this, the end of the former target could still destroy a tracker that has moved on.
    if (pointingTransform) pointingTransform->Destroyed.Remove(this);
    pointingTransform = target ? &target->GetOrAdd<TrackedObject>() : nullptr;
    if (!target) return;
    pointingTransform->Destroyed.Add(this, [this] { PointingTransform_Destroyed(); });
    offset = targetOffset;
}

// A hidden holder gets no frame step in which to notice.
void WorldToUITracker::PointingTransform_Destroyed() {
    // An active holder is left to FrameStep, which destroys it once the reference is empty.
    if (!node().IsActiveInHierarchy()) node().Destroy();
}

void WorldToUITracker::OnPress(bool pressed) {
    if (RelayClickToTarget && pointingTransform) pointingTransform->node().Send("OnUIPress", pressed);
}

void WorldToUITracker::Start() {
    world = WorldView::current();
    // Makes an ordinary target position count as changed, so that the frame step below places the
    // node at once.
    lastPosition.z = 1000;
    FrameStep();
}

void WorldToUITracker::FrameStep() {
    if (!pointingTransform) return node().Destroy();
    const Node& target = pointingTransform->node();
    // Equal values mean the two are out of step: disabled is true while the target is active, or
    // false while it isn't. ChildObject is thus touched only on a change.
    if (IsDisabled == target.IsActiveSelf()) {
        IsDisabled = !IsDisabled;
        views::SetActive(ChildObject, !IsDisabled);
    }

    // A resize can change the overlay's units as well, when the window turns narrower or wider than 4:3.
    const Vector3 position = useLocalPosition ? target.LocalPosition() : target.Position();
    const float screenHeight = UISpace::ScreenSize().y;
    if ((position == lastPosition && screenHeight == lastScreenHeight) || !world) return;
    lastPosition = position;
    lastScreenHeight = screenHeight;
    Position(position + offset, *world, node());
}

}  // namespace bramble
