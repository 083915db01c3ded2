#pragma once

#include <optional>
#include "economy/Cost.h"
#include "foundation/Color.h"
#include "ui/symbols/ButtonSymbols.h"

namespace bramble {

class FieldContext;
struct RequirementResult;

/// "Solid", "Liquid", "Premium", "Gas" or "Gold" in a view asset.
void ParseField(std::string_view text, const FieldContext& context, ResourceTypes& value);

/// An amount with its currency's icon.
class CurrencyLabelSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<CurrencyLabelSymbol>& type);

    void OnSymbolUpdated();
    void SetCost(std::optional<Cost> cost);
    void SetOverrideText(std::optional<std::string> text);
    float GetTotalWidth() const;

    ResourceTypes ResourceType = ResourceTypes::Liquid;
    int Amount = 0;
    Ref<LabelWidget> costLabel;
    Ref<SpriteWidget> iconSprite;
    /// Shown instead of the amount, even when empty.
    std::optional<std::string> overrideText;
    std::string OverrideIcon;
    bool autoCenter = false;
    float paddingBetweenIconAndText = 1;

private:
    void Centre();
};

/// A button with a price, which turns red when it cannot be paid and can say why an action is blocked.
class CurrencyButtonSymbol : public SimpleButtonSymbol {
public:
    static void Describe(ComponentType<CurrencyButtonSymbol>& type);

    void OnSymbolUpdated() override;
    /// A button with no label of its own shows the text in place of the price.
    void SetText(const std::string& str, bool localise = false) override;
    /// Shows the price as payable.
    void SetCost(std::optional<Cost> cost);
    /// For a price that nobody has checked yet: asks whether the player can pay it.
    void SetCostUnchecked(std::optional<Cost> cost);
    void SetCostAndReqResult(std::optional<Cost> cost, const RequirementResult& result, bool canOverrideText = true);
    void SetCustomCostAmount(int amount, const std::string& icon);
    void ShowInvalidColor() { ColourAmount(invalidColor); }
    void ShowValidColor() { ColourAmount(Color::White()); }
    /// Until the next price is set.
    void SetDisabled();
    void HideCurrencyIcon();

    Color invalidColor = ColorExtensionMethods::RgbToColor({207, 36, 36});
    ResourceTypes ResourceType = ResourceTypes::Liquid;
    int Amount = 0;
    Ref<CurrencyLabelSymbol> costLabel;
    bool UseOutlines = false;
    Color EnabledOutline, DisabledOutline, BlockedOutline;
    /// For the owner to fill.
    Ref<LabelWidget> SecondaryLabelTop, SecondaryLabelBottom;
    std::string OverrideIcon;
    /// Shows a price of 0 too.
    bool ForceDisplay = false;

protected:
    void Start() override;

private:
    void ShowAsPayable();
    void ShowFailure(const RequirementResult& result, bool canOverrideText);
    void ColourAmount(Color color);
    void SetOutline(Color color);
    void PlaceLabel(bool priced);

    bool blocked = false;
    /// Where the view put the text.
    std::optional<float> labelRestY;
};

/// A resource's bar, with its icon, its cap and a button that leads to the shop.
class CurrencyBarSymbol : public SymbolDefinition {
public:
    static constexpr float CURRENCY_ICON_TWEEN_SCALE = 1.25f;
    static constexpr int CURRENCY_ICON_TWEEN_LOOPS = 2;

    static void Describe(ComponentType<CurrencyBarSymbol>& type);

    void OnSymbolUpdated();
    void SetResource(ResourceTypes resource);
    void SetValue(double value, double cap, bool animated);
    void SetMaxValue(double cap);
    void SetShowButton(bool show);
    /// Follows the resources of that player, or of nobody.
    void AutoUpdateForProfile(UserProfile* profile, bool handleBuyButton);
    void UpdateForAutoProfile(bool animated);
    void SetAnalyticEventName(std::string pName) { analyticEventName = std::move(pName); }
    void OnAutoHandleBuyClicked();
    void SetIconLabel(const std::string& text);
    void SetTextDirectly(const std::string& text);
    void OnButtonClicked();

    /// Gives a bar to a resource that has no fill sprite of its own.
    bool ForceProgressBar = false;
    Color ForcedProgressColor{1, 0.5f, 0.95f, 1};
    std::string IconName;
    std::string BarFillTypeName;
    ResourceTypes ResourceType = ResourceTypes::Solid;
    bool ShowButton = false;
    /// A text key with the token [val].
    std::string MaxString;
    Ref<Node> ButtonClickTarget;
    std::string ButtonClickFunctionName;
    Ref<ProgressBarViewComp> progressBar;
    Ref<Node> buttonNode;
    Ref<SpriteWidget> iconSprite;
    Ref<LabelWidget> iconLabel, maxLabel;

protected:
    void WhenCreated() override;

private:
    void ShowFill();
    void PulseIcon();
    void AutoUpdateProfileOnResourceAmountChanged() { UpdateForAutoProfile(true); }

    double lastValue = 0;
    double lastCap = 0;
    bool hasUpdated = false;
    Ref<UserProfile> autoUpdatingProfile;
    std::string analyticEventName;
};

}  // namespace bramble
