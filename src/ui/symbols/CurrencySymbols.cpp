/*
 * Shows prices and resource amounts: a label with an amount and an icon, a button that carries
 * such a label, and a bar with a cap. On the button, a price setter first redraws everything as
 * payable, and a failed requirement is then laid over that as a reason, a colour or a block, so
 * the order matters. The bar remembers its last value and cap to skip repeated draws. When it
 * follows a profile, it listens to that profile's tile map and reads the amounts anew on each
 * change.
 */
#include "ui/symbols/CurrencySymbols.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/EconomyPresenter.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "economy/shop/ShopLocation.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"
#include "ui/Ui.h"
#include "world/GameWorld.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

constexpr float pulseSeconds = 0.25f;

// Null when there is no profile or the profile has no world. A world is expected to have its
// tilemap, which is dereferenced unchecked.
TileMap* MapOf(const UserProfile* profile) { return profile && profile->world ? &*profile->world->tilemap : nullptr; }

// An empty name means no picture: the sprite is hidden and keeps its old image.
void ShowSprite(const Ref<SpriteWidget>& sprite, const std::string& name) {
    UIUtils::SetActiveIfExists(sprite, !name.empty());
    if (!name.empty()) UIUtils::SetSprite(sprite, name);
}

}  // namespace

void ParseField(std::string_view text, const FieldContext& /*context*/, ResourceTypes& value) {
    const auto parsed = ResourceTypesUtil::TryParse(text);
    // An unknown name stops with an error that quotes it, and value is left as it was.
    if (!parsed) throw FieldError("unknown resource \"" + std::string(text) + "\"");
    value = *parsed;
}

BRAMBLE_COMPONENT(CurrencyLabelSymbol);
BRAMBLE_COMPONENT(CurrencyButtonSymbol);
BRAMBLE_COMPONENT(CurrencyBarSymbol);

void CurrencyLabelSymbol::Describe(ComponentType<CurrencyLabelSymbol>& type) {
    type.Field("ResourceType", &CurrencyLabelSymbol::ResourceType);
    type.Field("Amount", &CurrencyLabelSymbol::Amount);
    type.Field("_CostLabel", &CurrencyLabelSymbol::costLabel);
    type.Field("_Icon", &CurrencyLabelSymbol::iconSprite);
    type.Field("OverrideIcon", &CurrencyLabelSymbol::OverrideIcon);
    type.Field("autoCenter", &CurrencyLabelSymbol::autoCenter);
    type.Field("paddingBetweenIconAndText", &CurrencyLabelSymbol::paddingBetweenIconAndText);
}

void CurrencyLabelSymbol::OnSymbolUpdated() {
    // An override wins over the amount even when it is an empty string, because value_or only asks
    // whether one is set.
    UIUtils::SetText(costLabel, overrideText.value_or(UIUtils::FormatCurrency(Amount)));
    UIUtils::SetSprite(iconSprite, OverrideIcon.empty() ? ResourceTypesUtil::GetIconName(ResourceType) : OverrideIcon);
    // Comes last, because Centre measures the text and the icon that were just set.
    if (autoCenter && costLabel && iconSprite) Centre();
}

// Centres icon, padding and text as one block around local x 0. With an icon 20 wide, padding 1
// and text 39 wide, iconRoom is 21 and the block 60, so the icon starts at -30 and the text at -9,
// ending at 30.
void CurrencyLabelSymbol::Centre() {
    const float iconRoom = iconSprite->Size().x + paddingBetweenIconAndText;
    const float left = -(iconRoom + costLabel->PrintedSize().x) / 2;
    // With left pivots the x set below is each widget's left edge, which the sums rely on.
    iconSprite->pivot = costLabel->pivot = Pivot::Left;
    iconSprite->node().SetLocalX(left);
    costLabel->node().SetLocalX(left + iconRoom);
}

// No cost counts as a default Cost. An override text stays in force, so the new amount is stored
// but not shown until the override is removed.
void CurrencyLabelSymbol::SetCost(std::optional<Cost> cost) {
    Amount = cost.value_or(Cost()).amount;
    ResourceType = cost.value_or(Cost()).resource;
    OnSymbolUpdated();
}

