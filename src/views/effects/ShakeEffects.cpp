/*
 * Provides two separate kinds of shake. One passes a request on to the camera of the current world
 * view, at once or after a delay. The other moves a single node itself: a request raises the
 * countdown in shakeTimeInSeconds, the frame step runs it down, and position and tilt are worked
 * out from the time left.
 */
#include "views/effects/ShakeEffects.h"

#include <algorithm>
#include <cmath>

#include "foundation/Time.h"
#include "platform/scene/ComponentType.h"
#include "views/camera/IsoCamera.h"
#include "views/world/WorldView.h"

namespace bramble {

BRAMBLE_COMPONENT(ScreenShakeViewComponent);

void ScreenShakeViewComponent::Describe(ComponentType<ScreenShakeViewComponent>& type) {
    type.Field("ShakeAfterDelay", &ScreenShakeViewComponent::ShakeAfterDelay);
    type.Field("DelayInSeconds", &ScreenShakeViewComponent::DelayInSeconds);
    type.Field("ShakeIntensity", &ScreenShakeViewComponent::ShakeIntensity);
    type.Field("ShakeDuration", &ScreenShakeViewComponent::ShakeDuration);
    // Shake has two overloads, so the cast is needed to pick the one without arguments.
    type.Handler("Shake", static_cast<void (ScreenShakeViewComponent::*)()>(&ScreenShakeViewComponent::Shake));
}

void ScreenShakeViewComponent::Shake(float intensity, float duration) {
    const WorldView* view = WorldView::current();
    if (view && view->isoCamera && duration >= 0 && intensity > 0) view->isoCamera->Shake(intensity, duration);
}

void ScreenShakeViewComponent::Start() {
    if (ShakeAfterDelay) StartRoutine(ShakeLater());
}

Routine ScreenShakeViewComponent::ShakeLater() {
    co_await WaitSeconds(DelayInSeconds);
    Shake();
}

BRAMBLE_COMPONENT(ShakeObjectViewcomponent);

void ShakeObjectViewcomponent::Describe(ComponentType<ShakeObjectViewcomponent>& type) {
    type.Field("SHAKE_POSITION_SPEED", &ShakeObjectViewcomponent::SHAKE_POSITION_SPEED);
    type.Field("SHAKE_ROTATION_SPEED", &ShakeObjectViewcomponent::SHAKE_ROTATION_SPEED);
    type.Field("SHAKE_POSITION_DISTANCE", &ShakeObjectViewcomponent::SHAKE_POSITION_DISTANCE);
    type.Field("SHAKE_ROTATION_DISTANCE", &ShakeObjectViewcomponent::SHAKE_ROTATION_DISTANCE);
    type.Field("shakeDuration", &ShakeObjectViewcomponent::shakeDuration);
    type.Field("shakeTimeInSeconds", &ShakeObjectViewcomponent::shakeTimeInSeconds);
}

void ShakeObjectViewcomponent::ShakeForDuration(TimeSpan span, ShakeBehavior behavior) {
    // Requests do not add up: with 3 seconds left, asking for 1 leaves 3 and asking for 5 gives 5.
    shakeTimeInSeconds = std::max(shakeTimeInSeconds, static_cast<float>(span.Seconds()));
    shakeBehavior = behavior;
}

void ShakeObjectViewcomponent::FrameStep() {
    if (shakeTimeInSeconds <= 0) return;
    const float t = shakeTimeInSeconds;
    shakeTimeInSeconds = std::max(t - Time::Delta(), 0.0f);
    // The step that uses up the time gets 0, which puts the node back at its parent's origin
    // without tilt before the early return above takes over. Until then the reach follows the time
    // left: with shakeDuration 1, half a second left gives half the distances.
    const float amount = shakeTimeInSeconds > 0 ? t / shakeDuration : 0;
    const float phase = t * SHAKE_POSITION_SPEED;
    node().SetLocalPosition(Vector3{std::sin(phase), std::sin(phase * 2) * 0.5f, 0} *
                            (amount * SHAKE_POSITION_DISTANCE));
    node().SetLocalEuler({0, 0, std::sin(t * SHAKE_ROTATION_SPEED * 2) * amount * SHAKE_ROTATION_DISTANCE});
}

}  // namespace bramble
