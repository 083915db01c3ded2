/*
 * Fills a hub screen whose cards show the training halls, the troop upgrade in progress and the
 * camp's troop count. AddToRootUI queues the panel and calls Populate, which hands each card its
 * hall or smith and ties the card's close event to the panel's Close. From then on the cards
 * refresh themselves in FrameStep: texts that depend on the troop change only with its template,
 * while timers and counts are written at every step. A card with no hall or smith behind it shows
 * its locked side, whose button leads to the shop.
 */
#include "army/screens/TroopHubPanel.h"

#include "app/GameManager.h"
#include "army/screens/TroopCampPanel.h"
#include "army/screens/training/TroopPanel.h"
#include "config/TroopTemplate.h"
#include "economy/screens/shop/ShopPanel.h"
#include "economy/shop/ShopLocation.h"
#include "foundation/DateUtils.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "village/production/TroopProductionComponent.h"
#include "village/production/TroopUpgradeComponent.h"
#include "world/TileEntity.h"

namespace bramble {

BRAMBLE_COMPONENT(TroopHubCard);

void TroopHubCard::Describe(ComponentType<TroopHubCard>& type) {
    type.Field("lockedPanel", &TroopHubCard::lockedPanel);
    type.Field("unlockedPanel", &TroopHubCard::unlockedPanel);
    type.Handler("ButtonClicked", &TroopHubCard::ButtonClicked);
    type.Handler("LockedButtonClicked", &TroopHubCard::LockedButtonClicked);
    type.Handler("PostClick", &TroopHubCard::PostClick);
}

void TroopHubCard::LockedButtonClicked() {
    ShopPanel::CreateAndAddToUI(ShopLocation::CreateForCategorySelect());
    // Raises the event that Populate tied to the hub's Close, so the hub goes away once the shop
    // has been opened.
    close();
}

void TroopHubCard::SetLocked(bool locked) {
    UIUtils::SetActiveIfExists(lockedPanel, locked);
    UIUtils::SetActiveIfExists(unlockedPanel, !locked);
}

BRAMBLE_COMPONENT(DojoItemSymbol);

void DojoItemSymbol::Describe(ComponentType<DojoItemSymbol>& type) {
    type.Field("title", &DojoItemSymbol::title);
    type.Field("detail", &DojoItemSymbol::detail);
    type.Field("level", &DojoItemSymbol::level);
    type.Field("timeLabel", &DojoItemSymbol::timeLabel);
    type.Field("portrait", &DojoItemSymbol::portrait);
    type.Field("ellipsis", &DojoItemSymbol::ellipsis);
}

void DojoItemSymbol::SetDojo(TroopProductionComponent* hall) {
    dojo = hall;
    // A null hall is a valid argument: the card turns to its locked side, and Refresh below
    // returns at once.
    SetLocked(!hall);
    // Forced, because an idle hall has a null template and lastTemplate also starts as null.
    // Without force the card would see no change and never set its idle texts.
    Refresh(true);
}

void DojoItemSymbol::Refresh(bool force) {
    if (!dojo) return;
    const TroopTemplate* troop = dojo->GetTemplateForCurrentProduction();
    // The exchange stands on the left of the test so that it runs on forced refreshes too and
    // lastTemplate stays up to date.
    if (std::exchange(lastTemplate, troop) != troop || force) {
        title->text = troop ? troop->GetLocalName() : Lang::GetString("THNoTroopQueued");
        portrait->node().SetActive(troop != nullptr);
        ellipsis->SetActive(!troop);
        if (troop) portrait->SetTroopTemplate(troop, true);
    }
    const ProductionItem* item = dojo->GetCurrentProduction();
    const int seconds = item ? item->GetSecondsRemaining() : 0;
    // Three cases: nothing in production leaves the label empty, a negative time shows a dash, and
    // anything else shows plain seconds, so 45 gives "45" and 0 gives "0".
    timeLabel->text = !item ? "" : seconds < 0 ? "-" : std::to_string(seconds);
    UIUtils::SetKey(detail, "THNumTroopsInProgress", {{"quantity", std::to_string(dojo->GetQueueQuantity())}});
    level->text = std::to_string(dojo->GetParent()->Template()->level());
}

void DojoItemSymbol::ButtonClicked() {
    // A locked card has no hall to open, but the click still closes the hub.
    if (dojo) TroopPanel::CreateAndAddToUI(*dojo);
    close();
}

BRAMBLE_COMPONENT(UpgradeTroopsSection);

void UpgradeTroopsSection::Describe(ComponentType<UpgradeTroopsSection>& type) {
    type.Field("label", &UpgradeTroopsSection::label);
    type.Field("level", &UpgradeTroopsSection::level);
    type.Field("inProgressLabel", &UpgradeTroopsSection::inProgressLabel);
    type.Field("timeLabel", &UpgradeTroopsSection::timeLabel);
    type.Field("portrait", &UpgradeTroopsSection::portrait);
    type.Field("progress", &UpgradeTroopsSection::progress);
    type.Field("levelBackground", &UpgradeTroopsSection::levelBackground);
    type.Field("lockedLabel", &UpgradeTroopsSection::lockedLabel);
    type.Field("lockedButton", &UpgradeTroopsSection::lockedButton);
}

void UpgradeTroopsSection::SetSmith(TroopUpgradeComponent* queue) {
    smith = queue;
    SetLocked(!queue);
    if (!queue) {
        // The locked texts are set here because Refresh does nothing without a smith.
        UIUtils::SetKey(lockedLabel, "THUpgradeLockedText");
        if (lockedButton) lockedButton->SetText("THUpgradeLockedButton", true);
    }
    Refresh(true);
}

void UpgradeTroopsSection::Refresh(bool force) {
    if (!smith) return;
    const TroopTemplate* troop = smith->GetTemplateForCurrentProduction();
    // The name, level and portrait depend only on the template, so they are redone when it changes
    // or when a new smith forces it.
    if (std::exchange(lastTemplate, troop) != troop || force) ShowResearched(troop);
    const int seconds = smith->GetSecondsRemaining();
    timeLabel->text = troop ? DateUtils::CreateFriendlyTimeSpanString(seconds) : "";
    // The bar takes the time spent, not the time left: with an upgrade time of 600 seconds and 150
    // remaining, it shows 450 of 600. It keeps its old value while no troop is being upgraded, as
    // ShowResearched has hidden it.
    if (troop) progress->SetValue(troop->upgradeTimeSec() - seconds, troop->upgradeTimeSec());
}

void UpgradeTroopsSection::ShowResearched(const TroopTemplate* troop) {
    label->text = troop ? troop->GetLocalName() : Lang::GetString("THUpgradeNotInProgress");
    // The template is that of the level being upgraded from, so a level 3 troop shows 4, the level
    // it will reach.
    level->text = troop ? std::to_string(troop->level() + 1) : "";
    inProgressLabel->text = troop ? Lang::GetString("THUpgradeInProgress") : "";
    for (const NodeOf part : {NodeOf(levelBackground), NodeOf(portrait), NodeOf(progress)}) {
        UIUtils::SetActiveIfExists(part, troop != nullptr);
    }
    if (troop) portrait->SetTroopTemplate(troop, true);
}

BRAMBLE_COMPONENT(TroopCampSection);

void TroopCampSection::Describe(ComponentType<TroopCampSection>& type) {
    type.Field("currentLabel", &TroopCampSection::currentLabel);
    type.Field("maxLabel", &TroopCampSection::maxLabel);
    type.Field("progress", &TroopCampSection::progress);
}

void TroopCampSection::FrameStep() {
    const UserProfile* profile = GameManager::profile();
    // The card steps by itself each frame, so it has to cope with there being no profile.
    if (!profile) return;
    UIUtils::SetKey(currentLabel, "THCampCurrent", {{"quantity", std::to_string(profile->GetTroopCount())}});
    UIUtils::SetKey(maxLabel, "THCampMax", {{"quantity", std::to_string(profile->GetTroopCap())}});
    progress->SetValue(profile->GetTroopCount(), profile->GetTroopCap());
}

void TroopCampSection::ButtonClicked() {
    TroopCampPanel::AddToRootUI();
    close();
}

BRAMBLE_COMPONENT(TroopHubPanel);

void TroopHubPanel::Describe(ComponentType<TroopHubPanel>& type) {
    type.Field("dojoItems", &TroopHubPanel::dojoItems);
    type.Field("upgrade", &TroopHubPanel::upgrade);
    type.Field("camp", &TroopHubPanel::camp);
}

TroopHubPanel* TroopHubPanel::AddToRootUI() {
    auto* panel = RootUI::Queue<TroopHubPanel>("UI/TroopHubPanel");
    // Queue can return null, and the caller then gets null as well.
    if (panel) panel->Populate();
    return panel;
}

void TroopHubPanel::Populate() {
    const UserProfile& profile = *GameManager::profile();
    auto halls = profile.FindAllDojos(false);
    // Makes the list exactly as long as the row of cards. With four cards and two halls, the last
    // two entries become null and show as locked; with five halls, the fifth gets no card. The
    // loop can then index both lists safely by the same i.
    halls.resize(dojoItems.size());
    for (std::size_t i = 0; i < halls.size(); ++i) dojoItems[i]->SetDojo(halls[i]);
    upgrade->SetSmith(profile.FindSmith());
    // Inactive cards are included so that a card hidden at this moment can still close the hub
    // later. Each call adds handlers, so Populate is meant to run once for a panel.
    for (auto* card : node().GetAllInChildren<TroopHubCard>(Search::IncludeInactive))
        card->close.Add(this, [this] { Close(); });
}

}  // namespace bramble
