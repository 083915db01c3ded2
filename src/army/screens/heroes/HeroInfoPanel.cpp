/*
 * Shows one hero's name, description, picture and stats, with a line for a running upgrade or
 * recharge. SetHero stores the hero and fills the panel; afterwards FrameStep updates just the
 * button and the timer for as long as the hero's level stays the same. A new level brings a full
 * Populate, since the stats come from the hero's troop template.
 */
#include "army/screens/heroes/HeroInfoPanel.h"

#include "army/heroes/OwnedHero.h"
#include "army/screens/ArmyDisplay.h"
#include "config/TroopTemplate.h"
#include "hud/info/EntityInfoRow.h"
#include "hud/info/InfoDisplayUtil.h"
#include "hud/upgrade/UpgradeHeroPanel.h"
#include "ui/Ui.h"
#include "world/TileEntity.h"
#include "world/parameters/EntityParameters.h"

namespace bramble {

BRAMBLE_COMPONENT(HeroInfoPanel);

void HeroInfoPanel::Describe(ComponentType<HeroInfoPanel>& type) {
    type.Field("DetailsLabel", &HeroInfoPanel::DetailsLabel);
    type.Field("TimeRemainingLabel", &HeroInfoPanel::TimeRemainingLabel);
    type.Field("Dialog", &HeroInfoPanel::Dialog);
    type.Field("Grid", &HeroInfoPanel::Grid);
    type.Field("UpgradeButton", &HeroInfoPanel::UpgradeButton);
    type.Field("TimeRemainingContainer", &HeroInfoPanel::TimeRemainingContainer);
    type.Field("HeroImage", &HeroInfoPanel::HeroImage);
    type.Handler("UpgradeClicked", &HeroInfoPanel::UpgradeClicked);
}

HeroInfoPanel* HeroInfoPanel::Create(OwnedHero* hero) {
    auto* panel = RootUI::Open<HeroInfoPanel>("UI/HeroInfoPanel");
    if (panel) panel->SetHero(hero);
    return panel;
}

void HeroInfoPanel::SetHero(OwnedHero* shown) {
    hero = shown;
    Populate();
}

void HeroInfoPanel::FrameStep() {
    // A missing hero also takes the second branch, where Populate closes the panel. UpdateStatus
    // dereferences the hero without a test, so it must not be reached without one.
    if (hero && hero->GetHeroLevel() == heroLevel) {
        UpdateStatus();
    } else {
        Populate();
    }
}

void HeroInfoPanel::Populate() {
    if (!hero) return Close();
    // Stored before the template test, so a hero without a template does not cause a full refill
    // at every step.
    heroLevel = hero->GetHeroLevel();
    if (const TroopTemplate* troop = hero->GetTroopTemplate()) {
        Dialog->SetTitleText(troop->GetLocalName());
        DetailsLabel->text = troop->GetLocalDesc();
        HeroImage->SetTroopTemplate(troop);
        PopulateStats(*troop);
    }
    UpdateStatus();
}

void HeroInfoPanel::PopulateStats(const TroopTemplate& troop) {
    // Populate can run again on a level change, so the old rows go first or the stats would appear
    // twice.
    UIUtils::RemoveAllChildren(Grid);
    const auto parameters = EntityParameters::Create(&troop, Owner_Defence);
    for (const EntityInfoItem& item : InfoDisplayUtil::GenerateInfo(parameters.get())) {
        if (item.IsValidForHeroes()) EntityInfoRow::Create(Grid->node(), parameters.get(), item, nullptr);
    }
    Grid->Reposition();
}

void HeroInfoPanel::UpdateStatus() {
    UpgradeButton->SetActive(hero->CanUpgrade());
    std::string status;
    // An upgrade takes precedence: a hero that is both upgrading and not fully charged shows only
    // the upgrade time.
    if (hero->IsCurrentlyUpgrading()) {
        status = TextWithTime("HeroOverlayUpgrading", hero->GetTimeUntilFinishedUpgrade());
    } else if (!hero->IsFullyCharged()) {
        status = TextWithTime("HeroOverlayHealing", hero->GetTimeUntilRecharge());
    }
    // The visibility is read before the text is moved out of status, as a moved-from string can no
    // longer be relied on.
    TimeRemainingContainer->SetActive(!status.empty());
    TimeRemainingLabel->text = std::move(status);
}

void HeroInfoPanel::UpgradeClicked() {
    // With no hero the click simply closes the panel.
    if (hero) UpgradeHeroPanel::Create(*hero);
    Close();
}

}  // namespace bramble
