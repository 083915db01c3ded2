#pragma once

#include <optional>
#include <vector>
#include "foundation/Color.h"
#include "ui/bars/AnimatedNumbers.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

/// A bar with an optional second value, its numbers and its name. `<ProgressBar>` in view assets.
class ProgressBarViewComp : public Component {
public:
    /// Fractions of the bar for which a text stands in for the numbers.
    struct TextInsteadOfNumbersRange {
        bool IsInRange(double value) const { return Min <= value && value < Max; }

        double Min = 0;
        double Max = 0;
        /// A text key.
        std::string Text;
        std::optional<double> ClampToValue;
    };

    static void Describe(ComponentType<ProgressBarViewComp>& type);

    void SetValue(double value, double cap, bool animated = false);
    void SetSecondaryValue(float value, float cap, bool animated = false);
    /// Shows the last values again.
    void Refresh();
    void SetValueString(const std::string& text);
    void SetColor(Color color);
    void SetSecondaryColor(Color color);
    void SetName(const std::string& name);
    void SetOffset(int value) { offset = value; }

    Ref<AnimatedCappedNumber> ProgressNumber;
    Ref<LabelWidget> NameLabel;
    Ref<SliderWidget> Slider;
    Ref<SpriteWidget> SliderForegroundSprite;
    Ref<SliderWidget> SecondarySlider;
    Ref<SpriteWidget> SecondarySprite;
    bool ShowCap = true;
    bool ShowSlider = true;
    bool ShowNumberLabels = true;
    bool isNegative = false;
    std::vector<TextInsteadOfNumbersRange> TextInsteadOfNumbersRanges;
    int offset = 0;

protected:
    void WhenCreated() override;
    void Start() override;

private:
    struct Reading {
        double value;
        double cap;
        bool animated;
    };

    std::optional<Reading> last;
    std::optional<Reading> lastSecondary;
};

/// Makes its bar from a view asset when it is first needed.
class ProgressBarPlaceholder : public Component {
public:
    static void Describe(ComponentType<ProgressBarPlaceholder>& type);

    void EnsureInit();
    void SetValue(float value, float cap, bool animated);
    void SetValue(float value, float secondaryValue, float cap, bool animated);
    void SetName(const std::string& name);

    Ref<ProgressBarViewComp> bar;
    Color color{1, 1, 0, 1};
    bool UseSecondaryBar = false;
    Color SecondaryColor = Color::White();
    bool showLabels = true;
    std::string viewAssetName;

protected:
    void Start() override { EnsureInit(); }
};

/// One statistic of an item: an icon, a bar and a value.
class ProgressBarSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<ProgressBarSymbol>& type);

    /// Call it once: each call moves the text further aside.
    void ShowLocked(int level);

    Ref<ProgressBarViewComp> progressBar;
    Ref<LabelWidget> current;
    Ref<SimpleLabelSymbol> UnlockLevel;
    Ref<UIImageWithPathSymbol> Image;
};

class PlainProgressBarSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<PlainProgressBarSymbol>& type);

    Ref<ProgressBarViewComp> progressBar;
};

/// Moves a slider to a fraction, at once or over a second.
void MoveSlider(SliderWidget& slider, float fraction, bool animated);

}  // namespace bramble
