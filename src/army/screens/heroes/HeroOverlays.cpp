/*
 * Draws two overlays for heroes in the world: a health bar with labels, and an upgrade timer over
 * a hero building. The health overlay is made by CreateHeroUI, which stores the bar's scale and
 * the active world, and does nothing in FrameStep until SetHero has given it an entity and a hero.
 * The building overlay follows events instead: a change of hero moves its subscription, and a
 * change of status runs Populate, while FrameStep keeps the countdown and slider moving.
 */
#include "army/screens/heroes/HeroOverlays.h"

#include "app/GameManager.h"
#include "army/heroes/HeroBuildingComponent.h"
#include "army/heroes/HeroRechargeAlgorithm.h"
#include "army/heroes/OwnedHero.h"
#include "army/screens/ArmyDisplay.h"
#include "foundation/DateUtils.h"
#include "platform/widgets/SliderWidget.h"
#include "ui/Ui.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"

namespace bramble {

BRAMBLE_COMPONENT(HeroOverlayUI);

void HeroOverlayUI::Describe(ComponentType<HeroOverlayUI>& type) {
    type.Field("LevelLabel", &HeroOverlayUI::LevelLabel);
    type.Field("RechargeTimeLabel", &HeroOverlayUI::RechargeTimeLabel);
    type.Field("HealthBarForeground", &HeroOverlayUI::HealthBarForeground);
    type.Field("HealthBarBadForeground", &HeroOverlayUI::HealthBarBadForeground);
}

HeroOverlayUI* HeroOverlayUI::CreateHeroUI(Node& target, int tileSize) {
    auto* overlay = WorldView::CreateOverlay<HeroOverlayUI>("entities/ui/HeroOverlay", target, tileSize);
    if (!overlay) return nullptr;
    // Remembers the full width before FillBar first changes it. The other bar is scaled from this
    // same value.
    overlay->initialHPScaleX = overlay->HealthBarForeground->LocalScale().x;
    overlay->world = GameManager::activeWorld();
    return overlay;
}

void HeroOverlayUI::SetHero(TileEntity& entity, OwnedHero& hero) {
    heroEntity = entity;
    ownedHero = hero;
    // The opposing side depends on the player's role: when the player defends, a hero owned by
    // Owner_Offence gets the other bar, and when the player attacks, one owned by Owner_Defence
    // does. Without a world the hero counts as not opposed. The world must therefore be set before
    // this call, as CreateHeroUI does.
    const bool opposed = world && entity.owner == (world->IsPlayerDefending() ? Owner_Offence : Owner_Defence);
    HealthBarForeground->SetActive(!opposed);
    HealthBarBadForeground->SetActive(opposed);
    activeHealthBar = opposed ? HealthBarBadForeground : HealthBarForeground;
}

void HeroOverlayUI::SetLevelLabelText(const std::string& text) { UIUtils::SetText(LevelLabel, text); }

void HeroOverlayUI::SetRechargeTimeLabelText(const std::string& text) { UIUtils::SetText(RechargeTimeLabel, text); }

void HeroOverlayUI::FrameStep() {
    // This test also protects FillBar, since activeHealthBar is set together with these two, and
    // IsRechargingAtHome, which uses ownedHero unchecked.
    if (!ownedHero || !heroEntity) return;
    // Outside recharging the bar shows the entity's own health; while recharging it shows progress
    // worked out from the time left.
    if (!IsRechargingAtHome()) {
        SetRechargeTimeLabelText("");
        return FillBar(heroEntity->HealthRatio());
    }
    const TimeSpan left = ownedHero->GetTimeUntilRecharge();
    SetRechargeTimeLabelText(DateUtils::CreateFriendlyTimeSpanString(left));
    // With no recharge time to measure against, the bar stays as it was and only the label
    // changes.
    if (ownedHero->GetInitialFullRechargeTimeSeconds() < 1) return;
    FillBar(
        HeroRechargeAlgorithm::GetPercentFromSeconds(ownedHero->GetTemplate(), static_cast<int>(left.TotalSeconds())));
}

bool HeroOverlayUI::IsRechargingAtHome() const {
    // An upgrading hero is ruled out even with recharge time left, so its bar goes by the entity's
    // health.
    return world && world->mode() == TileWorldMode::Canvas && !ownedHero->IsAvailableForBattle() &&
           ownedHero->GetTimeUntilRecharge() > TimeSpan() && !ownedHero->IsCurrentlyUpgrading();
}

// Only the x scale varies: a full scale of 200 and a share of 0.25 give 50. Clamping keeps the bar
// from turning negative or growing past its full width.
void HeroOverlayUI::FillBar(float share) { activeHealthBar->SetLocalScale({initialHPScaleX * Clamp01(share), 12, 1}); }

BRAMBLE_COMPONENT(HeroOverlayProgressUI);

void HeroOverlayProgressUI::Describe(ComponentType<HeroOverlayProgressUI>& type) {
    type.Field("Label", &HeroOverlayProgressUI::Label);
    type.Field("Slider", &HeroOverlayProgressUI::Slider);
    type.Field("InProgressHolder", &HeroOverlayProgressUI::InProgressHolder);
    type.Field("BackgroundBox", &HeroOverlayProgressUI::BackgroundBox);
    type.Field("BackgroundArrow", &HeroOverlayProgressUI::BackgroundArrow);
    type.Field("SliderForeground", &HeroOverlayProgressUI::SliderForeground);
    type.Field("upgradeColour", &HeroOverlayProgressUI::upgradeColour);
    type.Field("healColour", &HeroOverlayProgressUI::healColour);
}

void HeroOverlayProgressUI::SetHeroBuilding(HeroBuildingComponent& building) {
    SetHero(building.GetOwnedHero());
    building.OnHeroChanged.Add(this, [this](OwnedHero* chosen) { SetHero(chosen); });
}

void HeroOverlayProgressUI::SetHero(OwnedHero* shown) {
    // The old hero's handler is removed before the pointer is replaced, or that hero would go on
    // refreshing this overlay. It also avoids a double subscription when the same hero is set
    // again.
    if (hero) hero->OnHeroStatusChanged.Remove(this);
    hero = shown;
    if (hero) hero->OnHeroStatusChanged.Add(this, [this] { Populate(); });
    Populate();
}

void HeroOverlayProgressUI::Populate() {
    const bool busy = hero && !hero->IsAvailableForBattle();
    UIUtils::SetActiveIfExists(Label, busy);
    // An unavailable hero that is fully charged gets the upgrade colour; one still short of full
    // charge gets the healing colour.
    if (busy) SliderForeground->color = hero->IsFullyCharged() ? upgradeColour : healColour;
    // Applies the visibility and text at once instead of leaving the old state up until the next
    // frame.
    FrameStep();
}

void HeroOverlayProgressUI::FrameStep() {
    const bool upgrading = hero && hero->IsCurrentlyUpgrading();
    for (const auto& part : {InProgressHolder, BackgroundBox, BackgroundArrow})
        UIUtils::SetActiveIfExists(part, upgrading);
    if (!upgrading) return UIUtils::SetText(Label, "");
    const TimeSpan left = hero->GetTimeUntilFinishedUpgrade();
    UIUtils::SetText(Label, TextWithTime("HeroOverlayUpgrading", left));
    // With 25 of 100 seconds left the slider stands at 0.75. An upgrade with a total below one
    // second gives 0, not a division by zero.
    Slider->SetValue(ShareDone(static_cast<int>(left.TotalSeconds()), hero->GetTotalSecondsForUpgrade()));
}

}  // namespace bramble
