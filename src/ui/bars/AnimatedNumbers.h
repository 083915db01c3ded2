#pragma once

#include <string>
#include "platform/tween/Tween.h"
#include "ui/UiFwd.h"

namespace bramble {

/// Writes "amount / cap" into the label beside it, and counts up or down to new values. A negative cap is left out.
class AnimatedCappedNumber : public Component {
public:
    static constexpr float VALUE_INCREASE_ANIMATION_DURATION = 1;

    static void Describe(ComponentType<AnimatedCappedNumber>& type);

    /// A count that is running goes on.
    void SetValues(double newAmount, double newCap);
    void SetValuesAnimated(double newAmount, double newCap);
    /// Until the next value.
    void SetText(const std::string& text);
    LabelWidget* label() const;

    bool ShowDecimals = true;

private:
    void UpdateLabel();
    void CompleteUpdateLabel() { UpdateLabelString(queuedAmount); }
    void UpdateLabelString(double displayAmount);
    std::string Format(double value) const;

    double amount = 0;
    double cap = 0;
    double queuedAmount = 0;
    double tweenStartAmount = 0;
    Tween currentTweener;
};

/// Counts a label from one whole number to another. Keep it as a member: the count ends with it.
class AnimatedIntCounter : public Tracked {
public:
    void Count(Ref<LabelWidget> target, int from, int toNumber, float time);

    int fromNumber = 0;

private:
    void UpdateText();

    Ref<LabelWidget> label;
    Tween tweener;
};

}  // namespace bramble