// Passing nullopt removes the override but leaves the label blank; the amount returns only with
// the next OnSymbolUpdated.
void CurrencyLabelSymbol::SetOverrideText(std::optional<std::string> text) {
    overrideText = std::move(text);
    UIUtils::SetText(costLabel, overrideText.value_or(""));
    if (autoCenter && costLabel && iconSprite) Centre();
}

float CurrencyLabelSymbol::GetTotalWidth() const {
    const float text = costLabel ? costLabel->PrintedSize().x : 0;
    // Without a label the width is 0 even if there is an icon, and without an icon it is that of
    // the printed text alone.
    if (!costLabel || !iconSprite) return text;
    return text + (iconSprite->Size().x + paddingBetweenIconAndText + costLabel->node().LocalPosition().x -
                   iconSprite->node().LocalPosition().x);
}

void CurrencyButtonSymbol::Describe(ComponentType<CurrencyButtonSymbol>& type) {
    type.Field("invalidColor", &CurrencyButtonSymbol::invalidColor);
    type.Field("ResourceType", &CurrencyButtonSymbol::ResourceType);
    type.Field("Amount", &CurrencyButtonSymbol::Amount);
    type.Field("_CostLabel", &CurrencyButtonSymbol::costLabel);
    type.Field("UseOutlines", &CurrencyButtonSymbol::UseOutlines);
    type.Field("EnabledOutline", &CurrencyButtonSymbol::EnabledOutline);
    type.Field("DisabledOutline", &CurrencyButtonSymbol::DisabledOutline);
    type.Field("BlockedOutline", &CurrencyButtonSymbol::BlockedOutline);
    type.Field("SecondaryLabelTop", &CurrencyButtonSymbol::SecondaryLabelTop);
    type.Field("SecondaryLabelBottom", &CurrencyButtonSymbol::SecondaryLabelBottom);
    type.Field("OverrideIcon", &CurrencyButtonSymbol::OverrideIcon);
    type.Field("ForceDisplay", &CurrencyButtonSymbol::ForceDisplay);
}

// Panels fill a button as soon as they have made it, and a price that blocked it then must outlast the first frame.
void CurrencyButtonSymbol::Start() {
    // Read before OnSymbolUpdated, which resets blocked and sets the widget's state from Enabled
    // again.
    const bool wasBlocked = blocked;
    OnSymbolUpdated();
    if (wasBlocked) SetDisabled();
}

void CurrencyButtonSymbol::OnSymbolUpdated() {
    // A redraw drops the block, so a caller that still needs it must call SetDisabled afterwards,
    // as Start does.
    blocked = false;
    SimpleButtonSymbol::OnSymbolUpdated();
    if (!costLabel) return;
    // Set before SetCost, which redraws the label with this icon.
    costLabel->OverrideIcon = OverrideIcon;
    // An amount of 0 or less hides the price unless ForceDisplay is set.
    const bool priced = Amount > 0 || ForceDisplay;
    costLabel->node().SetActive(priced);
    costLabel->SetCost(Cost(Amount, ResourceType));
    PlaceLabel(priced);
}

// A text that stands above the price takes the middle of the button while no price shows, as on a locked one. One
// that stands below the price, under the button's picture, stays there: in the middle it would cover the picture.
void CurrencyButtonSymbol::PlaceLabel(bool priced) {
    if (!Label || !costLabel) return;
    // Measured once only: a later call may find the label already moved to 0 and would take that
    // for its resting place.
    if (!labelRestY) labelRestY = Label->node().LocalPosition().y;
    const bool abovePrice = *labelRestY > costLabel->node().LocalPosition().y;
    // With the price at y -10, a label resting at 12 moves to 0 while no price shows and back to
    // 12 when one does. A label resting at -30 stays there in both cases.
    Label->node().SetLocalY(priced || !abovePrice ? *labelRestY : 0);
}

