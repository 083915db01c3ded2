/*
 * Makes labels count by letting a tween write a number field and rewriting the text after each
 * step. The capped number keeps the amount on show apart from the amount it is heading for, so a
 * new count starts from what the player sees. Both counters kill their running tween before they
 * start another, since two would write the same field.
 */
#include "ui/bars/AnimatedNumbers.h"

#include "foundation/StringUtils.h"
#include "platform/scene/ComponentType.h"
#include "platform/widgets/LabelWidget.h"
#include "ui/widgets/UIUtils.h"

namespace bramble {

BRAMBLE_COMPONENT(AnimatedCappedNumber);

void AnimatedCappedNumber::Describe(ComponentType<AnimatedCappedNumber>& type) {
    type.Field("ShowDecimals", &AnimatedCappedNumber::ShowDecimals);
}

LabelWidget* AnimatedCappedNumber::label() const { return node().Get<LabelWidget>(); }

void AnimatedCappedNumber::SetValues(double newAmount, double newCap) {
    queuedAmount = amount = newAmount;
    cap = newCap;
    UpdateLabel();
}

void AnimatedCappedNumber::SetValuesAnimated(double newAmount, double newCap) {
    currentTweener.Kill();
    queuedAmount = newAmount;
    tweenStartAmount = amount;
    auto count = Tweens::To(*this, VALUE_INCREASE_ANIMATION_DURATION);
    count.Field(&AnimatedCappedNumber::amount, newAmount);
    // A negative cap is a sign for "no cap" and not a number to count towards, so it is set at
    // once.
    if (newCap >= 0) {
        count.Field(&AnimatedCappedNumber::cap, newCap);
    } else {
        cap = -1;
    }
    currentTweener = count.OnStep([this] { UpdateLabel(); }).OnComplete([this] { CompleteUpdateLabel(); });
}

void AnimatedCappedNumber::SetText(const std::string& text) { UIUtils::SetText(label(), text); }

void AnimatedCappedNumber::UpdateLabel() {
    // Distances from the start are compared, so that this works in both directions. Counting from
    // 100 to 40, an amount of 39 has gone 61 of 60, and 40 is shown.
    const bool pastTarget = std::abs(tweenStartAmount - amount) > std::abs(tweenStartAmount - queuedAmount);
    UpdateLabelString(pastTarget ? queuedAmount : amount);
}

void AnimatedCappedNumber::UpdateLabelString(double displayAmount) {
    SetText(cap >= 0 ? Format(displayAmount) + " / " + Format(cap) : Format(displayAmount));
}

std::string AnimatedCappedNumber::Format(double value) const {
    return ShowDecimals ? StringUtils::AddCommasToDoublePrecisionNumber(value, 0)
                        : StringUtils::AddCommasToNumber(RoundHalfEvenToInt(value));
}

void AnimatedIntCounter::Count(Ref<LabelWidget> target, int from, int toNumber, float time) {
    tweener.Kill();
    label = std::move(target);
    fromNumber = from;
    // Shows the starting number at once, before the tween's first step.
    UpdateText();
    const auto update = [this] { UpdateText(); };
    tweener =
        Tweens::To(*this, time).Field(&AnimatedIntCounter::fromNumber, toNumber).OnStep(update).OnComplete(update);
}

void AnimatedIntCounter::UpdateText() { UIUtils::SetText(label, std::to_string(fromNumber)); }

}  // namespace bramble
