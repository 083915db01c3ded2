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

TileMap* MapOf(const UserProfile* profile) { return profile && profile->world ? &*profile->world->tilemap : nullptr; }

void ShowSprite(const Ref<SpriteWidget>& sprite, const std::string& name) {
    UIUtils::SetActiveIfExists(sprite, !name.empty());
    if (!name.empty()) UIUtils::SetSprite(sprite, name);
}

}  // namespace

void ParseField(std::string_view text, const FieldContext& /*context*/, ResourceTypes& value) {
    const auto parsed = ResourceTypesUtil::TryParse(text);
    if (!parsed) throw FieldError("unknown resource \"" + std::string(text) + "\"");
    value = *parsed;
}

BRAMBLE_COMPONENT(CurrencyLabelSymbol);
BRAMBLE_COMPONENT(CurrencyButtonSymbol);
BRAMBLE_COMPONENT(CurrencyBarSymbol);

void CurrencyLabelSymbol::Describe(ComponentType<CurrencyLabelSymbol>& type) {
    type.Field("ResourceType", &CurrencyLabelSymbol::ResourceType);
    type.Field("Amount", &CurrencyLabelSymbol::Amount);
    type.Field("_CostLabel", &CurrencyLabelSymbol::_CostLabel);
    type.Field("_Icon", &CurrencyLabelSymbol::_Icon);
    type.Field("OverrideIcon", &CurrencyLabelSymbol::OverrideIcon);
    type.Field("autoCenter", &CurrencyLabelSymbol::autoCenter);
    type.Field("paddingBetweenIconAndText", &CurrencyLabelSymbol::paddingBetweenIconAndText);
}

void CurrencyLabelSymbol::OnSymbolUpdated() {
    UIUtils::SetText(_CostLabel, overrideText.value_or(UIUtils::FormatCurrency(Amount)));
    UIUtils::SetSprite(_Icon, OverrideIcon.empty() ? ResourceTypesUtil::GetIconName(ResourceType) : OverrideIcon);
    if (autoCenter && _CostLabel && _Icon) Centre();
}

void CurrencyLabelSymbol::Centre() {
    const float iconRoom = _Icon->node().IsActiveSelf() ? _Icon->Size().x + paddingBetweenIconAndText : 0;
    const float left = -(iconRoom + _CostLabel->PrintedSize().x) / 2;
    _Icon->pivot = _CostLabel->pivot = Pivot::Left;
    _Icon->node().SetLocalX(left);
    _CostLabel->node().SetLocalX(left + iconRoom);
}

void CurrencyLabelSymbol::SetCost(std::optional<Cost> cost) {
    Amount = cost.value_or(Cost()).amount;
    ResourceType = cost.value_or(Cost()).resource;
    OnSymbolUpdated();
}

void CurrencyLabelSymbol::SetOverrideText(std::optional<std::string> text) {
    overrideText = std::move(text);
    UIUtils::SetText(_CostLabel, overrideText.value_or(""));
    if (autoCenter && _CostLabel && _Icon) Centre();
}

float CurrencyLabelSymbol::GetTotalWidth() const {
    const float text = _CostLabel ? _CostLabel->PrintedSize().x : 0;
    if (!_CostLabel || !_Icon) return text;
    return text + (_Icon->Size().x + paddingBetweenIconAndText + _CostLabel->node().LocalPosition().x -
                   _Icon->node().LocalPosition().x);
}

void CurrencyButtonSymbol::Describe(ComponentType<CurrencyButtonSymbol>& type) {
    type.Field("invalidColor", &CurrencyButtonSymbol::invalidColor);
    type.Field("ResourceType", &CurrencyButtonSymbol::ResourceType);
    type.Field("Amount", &CurrencyButtonSymbol::Amount);
    type.Field("_CostLabel", &CurrencyButtonSymbol::_CostLabel);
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
    const bool wasBlocked = blocked;
    OnSymbolUpdated();
    if (wasBlocked) SetDisabled();
}

void CurrencyButtonSymbol::OnSymbolUpdated() {
    blocked = false;
    SimpleButtonSymbol::OnSymbolUpdated();
    if (!_CostLabel) return;
    _CostLabel->OverrideIcon = OverrideIcon;
    _CostLabel->node().SetActive(Amount > 0 || ForceDisplay);
    _CostLabel->SetCost(Cost(Amount, ResourceType));
}