void CurrencyButtonSymbol::SetText(const std::string& str, bool localise) {
    SimpleButtonSymbol::SetText(str, localise);
    // An empty string does not touch the override, so a button without text keeps showing its
    // price.
    if (costLabel && !Label && !str.empty()) costLabel->SetOverrideText(localise ? Lang::GetString(str) : str);
}

void CurrencyButtonSymbol::SetCost(std::optional<Cost> cost) {
    Amount = cost.value_or(Cost()).amount;
    ResourceType = cost.value_or(Cost()).resource;
    ShowAsPayable();
}

void CurrencyButtonSymbol::SetCostUnchecked(std::optional<Cost> cost) {
    // With no cost, or no profile to check it against, the button is simply shown as payable.
    if (!cost || !GameManager::profile()) return SetCost(cost);
    SetCostAndReqResult(cost, RequirementChecker::CanPayCost(*GameManager::profile(), *cost), true);
}

void CurrencyButtonSymbol::SetCostAndReqResult(std::optional<Cost> cost, const RequirementResult& result,
                                               bool canOverrideText) {
    // Has to come before the result is applied: it redraws the button as payable and would wipe
    // out the block and colours that ShowFailure sets.
    SetCost(cost);
    if (result.success) {
        // Removes the button text or earlier reason that stood in place of the price.
        if (costLabel) costLabel->SetOverrideText(std::nullopt);
    } else if (result.reason) {
        ShowFailure(result, canOverrideText);
    }
    // Needed after the override is removed, which leaves the label blank until this redraw writes
    // the amount.
    if (costLabel) costLabel->OnSymbolUpdated();
}

// Needs result.reason to be set. Without a Label the reason replaces the price, so there is no
// amount left to colour; otherwise the price stays, in the invalid colour, and the reason goes
// into the Label if it may.
void CurrencyButtonSymbol::ShowFailure(const RequirementResult& result, bool canOverrideText) {
    const RequirementFailedReason& reason = *result.reason;
    const bool saysWhy = canOverrideText && reason.OverwritesButtonText();
    if (saysWhy && !Label) {
        if (costLabel) costLabel->SetOverrideText(reason.GetShortReasonString());
    } else {
        // ButtonText is set too, or the next OnSymbolUpdated, such as the one in Start, would put
        // the old text back.
        if (saysWhy) Label->text = ButtonText = reason.GetShortReasonString();
        ShowInvalidColor();
        SetOutline(BlockedOutline);
    }
    // A reason with a popup leaves the button clickable. For the others SetDisabled comes last, so
    // its outline replaces the blocked one.
    if (!reason.HasPopup()) SetDisabled();
}

// The icon goes to the button's own sprite. ResourceType is unchanged, so the icon in the price
// label still follows it or OverrideIcon.
void CurrencyButtonSymbol::SetCustomCostAmount(int amount, const std::string& icon) {
    Amount = amount;
    SetIconName(icon);
    ShowAsPayable();
}

// Enabled is left alone, and that is why the next price can bring the button back: OnSymbolUpdated
// sets the widget from that field.
void CurrencyButtonSymbol::SetDisabled() {
    blocked = true;
    if (Button) Button->SetEnabled(false);
    SetOutline(DisabledOutline);
}

void CurrencyButtonSymbol::HideCurrencyIcon() {
    if (costLabel) UIUtils::SetActiveIfExists(costLabel->iconSprite, false);
}

void CurrencyButtonSymbol::ShowAsPayable() {
    // Goes first because it lifts any block; the colours below then replace those of an earlier
    // failure.
    OnSymbolUpdated();
    ShowValidColor();
    SetOutline(EnabledOutline);
}

void CurrencyButtonSymbol::ColourAmount(Color color) {
    if (costLabel) UIUtils::SetColor(costLabel->costLabel, color);
}

void CurrencyButtonSymbol::SetOutline(Color color) {
    if (UseOutlines && Label) Label->effectColor = color;
}

