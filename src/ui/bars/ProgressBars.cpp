/*
 * Turns a value and its cap into the fill of a slider and the number beside it. The bar view does
 * the work: it remembers its last readings, so that `Refresh` can apply them again, and it may
 * replace the number by a text while the fraction lies in a given range. The placeholder creates
 * such a view only when a value or a name is first set, then passes calls on to it. Sliders are
 * moved through one shared function, which lets a new movement replace the old.
 */
#include "ui/bars/ProgressBars.h"

#include "platform/widgets/SliderWidget.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr float slideSeconds = 1;
constexpr float lockedTextShift = 36;

// A cap of zero or less gives an empty bar instead of a division by zero. Nothing limits the upper
// end here: 15 of 10 gives 1.5.
double Fraction(double value, double cap) { return cap > 0 ? value / cap : 0; }

}  // namespace

void MoveSlider(SliderWidget& slider, float fraction, bool animated) {
    // A movement still running would go on writing its own values over the new one, even over one
    // set at once.
    Tweens::Kill(&slider);
    if (!animated) return slider.SetValue(fraction);
    // Goes through the setter at each step, so the slider is redrawn as it moves.
    Tweens::To(slider, slideSeconds).Property(&SliderWidget::Value, &SliderWidget::SetValue, fraction);
}

BRAMBLE_COMPONENT(ProgressBarViewComp);
BRAMBLE_COMPONENT(ProgressBarPlaceholder);
BRAMBLE_COMPONENT(ProgressBarSymbol);
BRAMBLE_COMPONENT(PlainProgressBarSymbol);

void ProgressBarViewComp::Describe(ComponentType<ProgressBarViewComp>& type) {
    type.Field("ProgressNumber", &ProgressBarViewComp::ProgressNumber);
    type.Field("NameLabel", &ProgressBarViewComp::NameLabel);
    type.Field("Slider", &ProgressBarViewComp::Slider);
    type.Field("SliderForegroundSprite", &ProgressBarViewComp::SliderForegroundSprite);
    type.Field("SecondarySlider", &ProgressBarViewComp::SecondarySlider);
    type.Field("SecondarySprite", &ProgressBarViewComp::SecondarySprite);
    type.Field("ShowCap", &ProgressBarViewComp::ShowCap);
    type.Field("ShowSlider", &ProgressBarViewComp::ShowSlider);
    type.Field("ShowNumberLabels", &ProgressBarViewComp::ShowNumberLabels);
    type.Field("isNegative", &ProgressBarViewComp::isNegative);
    type.Field("offset", &ProgressBarViewComp::offset);
}

void ProgressBarViewComp::WhenCreated() {
    // A value may have been set before this runs, and must not be wiped.
    if (Slider && !last) Slider->SetValue(0);
    if (SecondarySlider && !last) SecondarySlider->SetValue(0);
}

void ProgressBarViewComp::Start() {
    // Letting go of the slider makes `SetValue` skip it, while the number is still written.
    if (!ShowSlider) Slider.Reset();
}

void ProgressBarViewComp::SetValue(double value, double cap, bool animated) {
    // The raw arguments are kept, before offset and ranges, so that `Refresh` works them out anew.
    last = Reading{value, cap, animated};
    // The offset counts in both the fill and the number: a value of 30 with an offset of 20 and a
    // cap of 100 fills half.
    double fraction = Fraction(offset + value, cap);
    // The first range that matches wins, so the order of overlapping ranges matters.
    const auto range = std::find_if(TextInsteadOfNumbersRanges.begin(), TextInsteadOfNumbersRanges.end(),
                                    [&](const auto& candidate) { return candidate.IsInRange(fraction); });
    const bool inRange = range != TextInsteadOfNumbersRanges.end();
    // A range may also fix the fill; without a clamp value the fraction stays.
    if (inRange) fraction = range->ClampToValue.value_or(fraction);
    if (Slider) MoveSlider(*Slider, static_cast<float>(fraction), animated);

    if (!ProgressNumber) return;
    ProgressNumber->node().SetActive(ShowNumberLabels);
    // The sign is turned before the offset is added: 30 with an offset of 20 shows 50, or -10 when
    // negative.
    const double amount = (isNegative ? -value : value) + offset;
    if (inRange) {
        ProgressNumber->SetText(Lang::GetString(range->Text));
    } else if (animated) {
        // The cap of -1 makes the number leave out its second half.
        ProgressNumber->SetValuesAnimated(amount, ShowCap ? cap : -1);
    } else {
        ProgressNumber->SetValues(amount, ShowCap ? cap : -1);
    }
}

