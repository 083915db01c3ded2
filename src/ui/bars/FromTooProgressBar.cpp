/*
 * Draws a progress bar with marks at both ends, and builds a row of four of them into a scale of
 * whole steps. The symbol's public fields are its state: changing one shows nothing until the
 * matching update method pushes it into the widgets. The composite works that way too, filling in
 * the fields of each bar and then calling its updates. It holds no values of its own, so each
 * `Set` works out the whole row from its arguments.
 */
#include "ui/bars/FromTooProgressBar.h"

#include "ui/Ui.h"

namespace bramble {
namespace {

// An empty text is not a key, so it is never looked up.
std::string TextOf(const std::string& text, bool localise) {
    return localise && !text.empty() ? Lang::GetString(text) : text;
}

// An icon without a name is hidden even when its end is shown. The sprite of an end that is not
// shown is left alone.
void ShowIcon(const Ref<SpriteWidget>& icon, bool shown, const std::string& name) {
    UIUtils::SetActiveIfExists(icon, shown && !name.empty());
    if (shown) UIUtils::SetSprite(icon, name);
}

// Unlike an icon, a label stays active with an empty text, and it is written even while hidden.
void ShowLabel(const Ref<LabelWidget>& label, bool shown, std::string text, Color color, LabelEffect effect) {
    if (!label) return;
    label->node().SetActive(shown);
    label->text = std::move(text);
    label->color = color;
    label->effectStyle = effect;
}

}  // namespace

BRAMBLE_COMPONENT(FromTooProgressBarSymbol);
BRAMBLE_COMPONENT(CompositeFromTooProgressBar);

void FromTooProgressBarSymbol::Describe(ComponentType<FromTooProgressBarSymbol>& type) {
    type.Field("ProgressBar", &FromTooProgressBarSymbol::ProgressBar);
    type.Field("FromIcon", &FromTooProgressBarSymbol::FromIcon);
    type.Field("FromLabel", &FromTooProgressBarSymbol::FromLabel);
    type.Field("TooIcon", &FromTooProgressBarSymbol::TooIcon);
    type.Field("TooLabel", &FromTooProgressBarSymbol::TooLabel);
    type.Field("FromLabelColor", &FromTooProgressBarSymbol::FromLabelColor);
    type.Field("FromLabelEffect", &FromTooProgressBarSymbol::FromLabelEffect);
    type.Field("TooLabelColor", &FromTooProgressBarSymbol::TooLabelColor);
    type.Field("TooLabelEffect", &FromTooProgressBarSymbol::TooLabelEffect);
    type.Field("NameText", &FromTooProgressBarSymbol::NameText);
    type.Field("NameTextLocalize", &FromTooProgressBarSymbol::NameTextLocalize);
    type.Field("ShowFrom", &FromTooProgressBarSymbol::ShowFrom);
    type.Field("FromIconName", &FromTooProgressBarSymbol::FromIconName);
    type.Field("FromLabelText", &FromTooProgressBarSymbol::FromLabelText);
    type.Field("FromLabelLocalize", &FromTooProgressBarSymbol::FromLabelLocalize);
    type.Field("ShowToo", &FromTooProgressBarSymbol::ShowToo);
    type.Field("TooIconName", &FromTooProgressBarSymbol::TooIconName);
    type.Field("TooLabelText", &FromTooProgressBarSymbol::TooLabelText);
    type.Field("TooLabelLocalize", &FromTooProgressBarSymbol::TooLabelLocalize);
    type.Field("Value", &FromTooProgressBarSymbol::Value);
    type.Field("AnimateProgressBar", &FromTooProgressBarSymbol::AnimateProgressBar);
}

// Pushes all the fields into the widgets, so it can be called again after several of them have
// changed.
void FromTooProgressBarSymbol::OnSymbolUpdated() {
    SetValue(Value, AnimateProgressBar);
    if (ProgressBar) ProgressBar->SetName(TextOf(NameText, NameTextLocalize));
    UpdateSprites();
    UpdateLabels();
}

void FromTooProgressBarSymbol::UpdateSprites() {
    ShowIcon(FromIcon, ShowFrom, FromIconName);
    ShowIcon(TooIcon, ShowToo, TooIconName);
}

void FromTooProgressBarSymbol::UpdateLabels() {
    ShowLabel(FromLabel, ShowFrom, TextOf(FromLabelText, FromLabelLocalize), FromLabelColor, FromLabelEffect);
    ShowLabel(TooLabel, ShowToo, TextOf(TooLabelText, TooLabelLocalize), TooLabelColor, TooLabelEffect);
}

void FromTooProgressBarSymbol::SetValue(float value, bool animated) {
    // Kept even when there is no bar, so that a later `OnSymbolUpdated` uses the newest value and
    // not the old one.
    Value = value;
    // The cap of 1 makes the value itself the fraction.
    if (ProgressBar) ProgressBar->SetValue(value, 1, animated);
}

void CompositeFromTooProgressBar::Describe(ComponentType<CompositeFromTooProgressBar>& type) {
    type.Field("ProgressBar1", &CompositeFromTooProgressBar::ProgressBar1);
    type.Field("ProgressBar2", &CompositeFromTooProgressBar::ProgressBar2);
    type.Field("ProgressBar3", &CompositeFromTooProgressBar::ProgressBar3);
    type.Field("ProgressBar4", &CompositeFromTooProgressBar::ProgressBar4);
    type.Field("ProgressLabel", &CompositeFromTooProgressBar::ProgressLabel);
    type.Field("AchievedIcon", &CompositeFromTooProgressBar::AchievedIcon);
    type.Field("UnachievedIcon", &CompositeFromTooProgressBar::UnachievedIcon);
    type.Field("AchievedColor", &CompositeFromTooProgressBar::AchievedColor);
    type.Field("UnachievedColor", &CompositeFromTooProgressBar::UnachievedColor);
}

void CompositeFromTooProgressBar::Set(int startingValue, int currentValue, float currentProgress,
                                      const std::string& text, Color color) {
    // From a starting value of 3 the bars stand for the steps 3, 4, 5 and 6, and the last one ends
    // at 7.
    int value = startingValue;
    for (const auto* step : {&ProgressBar1, &ProgressBar2, &ProgressBar3, &ProgressBar4}) {
        // Only the last bar gets an end mark from here; the end of each other bar is the start
        // mark of the next.
        const auto endingValue = step == &ProgressBar4 ? std::optional(value + 1) : std::nullopt;
        if (*step) SetupProgressBar(**step, value, endingValue, currentValue, currentProgress);
        // Counts on past a missing bar too, so that the others keep their numbers.
        ++value;
    }
    UIUtils::SetColor(ProgressLabel, color);
    UIUtils::SetText(ProgressLabel, text);
}

// Steps below the current one are full, the current one is filled by its fraction and later ones
// are empty. With a current value of 5 and a progress of 0.25, the bars 3, 4, 5 and 6 show 1, 1,
// 0.25 and 0.
void CompositeFromTooProgressBar::SetupProgressBar(FromTooProgressBarSymbol& bar, int value,
                                                   std::optional<int> endingValue, int currentValue,
                                                   float currentProgress) const {
    // A scale that starts at zero has no number at its beginning.
    bar.FromLabelText = value == 0 ? "" : std::to_string(value);
    bar.SetValueInstantly(value < currentValue ? 1 : value == currentValue ? currentProgress : 0);
    // The start of the current step counts as achieved, as it has been reached. If that bar has no
    // start icon, its start mark keeps the look it already had.
    if (value != currentValue || bar.FromIcon) MarkFrom(bar, value <= currentValue);
    // Without an ending value the far end stays as the bar was set up.
    if (endingValue) {
        bar.TooLabelText = std::to_string(*endingValue);
        bar.ShowToo = true;
        // The end is achieved only when the current value has got there: an end of 7 is not, at 6
        // and a progress of 0.9.
        MarkToo(bar, currentValue >= *endingValue);
    }
    // The fill has already been moved by `SetValueInstantly`; the icons and labels still wait for
    // these two calls.
    bar.UpdateSprites();
    bar.UpdateLabels();
}

void CompositeFromTooProgressBar::MarkFrom(FromTooProgressBarSymbol& bar, bool achieved) const {
    bar.FromIconName = achieved ? AchievedIcon : UnachievedIcon;
    bar.FromLabelColor = achieved ? AchievedColor : UnachievedColor;
    // The label's effect starts out as an outline, which a marked number does without, whether
    // achieved or not.
    bar.FromLabelEffect = LabelEffect::None;
}

// Does for the far end what `MarkFrom` does for the start.
void CompositeFromTooProgressBar::MarkToo(FromTooProgressBarSymbol& bar, bool achieved) const {
    bar.TooIconName = achieved ? AchievedIcon : UnachievedIcon;
    bar.TooLabelColor = achieved ? AchievedColor : UnachievedColor;
    bar.TooLabelEffect = LabelEffect::None;
}

}  // namespace bramble
