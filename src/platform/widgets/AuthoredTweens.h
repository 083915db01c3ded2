#pragma once

#include "foundation/Event.h"
#include "platform/scene/Component.h"
#include "platform/tween/Easing.h"

namespace bramble {

BRAMBLE_NAMED_ENUM(TweenRepeat, Once, Loop, BackAndForth);

/// A tween that a view asset carries. It runs while it is enabled and, unless it repeats, disables itself at the end.
/// `Tweens::KillAll` does not touch it.
class AuthoredTween : public Component {
public:
    static void Describe(ComponentType<AuthoredTween>& type);

    float duration = 1;
    EaseType ease = EaseType::Linear;
    TweenRepeat repeat = TweenRepeat::Once;
    Event<> onFinished;

    /// Goes on from where it is.
    void Play(bool forwards);
    void Rewind();

protected:
    void WhenEnabled() override { Show(); }
    void FrameStep() override;
    virtual void Apply(float progress) = 0;

private:
    void Show() { Apply(static_cast<float>(Eased(ease, position))); }

    float position = 0;
    bool runsForwards = true;
};

/// Moves its node between two local positions.
class PositionTween : public AuthoredTween {
public:
    static void Describe(ComponentType<PositionTween>& type);

    Vector3 from;
    Vector3 to;

protected:
    void Apply(float progress) override { node().SetLocalPosition(from + (to - from) * progress); }
};

/// Fades the widget on its node or, where there is none, all the widgets below it.
class AlphaTween : public AuthoredTween {
public:
    static void Describe(ComponentType<AlphaTween>& type);

    float from = 0;
    float to = 1;

protected:
    void Apply(float progress) override;
};

}  // namespace bramble
