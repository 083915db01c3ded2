/*
 * Moves and zooms a camera over a plane by hand or by script, keeps it within bounds, shakes it
 * and can freeze its picture. Each frame reads input unless a hard pan is running; drags, pinches
 * and coasting move the camera's node and then call UpdateBound, which pulls it back inside.
 * Scripted pans tween the node and zooms tween the Camera, so the two run side by side and are
 * stopped separately. PauseRender replaces the live view with a small still until ResumeRender.
 * Methods without a null check need theCamera to be set.
 */
#include "views/camera/IsoCamera.h"

#include <algorithm>

#include "foundation/Guarded.h"
#include "foundation/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Picture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentType.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/UIDraggablePanel.h"
#include "platform/widgets/UIInteraction.h"
#include "services/device/BrambleDevice.h"
#include "services/screens/RenderTexturePool.h"
#include "views/ViewSupport.h"

namespace bramble {
namespace {

/// The move that mends an overshoot at one side whole, and splits two opposite ones evenly.
float Correction(float first, float second) {
    // The arguments have opposite signs or are 0. An overshoot of 3 at one side and none at the
    // other gives 3; 3 and -1 give 1, which leaves 2 at either side.
    return first != 0 && second != 0 ? (first + second) / 2 : first + second;
}

/// Eases a coordinate back between two edges, and never lets it stray further than `bleed`.
float Constrain(float value, float low, float high, float friction, float bleed) {
    // With edges 0 and 10, friction 0.5 and bleed 1, a value of 14 eases to 12 and is then clamped
    // to 11. Repeated calls bring it on towards 10.
    if (value > high) value += (high - value) * friction;
    if (value < low) value += (low - value) * friction;
    return Clamp(value, low - bleed, high + bleed);
}

/// Replaces the zoom under way, which might otherwise outlast this one and have the last word.
TweenOf<Camera> TweenSize(Camera& camera, float size, float time, EaseType ease) {
    Tweens::Kill(&camera);
    return Tweens::To(camera, time).Field(&Camera::orthographicSize, size).Ease(ease);
}

std::function<void()> BoundUpdate(IsoCamera* camera) {
    // The callback holds a raw pointer and is run later by a tween, hence the Guarded wrapper.
    return Guarded(camera, [camera] { camera->UpdateBound(); });
}

}  // namespace

BRAMBLE_COMPONENT(IsoCamera);

void IsoCamera::Describe(ComponentType<IsoCamera>& type) {
    using Self = IsoCamera;
    type.Field("theCamera", &Self::theCamera);
    type.Field("ShakeHolder", &Self::ShakeHolder);
    type.Field("dragStartedStatePixelThreshold", &Self::dragStartedStatePixelThreshold);
    type.Field("canZoom", &Self::canZoom);
    type.Field("canPan", &Self::canPan);
    type.Field("minZoom", &Self::minZoom);
    type.Field("maxZoom", &Self::maxZoom);
    type.Field("initiaMultiplier", &Self::initiaMultiplier);
    type.Field("initiaCutOff", &Self::initiaCutOff);
    type.Field("CameraTweenTime", &Self::CameraTweenTime);
    type.Field("CameraTweenEaseType", &Self::CameraTweenEaseType);
    type.Field("IsPlaneHorizontal", &Self::IsPlaneHorizontal);
    type.Field("CAMERA_FRICTION", &Self::CAMERA_FRICTION);
    type.Field("BORDER_HARD_LIMIT_PERCENTAGE", &Self::BORDER_HARD_LIMIT_PERCENTAGE);
    type.Field("leftHandLimit", &Self::leftHandLimit);
    type.Field("rightLimit", &Self::rightLimit);
    type.Field("topLimit", &Self::topLimit);
    type.Field("bottomLimit", &Self::bottomLimit);
    type.Field("topLeftBoundTile", &Self::topLeftBoundTile);
    type.Field("bottomRightBoundTile", &Self::bottomRightBoundTile);
}

void IsoCamera::WhenCreated() {
    // A camera set in the asset comes first, then one on this node, then the main camera.
    if (!theCamera) theCamera = node().Get<Camera>();
    if (!theCamera) theCamera = Camera::Main();
    groundPlane.normal = IsPlaneHorizontal ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
    if (!theCamera) return;
    // Taken before a still can change the mask, as ResumeRender restores this value.
    initialCullingMask = theCamera->layerMask;
    initialOrthographicSize = theCamera->orthographicSize;
}

// Gives a still's texture back to the pool if the camera goes while paused.
void IsoCamera::WhenDestroyed() { ResumeRender(); }

Node& IsoCamera::Eye() const { return theCamera->node(); }

Vector3 IsoCamera::GroundAt(Vector2 screenPoint) const {
    return groundPlane.Intersect(theCamera->ScreenRay(screenPoint));
}

Vector2 IsoCamera::ScreenSize() const {
    return {static_cast<float>(theCamera->PixelWidth()), static_cast<float>(theCamera->PixelHeight())};
}

float IsoCamera::GetMaxZoom() const {
    const float greatest = BrambleDevice::SafeRegions() ? std::min(maxZoom, SafeRegionsMaxZoom) : maxZoom;
    if (!IsPlaneHorizontal || !theCamera) return greatest;
    // The countryside is painted for 16:9. A wider window may show as much of it, but nothing beyond its edges.
    const Vector2 screen = ScreenSize();
    // The 16.1 leaves some tolerance: 1920 by 1080 gives 17280 against 17388 and passes. At 2560
    // by 1080 the limit becomes 0.75 of maxZoom, which shows the same width as 16:9 does, but it
    // is not allowed below minZoom.
    if (screen.x * 9 <= screen.y * 16.1f) return greatest;
    return std::min(greatest, std::max(maxZoom * screen.y * 16 / (screen.x * 9), minZoom));
}

float IsoCamera::GetCurrentZoom() const { return theCamera ? theCamera->orthographicSize : minZoom; }

Vector3 IsoCamera::GetCameraCenterInGround() const { return GroundAt(ScreenSize() / 2); }

// Looks at tweens of the node only, so a zoom alone does not count as panning.
bool IsoCamera::IsPanning() const { return theCamera && Tweens::IsTweening(&Eye()); }

// ---- Input ----

void IsoCamera::FrameStep() {
    // A soft pan lets the player take over, and BeginDrag or Pinch then stops it. Input during a
    // hard pan is ignored until it ends.
    if (theCamera && canPan && (softPanning || !IsPanning())) ReadInput();
    UpdateShake();
}

void IsoCamera::ReadInput() {
    if (const float wheel = Input::Wheel(); wheel != 0) {
        // Over a list, such as the side bar's, the wheel scrolls that instead.
        const Node* under = UIInteraction::NodeUnderPointer();
        // addZoom multiplies by 0.2, so a wheel step of 0.1 changes the size by -0.4, which zooms
        // in.
        if (!under || !UIDraggablePanel::Serving(*under)) addZoom(wheel * -20, {});
    }

    const std::vector<Touch>& touches = Input::Touches();
    if (touches.size() == 2) return Pinch(touches[0].position, touches[1].position);
    // When a pinch ends with one finger still down there is no new press, so the flag lets that
    // finger start a drag. It is cleared only after this call.
    processDrag(zooming);
    if (std::exchange(zooming, false)) UpdateDragOrZoomState();
}

void IsoCamera::Pinch(Vector2 first, Vector2 second) {
    dragging = false;
    const float distance = Vector2::Distance(first, second);
    const Vector3 between = GroundAt((first + second) / 2);
    if (zooming) {
        // Spreading the fingers from 200 to 250 pixels gives -5, which addZoom turns into -1. The
        // offset moves the camera so that the ground first pinched stays between the fingers.
        addZoom((touchDistance - distance) * 0.1f, mouseDownPos - between);
    } else {
        // The first frame of a pinch has no earlier distance to compare with, so it only records
        // the start and stops any pan and glide.
        Tweens::Kill(&Eye());
        zooming = true;
        initia = {};
        mouseDownPos = between;
        UpdateDragOrZoomState();
    }
    touchDistance = distance;
}

void IsoCamera::processDrag(bool waszooming) {
    if (!Input::PointerHeld() || Input::Touches().size() >= 2) {
        Coast();
    } else if (dragging) {
        ContinueDrag(Input::PointerPosition());
    } else if ((Input::PointerDown() || waszooming) && IsDraggable()) {
        BeginDrag(Input::PointerPosition());
    }
}

void IsoCamera::BeginDrag(Vector2 pointer) {
    Tweens::Kill(&Eye());
    startedDragging = false;
    dragging = true;
    initia = {};
    mouseDownScreenPos = lastDragMousePosition = pointer;
    // The ground point taken hold of. It stays fixed through the drag, and ContinueDrag keeps
    // bringing it back under the pointer.
    mouseDownPos = GroundAt(pointer);
    UpdateBound();
    UpdateDragOrZoomState();
}

void IsoCamera::ContinueDrag(Vector2 pointer) {
    // Small jitters of a press stay below the threshold, so dragging alone does not yet set
    // startedDragging.
    if (Vector2::Distance(pointer, mouseDownScreenPos) > dragStartedStatePixelThreshold) startedDragging = true;
    // A pointer at rest clears the glide, so holding still before letting go leaves the camera
    // where it is.
    if (Vector2::Distance(pointer, lastDragMousePosition) <= 0.1f) {
        initia = {};
        return;
    }
    lastDragMousePosition = pointer;
    const Vector3 delta = mouseDownPos - GroundAt(pointer);
    // Averages the newest step with the earlier ones, so one uneven frame does not decide the
    // glide: steps of 4 and 4 from rest give 2, then 3.
    initia = (initia + delta) * 0.5f;
    Eye().MoveBy(delta);
    UpdateBound();
}

void IsoCamera::Coast() {
    startedDragging = dragging = false;
    // Shrinks the glide once a frame: with a multiplier of 0.9, a step of 2 becomes 1.8, then
    // 1.62. It moves the camera until HasInitia is false.
    initia *= initiaMultiplier;
    if (HasInitia()) {
        Eye().MoveBy(initia);
        UpdateBound();
    }
    UpdateDragOrZoomState();
}

void IsoCamera::addZoom(float amount, Vector3 positionOffset) {
    // With canZoom off the size stays, yet the offset below still applies, so a pinch can still
    // pan.
    if (canZoom) theCamera->orthographicSize = Clamp(GetCurrentZoom() + amount * 0.2f, minZoom, GetMaxZoom());
    Eye().MoveBy(positionOffset);
    UpdateBound();
}

// The decay is never reset, so no shake fades faster than the slowest before it.
void IsoCamera::Shake(float intensity, float time) {
    // A weaker shake does not calm a stronger one that is running.
    shakeIntensity = std::max(shakeIntensity, intensity);
    // The floor on time avoids dividing by 0. An intensity of 2 over half a second loses 4 a
    // second.
    const float decay = intensity / std::max(time, 1e-3f);
    shakeDecay = shakeDecay <= 0 ? decay : std::min(shakeDecay, decay);
}

void IsoCamera::UpdateShake() {
    if (shakeIntensity <= 0 || !ShakeHolder) return;
    ShakeHolder->SetLocalX(views::Chance().Range(-shakeIntensity, shakeIntensity));
    ShakeHolder->SetLocalZ(views::Chance().Range(-shakeIntensity, shakeIntensity));
    shakeIntensity -= shakeDecay * Time::Delta();
}

// ---- Bounds ----

void IsoCamera::SetSubBound(float minX, float minZ, float maxX, float maxZ) {
    subTileBoundingMin = {minX, 0, minZ};
    subTileBoundingMax = {maxX, 0, maxZ};
}

void IsoCamera::UpdateBound() {
    if (!theCamera) return;
    // The upright plane has its own edges and does not use panAway or the tile bounds.
    if (!IsPlaneHorizontal) return Eye().SetPosition(ConstrainWithinBounds(Eye().Position(), true));
    if (panAway != Vector3{}) Eye().MoveBy(panAway);
    // A sub-bound counts only while its greatest x is above 0, so SetSubBound with zeros turns it
    // off. The main bound comes last and has the final word where the two disagree.
    if (subTileBoundingMax.x > 0) KeepInsideSubBound();
    KeepInsideMainBound();
}

void IsoCamera::KeepInsideSubBound() {
    // Compares two opposite screen corners with the limits on the ground. With limits 5 and 20 and
    // a view from 3 to 18, under is -2 and over is 0, so the camera moves by +2. A view from 3 to
    // 22 overshoots equally and stays.
    const Vector3 under = GroundAt({}) - subTileBoundingMin;
    const Vector3 over = GroundAt(ScreenSize()) - subTileBoundingMax;
    const Vector3 excess{Correction(std::max(over.x, 0.0f), std::min(under.x, 0.0f)), 0,
                         Correction(std::max(over.z, 0.0f), std::min(under.z, 0.0f))};
    if (excess != Vector3{}) Eye().MoveBy(-excess);
}

void IsoCamera::KeepInsideMainBound() {
    const Vector2 screen = ScreenSize();
    // Works in screen pixels: a top left tile at x = 30 means 30 pixels beyond the edge are in
    // view.
    const Vector3 topLeft = theCamera->WorldToScreen(topLeftBoundTile);
    const Vector3 bottomRight = theCamera->WorldToScreen(bottomRightBoundTile);
    const Vector2 shift{Correction(std::max(topLeft.x, 0.0f), std::min(bottomRight.x - screen.x, 0.0f)),
                        Correction(std::max(bottomRight.y, 0.0f), std::min(topLeft.y - screen.y, 0.0f))};
    // Turns the pixel shift into a ground distance by subtracting the ground point of the screen's
    // origin, so only the difference moves the camera.
    if (shift != Vector2{}) Eye().MoveBy(GroundAt(shift) - GroundAt({}));
}

Vector3 IsoCamera::ConstrainWithinBounds(Vector3 position, bool allowBleed) const {
    constexpr float kDefaultRight = 180;
    // The handler may replace the default right edge, but a rightLimit node overrides both.
    float right = GetPanBarrierHandler ? GetPanBarrierHandler(kDefaultRight) : kDefaultRight;
    if (rightLimit) right = rightLimit->Position().x;
    const float left = leftHandLimit ? leftHandLimit->Position().x : -6.7f;
    const float top = topLimit ? topLimit->Position().y : 5;
    const float bottom = bottomLimit ? bottomLimit->Position().y : -9;

    const Vector2 view = (theCamera->ViewportToWorld({1, 1, 0}) - theCamera->ViewportToWorld({})).XY();
    const Vector2 bleed = view * (allowBleed ? BORDER_HARD_LIMIT_PERCENTAGE : 0);
    // The edges move in by half the view, so that the picture's border stops there and not its
    // centre. Edges -6.7 and 180 with a view 20 wide hold x between 3.3 and 170. Without bleed the
    // clamp lands exactly on these limits, whatever the friction.
    return {Constrain(position.x, left + view.x / 2, right - view.x / 2, CAMERA_FRICTION, bleed.x),
            Constrain(position.y, bottom + view.y / 2, top - view.y / 2, CAMERA_FRICTION, bleed.y), position.z};
}

void IsoCamera::PanToBound() {
    if (!theCamera) return;
    Tweens::To(Eye(), 0.25f).Position(ConstrainWithinBounds(Eye().Position(), true)).Ease(CameraTweenEaseType);
}

// ---- Scripted moves ----

/// Where the camera stands when that point of its plane is in the middle of the screen.
Vector3 IsoCamera::PositionOver(float x, float y, bool constrain) const {
    // Moves the eye by the gap between the target and the present centre: from centre (10, 0, 10)
    // to target (20, 20) that is (10, 0, 10). constrain has no effect here; an animated pan is
    // bounded at its steps instead.
    if (IsPlaneHorizontal) return Eye().Position() + Vector3{x, 0, y} - GetCameraCenterInGround();
    const Vector3 position{x, y, Eye().Position().z};
    return constrain ? ConstrainWithinBounds(position, false) : position;
}

void IsoCamera::TweenPosition(Vector3 position, float time, EaseType ease) {
    // Two tweens on the node would pull it both ways, so the earlier one goes first.
    Tweens::Kill(&Eye());
    Tweens::To(Eye(), time).Position(position).Ease(ease).OnStep(BoundUpdate(this));
}

void IsoCamera::PanToPosition(float targetX, float targetY, bool animated, float overSeconds, bool constrain) {
    if (!theCamera) return;
    const Vector3 position = PositionOver(targetX, targetY, constrain);
    if (!animated) return Eye().SetPosition(position);
    // A duration of 0 or less means the default time, not an instant move; that is what animated
    // is for.
    TweenPosition(position, overSeconds > 0 ? overSeconds : CameraTweenTime, CameraTweenEaseType);
}

void IsoCamera::SoftPanToPosition(float targetX, float targetY, bool animated, float overSeconds, bool constrain) {
    softPanning = true;
    PanToPosition(targetX, targetY, animated, overSeconds, constrain);
}

void IsoCamera::HardPanToPosition(float targetX, float targetY, bool animated, float overSeconds, bool constrain) {
    softPanning = false;
    PanToPosition(targetX, targetY, animated, overSeconds, constrain);
}

void IsoCamera::ZoomToLevel(float newZoom, float time) {
    // newZoom is not clamped here, so callers that need the allowed range must apply it
    // themselves.
    if (theCamera) TweenSize(*theCamera, newZoom, time, CameraTweenEaseType).OnStep(BoundUpdate(this));
}

void IsoCamera::ZoomToLevel(float newZoom, Vector3 localPosition, float time) {
    // A pan under way keeps its course, and only the zoom is carried out.
    if (theCamera && localPosition != Eye().LocalPosition() && !IsPanning()) {
        Tweens::To(Eye(), time).LocalPosition(localPosition).Ease(CameraTweenEaseType).OnStep(BoundUpdate(this));
    }
    ZoomToLevel(newZoom, time);
}

void IsoCamera::ZoomOut(float time, float offset) {
    if (!theCamera) return;
    TweenPosition(PositionOver(20, 20, true), time, EaseType::EaseOutQuad);
    ZoomToLevel(GetMaxZoom() - offset, time);
}

void IsoCamera::ZoomOutThenIn(float time, float ratio) {
    if (!theCamera) return;
    // With minZoom 10, a maximum of 30 and ratio 0.5 it zooms to 20, then back to 10 in the same
    // time again, so the whole takes twice time.
    TweenSize(*theCamera, minZoom + (GetMaxZoom() - minZoom) * ratio, time, CameraTweenEaseType)
        .OnStep(BoundUpdate(this))
        .OnComplete(Guarded(this, [this, time] { ZoomToLevel(minZoom, time); }));
}

void IsoCamera::FlyIn() {
    // The start size is set at once and bounded before the tween brings it to the initial size.
    theCamera->orthographicSize = initialOrthographicSize * WorldViewTransitionZoomFactor;
    UpdateBound();
    TweenSize(*theCamera, initialOrthographicSize, 1, EaseType::EaseOutQuad);
}

void IsoCamera::FlyOut() {
    ZoomToLevel(Clamp(GetCurrentZoom() * WorldViewTransitionZoomFactor, minZoom, GetMaxZoom()), 0.75f);
}

// Lies below minZoom, closer than the player can zoom: limits 10 and 30 with a factor of 0.2 give
// 6. FlyInFromCurrent ends at this size and FlyOutToCurrent starts from it.
float IsoCamera::MapTransitionZoom() const { return minZoom - (GetMaxZoom() - minZoom) * MapViewTransitionZoomFactor; }

void IsoCamera::FlyOutToCurrent() {
    theCamera->orthographicSize = MapTransitionZoom();
    TweenSize(*theCamera, initialOrthographicSize, 1, EaseType::EaseOutQuad).OnStep(BoundUpdate(this));
}

void IsoCamera::FlyInFromCurrent() { TweenSize(*theCamera, MapTransitionZoom(), 0.75f, CameraTweenEaseType); }

// ---- The still ----

void IsoCamera::PauseRender() {
    // A second call while paused keeps the existing still, since a new one would picture the still
    // itself.
    if (pausedTexture || !theCamera) return;
    const int downscale = BrambleDevice::IsLowPerformance() || BrambleDevice::IsLowMemory() ? 8 : 4;
    if (!pausedRenderTexture) {
        // At 1920 by 1080 this is 480 by 270, or 240 by 135 on weak devices. The floor of 1 keeps
        // a tiny window from asking for an empty texture.
        pausedRenderTexture =
            RenderTexturePool::Get(std::max(theCamera->PixelWidth() / downscale, 1),
                                   std::max(theCamera->PixelHeight() / downscale, 1), "pausedBackground");
    }
    // The world is drawn once into the texture. This must happen before the mask changes below, or
    // the picture would lack the world.
    theCamera->target = pausedRenderTexture;
    theCamera->RenderNow();
    theCamera->target = nullptr;
    if (!BrambleDevice::IsLowPerformance()) BlurStill(*pausedRenderTexture);

    pausedTexture = &Eye().AddChild("PausedTexture");
    pausedTexture->layer = Layers::Still;
    auto& still = pausedTexture->Add<Picture>();
    still.fullScreen = true;
    still.SetTexture(pausedRenderTexture);
    // From here the camera draws only the still's layer, so the world behind it costs no drawing.
    theCamera->layerMask = Layers::MaskOf(Layers::Still);
}

void IsoCamera::BlurStill(Texture& still) {
    const auto cone = Material::Create("Hidden/BlurEffectConeTap");
    // Each pass reaches a little further than the last.
    for (int pass = 1; pass <= kStillBlurIterations; ++pass) {
        cone->SetFloat("BlurOffset", 0.5f + pass * kStillBlurSpread);
        Renderer::Get().Blit(still, still, cone.get());
    }
}

void IsoCamera::ResumeRender() {
    if (pausedTexture) {
        // The node goes only at the end of the frame, while the texture returns to the pool now.
        // Clearing it first keeps the old still from showing whatever the pool's next user draws.
        if (auto* still = pausedTexture->Get<Picture>()) still->SetTexture(nullptr);
        views::DestroyAndForget(pausedTexture);
        if (theCamera) theCamera->layerMask = initialCullingMask;
    }
    ReleaseRenderTexture();
}

void IsoCamera::ReleaseRenderTexture() {
    // The pointer is cleared as it is handed over, so a later call, such as the one from
    // WhenDestroyed, does not release it twice.
    if (pausedRenderTexture) RenderTexturePool::Release(std::exchange(pausedRenderTexture, nullptr));
}

}  // namespace bramble
