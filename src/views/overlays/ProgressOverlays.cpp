/*
 * Shows the time left, a progress bar and a picture over buildings that research, train or rest.
 * Production overlays set a flag when production changes, and the next frame step rebuilds the
 * display once before it updates the time. Training adds a test for free room and swaps the
 * progress for a hint when there is none. The bonus camp overlay instead polls its camp at
 * intervals and sets the picture only when a cooldown begins.
 */
#include "views/overlays/ProgressOverlays.h"

#include <algorithm>

#include "app/GameManager.h"
#include "army/troops/TroopCampComponent.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "config/Rarity.h"
#include "config/TroopTemplate.h"
#include "economy/requirements/RequirementChecker.h"
#include "foundation/Constants.h"
#include "foundation/DateUtils.h"
#include "foundation/Time.h"
#include "platform/widgets/SliderWidget.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "views/ViewSupport.h"
#include "views/world/WorldView.h"
#include "village/production/ProductionComponent.h"
#include "village/production/ProductionItem.h"
#include "world/TileEntity.h"

namespace bramble {

BRAMBLE_COMPONENT(TimerOverlay);

void TimerOverlay::Describe(ComponentType<TimerOverlay>& type) {
    type.Field("Label", &TimerOverlay::Label);
    type.Field("Slider", &TimerOverlay::Slider);
    type.Field("Sprite", &TimerOverlay::Sprite);
    type.Field("SpriteBG", &TimerOverlay::SpriteBG);
    type.Field("FillingSprite", &TimerOverlay::FillingSprite);
    type.Field("InProgressHolder", &TimerOverlay::InProgressHolder);
}

void TimerOverlay::ShowTime(int secondsLeft, int totalSeconds) {
    UIUtils::SetText(Label, DateUtils::CreateFriendlyTimeSpanString(secondsLeft));
    // The share already done: 30 seconds left of 120 gives 0.75. A total of zero counts as done,
    // which also avoids dividing by it.
    const float done = totalSeconds > 0 ? 1 - static_cast<float>(secondsLeft) / static_cast<float>(totalSeconds) : 1;
    if (Slider) Slider->SetValue(done);
    // Clamped because more seconds left than the total make the share negative, as 150 of 120
    // gives -0.25.
    if (FillingSprite) FillingSprite->fillAmount = Clamp01(done);
}

void TimerOverlay::ShowPicture(const std::string& path) {
    if (!Sprite) return;
    for (const auto& picture : {Sprite, SpriteBG}) {
        views::SetActive(picture, !path.empty());
        if (picture && !path.empty()) picture->ChangeSpriteUsingPath(path);
    }
}

// ---- Research ----

BRAMBLE_COMPONENT(ProductionProgressUI);

void ProductionProgressUI::Describe(ComponentType<ProductionProgressUI>& type) {
    type.Field("NotInProgressHolder", &ProductionProgressUI::NotInProgressHolder);
}

// The profile, the building type and the smith type must be set before ProcessProducedItem, which
// chooses and words the hint from them. The callback only sets a flag, so several changes in a
// frame lead to one rebuild.
void ProductionProgressUI::SetProduction(ProductionComponent& production) {
    profile = GameManager::profile();
    productionComponent = &production;
    const TileEntity& building = *production.GetParent();
    buildingType = building.Template()->type;
    if (const BuildingTemplate* hall = building.AsBuildingTemplate()) smithType = hall->smithType();
    production.OnProductionChanged.Add(this, [this] { productionWasChanged = true; });
    ProcessProducedItem();
}

void ProductionProgressUI::FrameStep() {
    if (!productionComponent || !profile) return;
    if (std::exchange(productionWasChanged, false)) ProcessProducedItem();
    const ProductionItem* item = productionComponent->GetCurrentProduction();
    if (item && ShouldUpdateDisplay()) ShowTime(item->GetSecondsRemaining(), item->ProductionTimeSeconds());
}

void ProductionProgressUI::ProcessProducedItem() {
    const ProductionItem* item = productionComponent->GetCurrentProduction();
    const bool invites = !item && ShouldShowTooltipWhenNotProducing();
    // The holder goes back on even without an item, because UpdateProductionStatus switches it off
    // when there is no room; its children then show whether something is being produced.
    views::SetActive(InProgressHolder, true);
    views::SetChildrenActive(InProgressHolder, item != nullptr);
    views::SetChildrenActive(NotInProgressHolder, invites);
    views::SetActive(Label, item && ShouldShowTimerLabel());
    // Must follow the line that switches the label off for want of an item, since the hint turns
    // it on again.
    if (invites) ShowHint("StartProd");
    if (!item) return;

    // No troop bears a variation's name, and asking for the level of one would add a troop of that name to the army.
    if (GameManager::gameConfig()->FindTroopVariationByTypeAndLevel(item->GetId(), 1)) return ShowPicture({});

    const TroopTemplate* troop = GameManager::gameConfig()->FindTroopByTypeAndLevel(
        item->GetId(), profile->GetTroopTypeUpgradeLevel(item->GetId()));
    ShowPicture(troop ? troop->uiImageSmall() : std::string());
}

void ProductionProgressUI::ShowHint(const char* keyEnding) {
    views::SetActive(Label, true);
    UIUtils::SetKey(Label, buildingType + keyEnding);
}

// One troop is enough, but it must meet all three conditions: it has a next level, the player has
// unlocked it, and its smith type is this building's.
bool ProductionProgressUI::ShouldShowTooltipWhenNotProducing() const {
    return std::ranges::any_of(profile->FindAllAvailableOrResearchableTroops(), [this](const TroopTemplate* troop) {
        return GameManager::gameConfig()->GetNextTroopTemplate(troop) &&
               RequirementChecker::HasUnlockedTroop(*profile, *troop).success && troop->smithType() == smithType;
    });
}

// ---- Training ----

BRAMBLE_COMPONENT(TroopProductionProgressUI);

void TroopProductionProgressUI::SetProduction(ProductionComponent& production) {
    // Set before the base call, which already processes the current item.
    isSpell = production.GetParent()->Template()->type == Constants::SpellBuildingTypeName;
    ProductionProgressUI::SetProduction(production);
}

// Compares the room now with that at the last status update, so the display also follows changes
// in space that leave production as it was. Setting the flag before the base step gets the rebuild
// done in the same frame.
void TroopProductionProgressUI::FrameStep() {
    // A spell hall is full or not by its own shelves, whatever the camps say.
    if (productionComponent && profile && HasRoom() != hadRoom) productionWasChanged = true;
    ProductionProgressUI::FrameStep();
}

// Spells need at least one free space, other production camps that are not full. An item that is a
// troop must also fit: with 4 spaces free, one that uses 5 gives false and one that uses 4 gives
// true. No item, or one that is no troop, passes this second test.
bool TroopProductionProgressUI::HasRoom() const {
    WorldView* view = WorldView::current();
    if (isSpell ? profile->GetSpellSpaceAvailable() < 1 : view && view->IsTroopCampFull()) return false;
    const ProductionItem* item = productionComponent->GetCurrentProduction();
    const TroopTemplate* troop = item ? GameManager::gameConfig()->FindTroopByTypeAndLevel(item->GetId(), 1) : nullptr;
    return !troop || profile->GetTroopSpaceAvailable() >= troop->spaceUsed();
}

void TroopProductionProgressUI::UpdateProductionStatus() {
    hadRoom = HasRoom();
    if (hadRoom) return ProductionProgressUI::ProcessProducedItem();
    views::SetActive(InProgressHolder, false);
    views::SetActive(NotInProgressHolder, true);
    views::SetChildrenActive(NotInProgressHolder, true);
    ShowHint("FullProd");
}

// ---- Bonus camps ----

BRAMBLE_COMPONENT(CampCooldownStatusUI);

void CampCooldownStatusUI::Describe(ComponentType<CampCooldownStatusUI>& type) {
    type.Field("SliderForeground", &CampCooldownStatusUI::SliderForeground);
    type.Field("defaultColour", &CampCooldownStatusUI::defaultColour);
}

void CampCooldownStatusUI::SetCampBuilding(TroopCampComponent* bonusCamp) { camp = bonusCamp; }

void CampCooldownStatusUI::HideEverything() { views::SetChildrenActive(InProgressHolder, false); }

void CampCooldownStatusUI::FrameStep() {
    updateDelay -= Time::Delta();
    if (updateDelay > 0) return;
    updateDelay = UPDATE_FREQ;
    Refresh();
}

void CampCooldownStatusUI::Refresh() {
    const int seconds = camp ? camp->GetSecondsRemaining() : 0;
    // Keeps the state from the last refresh, so that the switching on and the picture lookup below
    // happen once per cooldown.
    const bool wasResting = std::exchange(inCooldown, seconds >= 1);
    // Without a camp the seconds are 0 and the method ends here, so the lines below can use the
    // camp unchecked.
    if (!inCooldown) return HideEverything();
    if (!wasResting) {
        views::SetChildrenActive(InProgressHolder, true);
        const TroopTemplate* troop = GameManager::gameConfig()->getTroopTemplate(camp->GetTroopId(), false);
        // The picture comes from level 1 of the troop's type, whatever level the camp gives; the
        // bonus icon stands in when there is none.
        if (troop) troop = GameManager::gameConfig()->FindTroopByTypeAndLevel(troop->type, 1);
        ShowPicture(troop && !troop->uiImageSmall().empty() ? troop->uiImageSmall() : Constants::BONUS_TROOP_ICON_PATH);
    }
    ShowTime(seconds, camp->GetFullCooldownTime());
    const RarityDetails* rarity = RarityEnum::GetDetails(camp->GetRarity());
    if (SliderForeground) SliderForeground->color = rarity ? rarity->tintColour : defaultColour;
}

}  // namespace bramble
