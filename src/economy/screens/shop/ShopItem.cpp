/*
 * Gives the shop's cards what they share: the way back to the shop, the enabled and disabled look,
 * and the requirement banner. The shop passes in its two actions through SetUpShopItem; until then
 * ClosePanel and RefreshPanel do nothing. Subclasses call the protected helpers from their own
 * Refresh and OnClick.
 */
#include "economy/screens/shop/ShopItem.h"

#include "foundation/StringUtils.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(ShopItem);

void ShopItem::Describe(ComponentType<ShopItem>& type) {
    type.Field("label", &ShopItem::label);
    type.Field("descLabel", &ShopItem::descLabel);
    type.Field("buyButton", &ShopItem::buyButton);
    type.Field("CrosBannerHolder", &ShopItem::CrosBannerHolder);
    type.Field("RequirementTopLabel", &ShopItem::RequirementTopLabel);
    type.Field("RequirementBottomLabel", &ShopItem::RequirementBottomLabel);
    type.Field("RequirementCastleLabel", &ShopItem::RequirementCastleLabel);
    type.Field("RequirementCastleLevel", &ShopItem::RequirementCastleLevel);
    type.Field("RequirementHonourLevel", &ShopItem::RequirementHonourLevel);
    type.Field("EnabledColor", &ShopItem::EnabledColor);
    type.Field("DisabledColor", &ShopItem::DisabledColor);
    type.Field("ToApplyEnableDisableColorTint", &ShopItem::ToApplyEnableDisableColorTint);
    type.Field("EnabledHolder", &ShopItem::EnabledHolder);
    type.Field("DisabledHolder", &ShopItem::DisabledHolder);
    // OnClick is virtual, so the press reaches the subclass's version through this one entry.
    type.Handler("OnBuyClicked", &ShopItem::OnClick);
}

void ShopItem::SetUpShopItem(Action closeShop, Action refreshRow) {
    close = std::move(closeShop);
    refreshCallback = std::move(refreshRow);
}

void ShopItem::ClosePanel() const {
    if (close) close();
}

void ShopItem::RefreshPanel() const {
    if (refreshCallback) refreshCallback();
}

void ShopItem::ToggleEnabled(bool enabled) {
    UIUtils::SetActiveIfExists(EnabledHolder, enabled);
    UIUtils::SetActiveIfExists(DisabledHolder, !enabled);
    for (const auto& widget : ToApplyEnableDisableColorTint) {
        if (widget) widget->color = enabled ? EnabledColor : DisabledColor;
    }
}

// For "Castle\nlevel" with level 5 and isCastleLevel set, the top label gets "Castle", the castle
// label "level" and the castle number 5, while the bottom label is emptied. With level 0 both
// numbers are hidden and "level" goes to the bottom label instead.
void ShopItem::SetCrossBannerTexts(const std::string& text, int level, bool isCastleLevel) {
    const bool numbered = !text.empty() && level >= 1;
    UIUtils::SetActiveIfExists(RequirementCastleLevel, numbered && isCastleLevel);
    UIUtils::SetActiveIfExists(RequirementHonourLevel, numbered && !isCastleLevel);
    UIUtils::SetActiveIfExists(CrosBannerHolder, !text.empty());
    if (text.empty()) return;

    std::vector<std::string> lines = StringUtils::Split(text, '\n');
    // Makes both indexes below valid: a text of one line gets an empty second one, and lines after
    // the second are dropped.
    lines.resize(2);
    UIUtils::SetLabel(RequirementTopLabel, lines[0]);
    UIUtils::SetLabel(RequirementBottomLabel, numbered ? "" : lines[1]);
    UIUtils::SetLabel(RequirementCastleLabel, numbered ? lines[1] : "");
    const auto& number = isCastleLevel ? RequirementCastleLevel : RequirementHonourLevel;
    if (numbered && number) number->SetText(std::to_string(level));
}

}  // namespace bramble
