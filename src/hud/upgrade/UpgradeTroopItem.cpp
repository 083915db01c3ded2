/*
 * Shows one troop as an entry of a list and passes a click on to whoever filled it. SetTemplate
 * fills the widgets and stores the callback, which OnClick calls with the item itself, so the
 * receiver can read the troop back from Template.
 */
#include "hud/upgrade/UpgradeTroopItem.h"

#include "config/TroopTemplate.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(UpgradeTroopItem);

void UpgradeTroopItem::Describe(ComponentType<UpgradeTroopItem>& type) {
    type.Field("label", &UpgradeTroopItem::label);
    type.Field("levelSymbol", &UpgradeTroopItem::levelSymbol);
    type.Field("upgradingIndicator", &UpgradeTroopItem::upgradingIndicator);
    type.Field("highlightSprite", &UpgradeTroopItem::highlightSprite);
    type.Field("placeholder", &UpgradeTroopItem::placeholder);
    type.Handler("OnClick", &UpgradeTroopItem::OnClick);
}

void UpgradeTroopItem::WhenCreated() {
    button = node().Get<ButtonWidget>();
    if (!highlightSprite) highlightSprite = node().FindChild("SelectedState");
}

void UpgradeTroopItem::SetTemplate(const TroopTemplate& troop, ItemClicked onClick, bool inResearch) {
    // Keeps only the address, so the template has to outlive the item.
    _template = &troop;
    onClicked = std::move(onClick);
    UIUtils::SetText(label, troop.GetLocalName());
    if (levelSymbol) levelSymbol->SetText(std::to_string(troop.level()));
    if (button) button->SetEnabled(true);

    if (!upgradingIndicator) upgradingIndicator = node().FindChild("RoosterUpgrading_blacksmith");
    UIUtils::SetActiveIfExists(upgradingIndicator, inResearch);
    // Once placeholder is set the search is skipped; without a "troopSprite" child it stays empty
    // and no picture is changed.
    if (const Node* picture = placeholder ? nullptr : node().FindChild("troopSprite")) {
        placeholder = picture->GetInChildren<ScaleToFitUISprite>();
    }
    if (placeholder && !troop.uiImageSmall().empty()) placeholder->ChangeSpriteUsingPath(troop.uiImageSmall());
}

void UpgradeTroopItem::OnClick() {
    if (onClicked) onClicked(*this);
}

}  // namespace bramble