void ProgressBarViewComp::SetSecondaryValue(float value, float cap, bool animated) {
    // Without a second slider nothing is remembered, so `Refresh` has nothing to repeat for it.
    if (!SecondarySlider) return;
    lastSecondary = Reading{value, cap, animated};
    MoveSlider(*SecondarySlider, static_cast<float>(Fraction(value, cap)), animated);
}

// Makes changed settings, such as the offset, `ShowCap` or the ranges, take effect without a new
// value. A reading that was animated is animated again.
void ProgressBarViewComp::Refresh() {
    if (last) SetValue(last->value, last->cap, last->animated);
    if (!lastSecondary) return;
    SetSecondaryValue(static_cast<float>(lastSecondary->value), static_cast<float>(lastSecondary->cap),
                      lastSecondary->animated);
}

void ProgressBarViewComp::SetValueString(const std::string& text) {
    if (ProgressNumber) ProgressNumber->SetText(text);
}

void ProgressBarViewComp::SetColor(Color color) {
    if (SliderForegroundSprite) SliderForegroundSprite->color = color;
}

void ProgressBarViewComp::SetSecondaryColor(Color color) {
    if (SecondarySprite) SecondarySprite->color = color;
}

void ProgressBarViewComp::SetName(const std::string& name) { UIUtils::SetText(NameLabel, name); }

void ProgressBarPlaceholder::Describe(ComponentType<ProgressBarPlaceholder>& type) {
    type.Field("color", &ProgressBarPlaceholder::color);
    type.Field("UseSecondaryBar", &ProgressBarPlaceholder::UseSecondaryBar);
    type.Field("SecondaryColor", &ProgressBarPlaceholder::SecondaryColor);
    type.Field("showLabels", &ProgressBarPlaceholder::showLabels);
    type.Field("viewAssetName", &ProgressBarPlaceholder::viewAssetName);
}

// Needed before each use of `bar`. If the asset gives no view, `bar` stays null and the next call
// tries again.
void ProgressBarPlaceholder::EnsureInit() {
    if (bar) return;
    // A name that was set wins over `UseSecondaryBar`, which only picks between the defaults.
    if (viewAssetName.empty()) viewAssetName = UseSecondaryBar ? "UI/DualProgressBar" : "UI/ProgressBar";
    bar = UIUtils::AddChild<ProgressBarViewComp>(node(), viewAssetName);
    if (!bar) return;
    bar->SetColor(color);
    bar->SetSecondaryColor(SecondaryColor);
    if (showLabels) return;
    UIUtils::SetActiveIfExists(bar->ProgressNumber, false);
    UIUtils::SetActiveIfExists(bar->NameLabel, false);
}

void ProgressBarPlaceholder::SetValue(float value, float cap, bool animated) {
    EnsureInit();
    if (bar) bar->SetValue(value, cap, animated);
}

// Both values are measured against the same cap: 40 and 70 of 100 fill 0.4 and 0.7.
void ProgressBarPlaceholder::SetValue(float value, float secondaryValue, float cap, bool animated) {
    SetValue(value, cap, animated);
    if (bar) bar->SetSecondaryValue(secondaryValue, cap, animated);
}

void ProgressBarPlaceholder::SetName(const std::string& name) {
    // A name may come before any value, so this creates the bar as well.
    EnsureInit();
    if (bar) bar->SetName(name);
}

void ProgressBarSymbol::Describe(ComponentType<ProgressBarSymbol>& type) {
    type.Field("progressBar", &ProgressBarSymbol::progressBar);
    type.Field("current", &ProgressBarSymbol::current);
    type.Field("UnlockLevel", &ProgressBarSymbol::UnlockLevel);
    type.Field("Image", &ProgressBarSymbol::Image);
}

// The level and the message are separate labels, and either may be missing.
void ProgressBarSymbol::ShowLocked(int level) {
    if (UnlockLevel) UnlockLevel->SetText(std::to_string(level));
    UIUtils::SetKey(current, "Info_ReachLevelToUnlock");
    if (current) current->node().SetLocalX(current->node().LocalPosition().x + lockedTextShift);
}

void PlainProgressBarSymbol::Describe(ComponentType<PlainProgressBarSymbol>& type) {
    type.Field("progressBar", &PlainProgressBarSymbol::progressBar);
}

}  // namespace bramble
