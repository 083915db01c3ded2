/*
 * Fills a troop icon with its head, name, level, count and variation, and answers clicks on it.
 * SetTroop stores the template, has ItemPortraitSymbol draw the head and writes the count; SetHero
 * goes through it, while SetVariation stands apart. The flags outlast the calls that set them:
 * WhenCreated reapplies isLocked and the variation, and the click handlers read isLocked and
 * isBonusOrDonated later. Lock comes after SetTroop, because it greys the portrait that is already
 * drawn.
 */
#include "ui/symbols/TroopDisplaySymbol.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "hud/info/TroopInfoPanel.h"
#include "ui/Ui.h"
#include "ui/symbols/ItemPortraitSymbol.h"

namespace bramble {

BRAMBLE_COMPONENT(TroopDisplaySymbol);

void TroopDisplaySymbol::Describe(ComponentType<TroopDisplaySymbol>& type) {
    type.Field("troopHead", &TroopDisplaySymbol::troopHead);
    type.Field("nameLabel", &TroopDisplaySymbol::nameLabel);
    type.Field("levelLabel", &TroopDisplaySymbol::levelLabel);
    type.Field("countLabel", &TroopDisplaySymbol::countLabel);
    type.Field("Background", &TroopDisplaySymbol::Background);
    type.Field("BackgroundLocked", &TroopDisplaySymbol::BackgroundLocked);
    type.Field("VariantIcon", &TroopDisplaySymbol::VariantIcon);
    type.Field("VariantHolder", &TroopDisplaySymbol::VariantHolder);
    type.Field("ResearchHolder", &TroopDisplaySymbol::ResearchHolder);
    type.Handler("OnClick", &TroopDisplaySymbol::OnClick);
    type.Handler("InfoClick", &TroopDisplaySymbol::InfoClick);
}

// By its state, since a symbol on a hidden page is filled before it is created.
void TroopDisplaySymbol::WhenCreated() {
    UIUtils::SetActiveIfExists(BackgroundLocked, isLocked);
    UIUtils::SetActiveIfExists(VariantHolder, variation != nullptr);
}

void TroopDisplaySymbol::SetTroop(const TroopTemplate* troop, int count, const Donator& donator) {
    if (!troop) return;
    template_ = troop;
    // Lets UpdateTroopHead draw again; otherwise it would keep the head of the former troop.
    hasSetTroopHead = false;
    isBonusOrDonated = donator && !donator->empty();
    if (!isBonusOrDonated) UIUtils::SetActiveIfExists(countLabel, true);
    if (nameLabel) nameLabel->text = troop->GetLocalName();
    // Level zero stands for a troop not yet researched, which gets a text in place of the number
    // and shows ResearchHolder.
    const bool unresearched = troop->level() == 0;
    if (levelLabel)
        levelLabel->SetText(unresearched ? Lang::GetString("LevelZeroCorner") : std::to_string(troop->level()));
    UIUtils::SetActiveIfExists(ResearchHolder, unresearched);
    UpdateTroopHead();
    UIUtils::SetHighlightPath(node(), "troop:" + troop->type);
    SetCount(count, donator);
}

void TroopDisplaySymbol::UpdateTroopHead() {
    if (std::exchange(hasSetTroopHead, true) || !troopHead) return;
    // Has to precede SetTemplate, which draws at once and reads this flag to choose the picture.
    troopHead->UseSmallTroopIcon = true;
    troopHead->SetTemplate(template_);
}

void TroopDisplaySymbol::SetCount(int count, const Donator& donator) {
    // An absent donator, an empty one and a named one each have their own wording.
    const char* key = !donator           ? "TroopQuantity"
                      : donator->empty() ? "TroopQuantityDonated"
                                         : "TroopQuantityDonatedWithDonator";
    UIUtils::SetKey(countLabel, key, {{"count", std::to_string(count)}, {"donator", donator.value_or("")}});
}

void TroopDisplaySymbol::SetHero(const HeroTemplate* hero) {
    if (!hero) return;
    if (const TroopTemplate* troop = GameManager::gameConfig()->getTroopTemplate(hero->troopTemplateId))
        SetTroop(troop, 0);
    // Comes last because SetTroop has just written a count of zero, which a hero should not show.
    // If the troop is not found, the former one stays and the count is still blanked.
    UIUtils::SetText(countLabel, "");
}

void TroopDisplaySymbol::SetVariation(const EntityVariationTemplateWrapper* shown) {
    variation = shown;
    UIUtils::SetActiveIfExists(VariantHolder, shown != nullptr);
    // For null the old icon stays in place, unseen in its hidden holder.
    if (shown) UIUtils::SetImage(VariantIcon, shown->icon());
}

void TroopDisplaySymbol::ShowSpecialIcon(const std::string& path) {
    HideTexts();
    // Draws past the template, so template_ still names the last troop, if there was one, and
    // InfoClick opens that troop's panel.
    if (troopHead) troopHead->DrawUIImagePath(path);
    isBonusOrDonated = true;
}

void TroopDisplaySymbol::HideTexts() {
    if (levelLabel) levelLabel->SetText("");
    UIUtils::SetActiveIfExists(levelLabel, false);
    UIUtils::SetActiveIfExists(countLabel, false);
}

void TroopDisplaySymbol::Lock() {
    isLocked = true;
    // Sprite selects "BWUISpriteShader", the same shader that a portrait still shown as a sprite
    // gets.
    if (troopHead) troopHead->ApplyBlackAndWhite(ItemPortraitSymbol::PortraitType::Sprite);
    if (levelLabel) levelLabel->SetText("");
    UIUtils::SetActiveIfExists(Background, false);
    UIUtils::SetActiveIfExists(BackgroundLocked, true);
}

void TroopDisplaySymbol::OnClick() {
    // A locked symbol ignores this click, but InfoClick still works on it.
    if (!isLocked) OnClicked(*this);
}

void TroopDisplaySymbol::InfoClick() {
    if (!template_) return;
    if (isBonusOrDonated) {
        // The variation is passed on only here; the player's own troops get the panel without it.
        TroopInfoPanel::CreateWithoutUpgradeOrVariationSwitch(*template_, variation);
    } else {
        TroopInfoPanel::Create(*template_, nullptr, TroopInfoPanel::FindSmithOfRequiredType);
    }
}

}  // namespace bramble