void CurrencyButtonSymbol::SetText(const std::string& str, bool localise) {
    SimpleButtonSymbol::SetText(str, localise);
    if (_CostLabel && !Label && !str.empty()) _CostLabel->SetOverrideText(localise ? Lang::GetString(str, str) : str);
}

void CurrencyButtonSymbol::SetCost(std::optional<Cost> cost) {
    Amount = cost.value_or(Cost()).amount;
    ResourceType = cost.value_or(Cost()).resource;
    ShowAsPayable();
}

void CurrencyButtonSymbol::SetCostUnchecked(std::optional<Cost> cost) {
    if (!cost || !GameManager::profile()) return SetCost(cost);
    SetCostAndReqResult(cost, RequirementChecker::CanPayCost(*GameManager::profile(), *cost), true);
}

void CurrencyButtonSymbol::SetCostAndReqResult(std::optional<Cost> cost, const RequirementResult& result,
                                               bool canOverrideText) {
    SetCost(cost);
    if (result.success) {
        if (_CostLabel) _CostLabel->SetOverrideText(std::nullopt);
    } else if (result.reason) {
        ShowFailure(result, canOverrideText);
    }
    if (_CostLabel) _CostLabel->OnSymbolUpdated();
}

void CurrencyButtonSymbol::ShowFailure(const RequirementResult& result, bool canOverrideText) {
    const RequirementFailedReason& reason = *result.reason;
    const bool saysWhy = canOverrideText && reason.OverwritesButtonText();
    if (saysWhy && !Label) {
        if (_CostLabel) _CostLabel->SetOverrideText(reason.GetShortReasonString());
    } else {
        if (saysWhy) Label->text = ButtonText = reason.GetShortReasonString();
        ShowInvalidColor();
        SetOutline(BlockedOutline);
    }
    if (!reason.HasPopup()) SetDisabled();
}

void CurrencyButtonSymbol::SetCustomCostAmount(int amount, const std::string& icon) {
    Amount = amount;
    SetIconName(icon);
    ShowAsPayable();
}

void CurrencyButtonSymbol::SetDisabled() {
    blocked = true;
    if (Button) Button->SetEnabled(false);
    SetOutline(DisabledOutline);
}

void CurrencyButtonSymbol::HideCurrencyIcon() {
    if (_CostLabel) UIUtils::SetActiveIfExists(_CostLabel->_Icon, false);
}

void CurrencyButtonSymbol::ShowAsPayable() {
    OnSymbolUpdated();
    ShowValidColor();
    SetOutline(EnabledOutline);
}

void CurrencyButtonSymbol::ColourAmount(Color color) {
    if (_CostLabel) UIUtils::SetColor(_CostLabel->_CostLabel, color);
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
    type.Field("_ProgressBar", &CurrencyBarSymbol::_ProgressBar);
    type.Field("_Button", &CurrencyBarSymbol::_Button);
    type.Field("_Icon", &CurrencyBarSymbol::_Icon);
    type.Field("_IconLabel", &CurrencyBarSymbol::_IconLabel);
    type.Field("_MaxLabel", &CurrencyBarSymbol::_MaxLabel);
    type.Handler("OnButtonClicked", &CurrencyBarSymbol::OnButtonClicked);
    type.Handler("OnAutoHandleBuyClicked", &CurrencyBarSymbol::OnAutoHandleBuyClicked);
}

void CurrencyBarSymbol::WhenCreated() {
    if (_ProgressBar && _ProgressBar->ProgressNumber) _ProgressBar->ProgressNumber->ShowDecimals = false;
    OnSymbolUpdated();
    // A bar can be given its value before it is first shown.
    if (hasUpdated) SetMaxValue(lastCap);
}

void CurrencyBarSymbol::OnSymbolUpdated() {
    SetMaxValue(0);
    SetResource(ResourceType);
    UIUtils::SetActiveIfExists(_IconLabel, false);
    SetShowButton(ShowButton);
}

void CurrencyBarSymbol::SetResource(ResourceTypes resource) {
    ResourceType = resource;
    if (_ProgressBar) ShowFill();
    ShowSprite(_Icon, IconName.empty() ? ResourceTypesUtil::GetIconName(resource) : IconName);
    UpdateForAutoProfile(false);
}