void CurrencyBarSymbol::Describe(ComponentType<CurrencyBarSymbol>& type) {
    type.Field("ForceProgressBar", &CurrencyBarSymbol::ForceProgressBar);
    type.Field("ForcedProgressColor", &CurrencyBarSymbol::ForcedProgressColor);
    type.Field("IconName", &CurrencyBarSymbol::IconName);
    type.Field("BarFillTypeName", &CurrencyBarSymbol::BarFillTypeName);
    type.Field("ResourceType", &CurrencyBarSymbol::ResourceType);
    type.Field("ShowButton", &CurrencyBarSymbol::ShowButton);
    type.Field("MaxString", &CurrencyBarSymbol::MaxString);
    type.Field("ButtonClickTarget", &CurrencyBarSymbol::ButtonClickTarget);
    type.Field("ButtonClickFunctionName", &CurrencyBarSymbol::ButtonClickFunctionName);
    type.Field("_ProgressBar", &CurrencyBarSymbol::progressBar);
    type.Field("_Button", &CurrencyBarSymbol::buttonNode);
    type.Field("_Icon", &CurrencyBarSymbol::iconSprite);
    type.Field("_IconLabel", &CurrencyBarSymbol::iconLabel);
    type.Field("_MaxLabel", &CurrencyBarSymbol::maxLabel);
    type.Handler("OnButtonClicked", &CurrencyBarSymbol::OnButtonClicked);
    type.Handler("OnAutoHandleBuyClicked", &CurrencyBarSymbol::OnAutoHandleBuyClicked);
}

void CurrencyBarSymbol::WhenCreated() {
    if (progressBar && progressBar->ProgressNumber) progressBar->ProgressNumber->ShowDecimals = false;
    OnSymbolUpdated();
    // A bar can be given its value before it is first shown.
    if (hasUpdated) SetMaxValue(lastCap);
}

void CurrencyBarSymbol::OnSymbolUpdated() {
    // Comes before SetResource, which writes the real cap over this 0 when a profile is followed.
    SetMaxValue(0);
    SetResource(ResourceType);
    UIUtils::SetActiveIfExists(iconLabel, false);
    // Comes after SetResource, since the store check depends on ResourceType.
    SetShowButton(ShowButton);
}

void CurrencyBarSymbol::SetResource(ResourceTypes resource) {
    ResourceType = resource;
    if (progressBar) ShowFill();
    ShowSprite(iconSprite, IconName.empty() ? ResourceTypesUtil::GetIconName(resource) : IconName);
    // Not animated, because a switch to another resource is not a gain and should not pulse the
    // icon.
    UpdateForAutoProfile(false);
}

// Builds sprite names from a family: Solid without a BarFillTypeName gives
// SmallProgressCoinsPrimary and SmallProgressCoinsSecondary. Premium has no family, so both
// sprites are hidden, unless ForceProgressBar shows the tinted stand-by fill without a secondary.
// The caller must check progressBar.
void CurrencyBarSymbol::ShowFill() {
    std::string family = BarFillTypeName;
    if (family.empty() && ResourceType == ResourceTypes::Liquid) family = "Ess";
    if (family.empty() && ResourceType == ResourceTypes::Solid) family = "Coins";
    const auto named = [&](const char* part) { return family.empty() ? "" : "SmallProgress" + family + part; };
    const bool forced = family.empty() && ForceProgressBar;
    ShowSprite(progressBar->SliderForegroundSprite, forced ? "SmallProgressKami" : named("Primary"));
    ShowSprite(progressBar->SecondarySprite, named("Secondary"));
    if (forced) progressBar->SetColor(ForcedProgressColor);
}

void CurrencyBarSymbol::SetValue(double value, double cap, bool animated) {
    // The hasUpdated test lets the first call through even for 0 of 0, which equals the initial
    // fields and would otherwise never be drawn.
    if (hasUpdated && value == lastValue && cap == lastCap) return;
    hasUpdated = true;
    // Compared before lastValue is overwritten, so only an animated rise pulses the icon.
    if (animated && value > lastValue) PulseIcon();
    lastValue = value;
    lastCap = cap;
    if (progressBar) progressBar->SetValue(value, cap, animated);
    SetMaxValue(cap);
}

