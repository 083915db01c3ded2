/*
 * Runs tweens by moving a position between 0 and 1 each frame, easing it and passing the result to
 * the subclass's Apply, which writes a node position or an alpha. Play sets the direction and
 * enables the component, and Rewind puts the position at the start of the current direction.
 * Showing the value is separate from advancing it, so enabling or rewinding updates the node at
 * once.
 */
#include "platform/widgets/AuthoredTweens.h"

#include <cmath>

#include "foundation/Time.h"
#include "platform/scene/ComponentType.h"
#include "platform/widgets/ClipPanel.h"

namespace bramble {

BRAMBLE_COMPONENT(AuthoredTween);
BRAMBLE_COMPONENT(PositionTween);
BRAMBLE_COMPONENT(AlphaTween);

void AuthoredTween::Describe(ComponentType<AuthoredTween>& type) {
    type.Field("duration", &AuthoredTween::duration);
    type.Field("ease", &AuthoredTween::ease);
    type.Field("repeat", &AuthoredTween::repeat);
}

void AuthoredTween::Play(bool forwards) {
    runsForwards = forwards;
    SetEnabled(true);
}

void AuthoredTween::Rewind() {
    position = runsForwards ? 0 : 1;
    Show();
}

void AuthoredTween::FrameStep() {
    // A duration of zero or less makes the step 1, so the first frame reaches the end.
    const float step = duration > 0 ? Time::Delta() / duration : 1;
    position += runsForwards ? step : -step;
    const bool atEnd = runsForwards ? position >= 1 : position <= 0;
    // A loop keeps its overshoot, so its speed stays even: 1.25 becomes 0.25 forwards, and -0.25
    // becomes 0.75 backwards.
    position = repeat == TweenRepeat::Loop ? position - std::floor(position) : Clamp01(position);
    Show();
    if (!atEnd) return;
    if (repeat == TweenRepeat::BackAndForth) runsForwards = !runsForwards;
    if (repeat != TweenRepeat::Once) return;
    // Disabled before the event, so a handler that calls Play leaves the tween running.
    SetEnabled(false);
    onFinished();
}

void PositionTween::Describe(ComponentType<PositionTween>& type) {
    type.Field("from", &PositionTween::from);
    type.Field("to", &PositionTween::to);
}

void AlphaTween::Describe(ComponentType<AlphaTween>& type) {
    type.Field("from", &AlphaTween::from);
    type.Field("to", &AlphaTween::to);
}

void AlphaTween::Apply(float progress) {
    const float alpha = Clamp01(from + (to - from) * progress);
    // A widget here takes the alpha itself; otherwise a PanelAlpha is added on first use and
    // reused later.
    if (auto* widget = node().Get<Widget>()) {
        widget->SetAlpha(alpha);
    } else {
        node().GetOrAdd<PanelAlpha>().SetAlpha(alpha);
    }
}

}  // namespace bramble