void CurrencyBarSymbol::ShowFill() {
    std::string family = BarFillTypeName;
    if (family.empty() && ResourceType == ResourceTypes::Liquid) family = "Ess";
    if (family.empty() && ResourceType == ResourceTypes::Solid) family = "Coins";
    const auto named = [&](const char* part) { return family.empty() ? "" : "SmallProgress" + family + part; };
    const bool forced = family.empty() && ForceProgressBar;
    ShowSprite(_ProgressBar->SliderForegroundSprite, forced ? "SmallProgressKami" : named("Primary"));
    ShowSprite(_ProgressBar->SecondarySprite, named("Secondary"));
    if (forced) _ProgressBar->SetColor(ForcedProgressColor);
}

void CurrencyBarSymbol::SetValue(double value, double cap, bool animated) {
    if (hasUpdated && value == lastValue && cap == lastCap) return;
    hasUpdated = true;
    if (animated && value > lastValue) PulseIcon();
    lastValue = value;
    lastCap = cap;
    if (_ProgressBar) _ProgressBar->SetValue(value, cap, animated);
    SetMaxValue(cap);
}

void CurrencyBarSymbol::PulseIcon() {
    if (!_Icon || Tweens::IsTweening(&_Icon->node())) return;
    _Icon->SizeToPicture();
    const Vector2 swollen = _Icon->Size() * CURRENCY_ICON_TWEEN_SCALE;
    Tweens::To(_Icon->node(), pulseSeconds).Scale({swollen.x, swollen.y, 1}).Loops(CURRENCY_ICON_TWEEN_LOOPS * 2);
}

void CurrencyBarSymbol::SetMaxValue(double cap) {
    UIUtils::SetKey(_MaxLabel, MaxString, {{"val", UIUtils::FormatCurrency(TruncateToInt(cap))}});
}

void CurrencyBarSymbol::SetShowButton(bool show) {
    const bool needsStore = ResourceType == ResourceTypes::Premium || ResourceType == ResourceTypes::Gas;
    ShowButton = show && (!needsStore || GameManager::gameConfig()->HasIAPAvailable());
    UIUtils::SetActiveIfExists(_Button, ShowButton);
}

void CurrencyBarSymbol::AutoUpdateForProfile(UserProfile* profile, bool handleBuyButton) {
    if (TileMap* map = MapOf(autoUpdatingProfile.Get())) map->onResourceAmountChanged.Remove(this);
    autoUpdatingProfile = profile;
    if (!profile) return;
    if (TileMap* map = MapOf(profile)) {
        map->onResourceAmountChanged.Add(this, [this] { AutoUpdateProfileOnResourceAmountChanged(); });
    }
    UpdateForAutoProfile(false);
    if (!handleBuyButton) return;
    ButtonClickTarget = node();
    ButtonClickFunctionName = "OnAutoHandleBuyClicked";
}

void CurrencyBarSymbol::UpdateForAutoProfile(bool animated) {
    if (!autoUpdatingProfile) return;
    const int cap = autoUpdatingProfile->GetResourceCap(ResourceType);
    SetValue(autoUpdatingProfile->GetResourceForDisplay(ResourceType), cap, animated);
    SetMaxValue(cap);
}

void CurrencyBarSymbol::OnAutoHandleBuyClicked() {
    if (!analyticEventName.empty()) {
        Analytics::TrackEvent(analyticEventName, {{"currency", ResourceTypesUtil::GetName(ResourceType)}});
    }
    Presenter<EconomyPresenter>().OpenShop(ShopLocation::CreateForResource(ResourceType));
}

void CurrencyBarSymbol::SetIconLabel(const std::string& text) {
    UIUtils::SetText(_IconLabel, text);
    UIUtils::SetActiveIfExists(_IconLabel, true);
}

void CurrencyBarSymbol::SetTextDirectly(const std::string& text) {
    if (_ProgressBar) _ProgressBar->SetValueString(text);
}

void CurrencyBarSymbol::OnButtonClicked() {
    if (ButtonClickTarget && !ButtonClickFunctionName.empty()) ButtonClickTarget->SendRequired(ButtonClickFunctionName);
}

}  // namespace bramble