void CurrencyBarSymbol::PulseIcon() {
    // A running pulse is left to finish, as SizeToPicture would disturb it.
    if (!iconSprite || Tweens::IsTweening(&iconSprite->node())) return;
    iconSprite->SizeToPicture();
    // Worked out from the picture's own size, so pulses do not build on each other: 40 by 40 gives
    // 50 by 50. The tween takes this size as its scale, not the factor 1.25.
    const Vector2 swollen = iconSprite->Size() * CURRENCY_ICON_TWEEN_SCALE;
    Tweens::To(iconSprite->node(), pulseSeconds).Scale({swollen.x, swollen.y, 1}).Loops(CURRENCY_ICON_TWEEN_LOOPS * 2);
}

// Writes only the label and stores nothing; a cap of 1500.9 is shown as 1500.
void CurrencyBarSymbol::SetMaxValue(double cap) {
    UIUtils::SetKey(maxLabel, MaxString, {{"val", UIUtils::FormatCurrency(TruncateToInt(cap))}});
}

void CurrencyBarSymbol::SetShowButton(bool show) {
    const bool needsStore = ResourceType == ResourceTypes::Premium || ResourceType == ResourceTypes::Gas;
    // ShowButton keeps the outcome, not the request, so after a refusal later updates pass false
    // until SetShowButton(true) is called again. SetResource does not repeat this check.
    ShowButton = show && (!needsStore || GameManager::gameConfig()->HasIAPAvailable());
    UIUtils::SetActiveIfExists(buttonNode, ShowButton);
}

void CurrencyBarSymbol::AutoUpdateForProfile(UserProfile* profile, bool handleBuyButton) {
    // Done while the old profile is still known. It also keeps a second call with the same profile
    // from subscribing twice.
    if (TileMap* map = MapOf(autoUpdatingProfile.Get())) map->onResourceAmountChanged.Remove(this);
    autoUpdatingProfile = profile;
    if (!profile) return;
    // A profile without a world still has its amounts shown below, but later changes are not
    // followed.
    if (TileMap* map = MapOf(profile)) {
        map->onResourceAmountChanged.Add(this, [this] { AutoUpdateProfileOnResourceAmountChanged(); });
    }
    UpdateForAutoProfile(false);
    if (!handleBuyButton) return;
    // Sends the bar's clicks back to its own node, so the name must match the handler registered
    // in Describe.
    ButtonClickTarget = node();
    ButtonClickFunctionName = "OnAutoHandleBuyClicked";
}

void CurrencyBarSymbol::UpdateForAutoProfile(bool animated) {
    if (!autoUpdatingProfile) return;
    const int cap = autoUpdatingProfile->GetResourceCap(ResourceType);
    SetValue(autoUpdatingProfile->GetResourceForDisplay(ResourceType), cap, animated);
    // Needed although SetValue does this too, because SetValue returns early on unchanged figures.
    // After OnSymbolUpdated has written 0, a bar still at 50 of 100 gets its 100 back here.
    SetMaxValue(cap);
}

void CurrencyBarSymbol::OnAutoHandleBuyClicked() {
    // An empty event name skips only the tracking; the shop opens either way.
    if (!analyticEventName.empty()) {
        Analytics::TrackEvent(analyticEventName, {{"currency", ResourceTypesUtil::GetName(ResourceType)}});
    }
    Presenter<EconomyPresenter>().OpenShop(ShopLocation::CreateForResource(ResourceType));
}

// The label shows until the next OnSymbolUpdated, which hides it again.
void CurrencyBarSymbol::SetIconLabel(const std::string& text) {
    UIUtils::SetText(iconLabel, text);
    UIUtils::SetActiveIfExists(iconLabel, true);
}

void CurrencyBarSymbol::SetTextDirectly(const std::string& text) {
    // The remembered value and cap stay as they are, so a SetValue with the same figures returns
    // early and leaves this text standing.
    if (progressBar) progressBar->SetValueString(text);
}

void CurrencyBarSymbol::OnButtonClicked() {
    if (ButtonClickTarget && !ButtonClickFunctionName.empty()) ButtonClickTarget->SendRequired(ButtonClickFunctionName);
}

}  // namespace bramble
