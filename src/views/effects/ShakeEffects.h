#pragma once

#include "foundation/TimeSpan.h"
#include "views/entities/BaseWorldComponent.h"

namespace bramble {

/// Shakes the camera of the shown world.
class ScreenShakeViewComponent : public BaseWorldComponent {
public:
    static void Describe(ComponentType<ScreenShakeViewComponent>& type);
    void Shake(float intensity, float duration);
    void Shake() { Shake(ShakeIntensity, ShakeDuration); }

    bool ShakeAfterDelay = false;
    float DelayInSeconds = 0;
    float ShakeIntensity = 0;
    float ShakeDuration = 0;

protected:
    void Start() override;

private:
    Routine ShakeLater();
};

/// Shakes its node about the origin of its parent.
class ShakeObjectViewcomponent : public Component {
public:
    enum class ShakeBehavior { InverseLinear };

    static void Describe(ComponentType<ShakeObjectViewcomponent>& type);
    /// Only the seconds within the span's last minute count. A longer shake that is going on is not cut short.
    void ShakeForDuration(TimeSpan span, ShakeBehavior behavior = ShakeBehavior::InverseLinear);

    ShakeBehavior shakeBehavior = ShakeBehavior::InverseLinear;
    float shakeTimeInSeconds = 0;
    float SHAKE_POSITION_SPEED = 25;
    float SHAKE_ROTATION_SPEED = 25;
    float SHAKE_POSITION_DISTANCE = 1;
    float SHAKE_ROTATION_DISTANCE = 0.5f;
    /// The time left at which the shake has just those distances.
    float shakeDuration = 1;

protected:
    void FrameStep() override;
};

}  // namespace bramble
