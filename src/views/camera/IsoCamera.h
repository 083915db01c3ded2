#pragma once

#include <functional>
#include <memory>

#include "foundation/Event.h"
#include "platform/scene/Component.h"
#include "platform/tween/Easing.h"

namespace bramble {

class Camera;
class Texture;

/// May a drag start now?
using IsoCameraDraggable = std::function<bool()>;
/// Given the usual right-hand limit of a map, answers the one to use.
using GetPanBarrierHandler = std::function<float(float defaultLimit)>;

/// Drives a camera over a plane: the ground of a village, or an upright map. While disabled it reads no input.
class IsoCamera : public Component {
public:
    static constexpr float SafeRegionsMaxZoom = 17;
    static constexpr float WorldViewTransitionZoomFactor = 1.4f;
    static constexpr float MapViewTransitionZoomFactor = 0.5f;

    static void Describe(ComponentType<IsoCamera>& type);

    float GetMaxZoom() const;
    float GetCurrentZoom() const;
    Vector3 GetCameraCenterInGround() const;
    Vector2 GetCurrentPan() const { return GetCameraCenterInGround().XZ(); }
    /// A press counts as a drag only once it has travelled a little, so that taps still reach the world.
    bool IsDraggingOrZooming() const { return (dragging && startedDragging) || zooming; }
    bool IsDraggable() const { return !IsDraggableHandle || IsDraggableHandle(); }
    bool HasInitia() const { return initia.Magnitude() > initiaCutOff; }
    bool IsPanning() const;

    // ---- Bounds ----
    void SetSubBound(float minX, float minZ, float maxX, float maxZ);
    void ResetSubBound() { subTileBoundingMax.x = subTileBoundingMax.z = -1; }
    void PanAway(float speedX, float speedZ) { panAway = {speedX, 0, speedZ}; }
    void UpdateBound();
    /// For maps.
    Vector3 ConstrainWithinBounds(Vector3 position, bool allowBleed) const;
    void PanToBound();

    // ---- Scripted moves. A time of 0 or less is `CameraTweenTime`. ----
    void PanToPosition(float targetX, float targetY, bool animated = true, float overSeconds = -1,
                       bool constrain = true);
    /// The player can take over from a soft pan, but not from a hard one.
    void SoftPanToPosition(float targetX, float targetY, bool animated = true, float overSeconds = -1,
                           bool constrain = true);
    void HardPanToPosition(float targetX, float targetY, bool animated = true, float overSeconds = -1,
                           bool constrain = true);
    void ZoomIn(float time, float targetZoom) { ZoomToLevel(targetZoom, time); }
    void ZoomToLevel(float newZoom, float time);
    void ZoomToLevel(float newZoom, Vector3 localPosition, float time);
    void ZoomOut(float time, float offset);
    void ZoomOutThenIn(float time, float ratio);
    void FlyIn();
    void FlyOut();
    void FlyOutToCurrent();
    void FlyInFromCurrent();
    void Shake(float intensity, float time);

    // ---- The blurred still that stands in for the live picture ----
    void PauseRender();
    void ResumeRender();
    void ReleaseRenderTexture();

    Ref<Camera> theCamera;
    Ref<Node> ShakeHolder;
    IsoCameraDraggable IsDraggableHandle;
    bramble::GetPanBarrierHandler GetPanBarrierHandler;
    /// Dragging or zooming. The same state is often reported again.
    Event<bool> OnDragOrZoomChange;
    float dragStartedStatePixelThreshold = 10;
    /// Stops the wheel and the pinch, not scripted zooms.
    bool canZoom = true;
    /// Stops all input.
    bool canPan = true;
    float minZoom = 2;
    float maxZoom = 24;
    /// The inertia kept from one frame to the next, and the length at which it stops.
    float initiaMultiplier = 0.8f;
    float initiaCutOff = 0.01f;
    float CameraTweenTime = 1.6f;
    EaseType CameraTweenEaseType = EaseType::EaseInOutQuad;
    bool IsPlaneHorizontal = true;
    float CAMERA_FRICTION = 0.95f;
    float BORDER_HARD_LIMIT_PERCENTAGE = 0.1f;
    Ref<Node> leftHandLimit, rightLimit, topLimit, bottomLimit;
    /// Ground points that stay at or beyond the corners of the screen.
    Vector3 topLeftBoundTile{-34, 0, 20.8f};
    Vector3 bottomRightBoundTile{74, 0, 19.3f};
    /// A further rectangle on the ground, in force while its greatest x is above 0.
    Vector3 subTileBoundingMin, subTileBoundingMax;

protected:
    void WhenCreated() override;
    void FrameStep() override;
    void WhenDestroyed() override;

private:
    /// The still behind panels goes through a four-tap cone blur.
    static constexpr int kStillBlurIterations = 1;
    static constexpr float kStillBlurSpread = 0.1f;

    static void BlurStill(Texture& still);
    Node& Eye() const;
    Vector3 GroundAt(Vector2 screenPoint) const;
    Vector2 ScreenSize() const;
    void ReadInput();
    void Pinch(Vector2 first, Vector2 second);
    void processDrag(bool waszooming);
    void BeginDrag(Vector2 pointer);
    void ContinueDrag(Vector2 pointer);
    void Coast();
    void addZoom(float amount, Vector3 positionOffset);
    void UpdateDragOrZoomState() { OnDragOrZoomChange(dragging || zooming); }
    void UpdateShake();
    void KeepInsideSubBound();
    void KeepInsideMainBound();
    Vector3 PositionOver(float x, float y, bool constrain) const;
    void TweenPosition(Vector3 position, float time, EaseType ease);
    float MapTransitionZoom() const;

    Vector3 panAway;
    Plane groundPlane;
    bool zooming = false;
    bool dragging = false;
    bool startedDragging = false;
    bool softPanning = false;
    Vector2 mouseDownScreenPos;
    Vector2 lastDragMousePosition;
    Vector3 mouseDownPos;
    float touchDistance = 0;
    /// World units a frame.
    Vector3 initia;
    float initialOrthographicSize = 0;
    std::uint32_t initialCullingMask = 0;
    float shakeIntensity = 0;
    float shakeDecay = 0;
    Ref<Node> pausedTexture;
    std::shared_ptr<Texture> pausedRenderTexture;
};

}  // namespace bramble
