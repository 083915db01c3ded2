/*
 * Declares a progress bar with an icon and a label at each end, and a row of four such bars that
 * share one look for achieved and unachieved marks. The symbol applies its fields when it is
 * created; code that changes them later calls an update method itself. The row reaches into its
 * bars through their public fields.
 */
#pragma once

#include <optional>
#include "platform/widgets/LabelWidget.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

/// A bar with a mark, an icon and a text, at each end.
class FromTooProgressBarSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<FromTooProgressBarSymbol>& type);

    // Applies every field; `WhenCreated` runs it once.
    virtual void OnSymbolUpdated();
    void UpdateSprites();
    void UpdateLabels();
    // Both setters also store the value, so a later full update does not bring back an old one.
    void SetValueInstantly(float value) { SetValue(value, false); }
    void SetValueAnimate(float value) { SetValue(value, true); }
    bool SupportsLiveEditorUpdate() const override { return true; }

    // The widgets may be left unset: the code tests the bar and the labels before it uses them.
    Ref<ProgressBarViewComp> ProgressBar;
    Ref<SpriteWidget> FromIcon, TooIcon;
    Ref<LabelWidget> FromLabel, TooLabel;
    Color FromLabelColor = Color::White(), TooLabelColor = Color::White();
    LabelEffect FromLabelEffect = LabelEffect::Outline, TooLabelEffect = LabelEffect::Outline;
    std::string NameText;
    // When set, the text is a key to look up and not the words to show.
    bool NameTextLocalize = false;
    bool ShowFrom = true, ShowToo = true;
    std::string FromIconName, TooIconName;
    std::string FromLabelText, TooLabelText;
    bool FromLabelLocalize = false, TooLabelLocalize = false;
    /// From 0 to 1.
    float Value = 0;
    // Counts only for `OnSymbolUpdated`; the two setters decide for themselves.
    bool AnimateProgressBar = true;

protected:
    void WhenCreated() override { OnSymbolUpdated(); }

private:
    void SetValue(float value, bool animated);
};

/// Four bars in a row, as steps from one whole number to the next.
class CompositeFromTooProgressBar : public Component {
public:
    static void Describe(ComponentType<CompositeFromTooProgressBar>& type);

    /// `currentProgress` is the fraction reached within the step `currentValue`.
    void Set(int startingValue, int currentValue, float currentProgress, const std::string& text, Color color);
    // Without `endingValue` the bar's far mark is not touched.
    void SetupProgressBar(FromTooProgressBarSymbol& bar, int value, std::optional<int> endingValue, int currentValue,
                          float currentProgress) const;

    Ref<FromTooProgressBarSymbol> ProgressBar1, ProgressBar2, ProgressBar3, ProgressBar4;
    Ref<LabelWidget> ProgressLabel;
    // An empty name hides the icon of the marks in that state.
    std::string AchievedIcon, UnachievedIcon;
    Color AchievedColor, UnachievedColor;

private:
    void MarkFrom(FromTooProgressBarSymbol& bar, bool achieved) const;
    void MarkToo(FromTooProgressBarSymbol& bar, bool achieved) const;
};

}  // namespace bramble
