/*
 * Puts the tutorial's arrow into the UI and keeps it on a target node. A target's world position
 * becomes a screen point, through the given camera or else the UI's; that point becomes an offset
 * on the `Pointer` anchor, which moves the picture. Following repeats this in every late step, so
 * a moving target or camera needs no further call. The picture can stay hidden for a while after
 * the start, but its place is kept up to date meanwhile.
 */
#include "triggers/screens/UIPointer.h"

#include "foundation/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Stage.h"
#include "platform/widgets/ScreenAnchor.h"
#include "platform/widgets/UIInteraction.h"
#include "platform/widgets/UISpace.h"
#include "ui/root/RootUI.h"
#include "ui/widgets/UIUtils.h"

namespace bramble {
namespace {

// In pixels: nearer than this to an edge, an arrow from above has no room.
constexpr float leftMargin = 50;
constexpr float topMargin = 150;
constexpr float arrowZ = -50;

float ScreenHeight() { return static_cast<float>(Stage::Get().ScreenHeight()); }

// Screen y grows upwards, so on a screen 1000 pixels high a point at 851 is near the top and one
// at 850 is not.
bool IsNearTop(Vector3 screenPoint) { return screenPoint.y > ScreenHeight() - topMargin; }

// Empty when no camera was given and the UI has none either; callers then leave things as they
// are.
std::optional<Vector3> ScreenPointOf(const Node& target, const Camera* camera) {
    if (const UIInteraction* ui = camera ? nullptr : RootUI::FindUICamera()) camera = ui->node().Get<Camera>();
    return camera ? std::optional(camera->WorldToScreen(target.Position())) : std::nullopt;
}

}  // namespace

BRAMBLE_COMPONENT(UIPointer);

void UIPointer::Describe(ComponentType<UIPointer>& type) {
    type.Field("Pointer", &UIPointer::Pointer);
    type.Field("TimeUntilShown", &UIPointer::TimeUntilShown);
    type.Field("flipVerticalToFit", &UIPointer::flipVerticalToFit);
}

UIPointer* UIPointer::CreateAndAddToUI(UIPointerType pointerType, Node* target, Camera* camera) {
    // Only an undefined type is worked out, and only with a target; without one the upright arrow
    // is used.
    if (pointerType == UIPointerType::Undefined && target) pointerType = CalculatePointerType(*target, camera);
    const bool sideways = pointerType == UIPointerType::Left;
    UIPointer* arrow = CreateAddToUI(sideways ? "UI/UIPointerArrowLeft" : "UI/UIPointerArrow", {0, 0, arrowZ});
    if (!arrow || !target) return arrow;
    if (camera) {
        arrow->PointViewObject(*target, *camera);
    } else {
        // Only the upright arrow may be turned over near the top; the sideways one has its own
        // asset.
        arrow->PointUIViewObject(*target, !sideways);
    }
    return arrow;
}

UIPointer* UIPointer::CreateAddToUI(const std::string& assetPath, Vector3 localPosition) {
    auto* made = RootUI::Add<UIPointer>(assetPath);
    if (made) made->node().SetLocalPosition(localPosition);
    return made;
}

UIPointerType UIPointer::CalculatePointerType(const Node& target, const Camera* camera) {
    const auto point = ScreenPointOf(target, camera);
    if (!point) return UIPointerType::Undefined;
    // The left edge is tested before the top, so a target in the top left corner, say at x = 30,
    // gets the sideways arrow.
    if (point->x < leftMargin) return UIPointerType::Left;
    return IsNearTop(*point) ? UIPointerType::Up : UIPointerType::Down;
}

// Each of these two sets one kind of offset and zeroes the other, so that an earlier placement of
// the other kind does not add to it.
void UIPointer::PointScreen(float x, float y) { Place({}, Vector2{x, y} * UISpace::UnitsPerPixel()); }

void UIPointer::PointViewPort(float x, float y) { Place({x, y}, {}); }

void UIPointer::Place(Vector2 relative, Vector2 absolute) {
    if (!Pointer) return;
    Pointer->relativeOffset = relative;
    Pointer->pixelOffset = absolute;
    Pointer->Apply();
}

void UIPointer::PointUIViewObject(Node& target, bool flip) {
    followingViewObject = target;
    followingCamera = nullptr;
    flipVerticalToFit = flip;
    Follow();
}

void UIPointer::PointViewObject(Node& target, Camera& camera) {
    followingViewObject = target;
    followingCamera = camera;
    Follow();
}

void UIPointer::Start() {
    timeCreated = Time::Now();
    needToShow = TimeUntilShown > 0;
    if (needToShow) UIUtils::SetActiveIfExists(Pointer, false);
}

// Late, so that it does not trail a target that is being tweened.
void UIPointer::LateStep() {
    // Only the picture was hidden, not this component, so this step goes on running and can show
    // it again.
    if (needToShow && Time::Now() - timeCreated >= TimeUntilShown) {
        needToShow = false;
        UIUtils::SetActiveIfExists(Pointer, true);
    }
    Follow();
}

void UIPointer::Follow() {
    // A pointer that follows nothing stops here, which leaves a place set through `PointViewPort`
    // untouched.
    const auto point = followingViewObject ? ScreenPointOf(*followingViewObject, followingCamera.Get()) : std::nullopt;
    if (!point) return;
    PointScreen(point->x, point->y);
    if (flipVerticalToFit && IsNearTop(*point) && Pointer) Pointer->node().SetLocalEuler({0, 0, 180});
}

}  // namespace bramble
