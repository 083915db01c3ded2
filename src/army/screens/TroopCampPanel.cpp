/*
 * Shows the player's army as a grid of troop slots, with a bar that sets the troop count against
 * the cap. OnPreShow fills both; after that FrameStep refreshes the bar at every step but rebuilds
 * the grid only when the troop count differs from the one stored at the last build. The separate
 * TroopCampStateUI polls the current world view and switches its widgets when the camps become
 * full or stop being so.
 */
#include "army/screens/TroopCampPanel.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "army/screens/ArmyDisplay.h"
#include "army/screens/training/SharedTroopPanel.h"
#include "army/troops/OwnedTroop.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/symbols/TroopDisplaySymbol.h"
#include "views/overlays/IconWithTextUI.h"
#include "views/world/WorldView.h"

namespace bramble {

BRAMBLE_COMPONENT(TroopCampPanel);

void TroopCampPanel::Describe(ComponentType<TroopCampPanel>& type) {
    type.Field("barLabel", &TroopCampPanel::barLabel);
    type.Field("progress", &TroopCampPanel::progress);
    type.Field("grid", &TroopCampPanel::grid);
    type.Field("emptyNote", &TroopCampPanel::emptyNote);
    type.Field("TroopSlotPrefab", &TroopCampPanel::TroopSlotPrefab);
    type.Handler("OnPreShow", &TroopCampPanel::OnPreShow);
    type.Handler("OnFullyShown", &TroopCampPanel::OnFullyShown);
    type.Handler("onTrainClicked", &TroopCampPanel::onTrainClicked);
    type.Handler("CloseClicked", &TroopCampPanel::CloseClicked);
}

TroopCampPanel* TroopCampPanel::AddToRootUI() { return RootUI::Open<TroopCampPanel>("UI/TroopCampPanel"); }

int TroopCampPanel::GetCurrentTroops() { return GameManager::profile()->GetTroopCount(); }

int TroopCampPanel::GetCurrentTroopCap() { return GameManager::profile()->GetTroopCap(); }

int TroopCampPanel::GetCurrentQueue() { return TroopSpaceInTraining(); }

void TroopCampPanel::OnPreShow() {
    PopulateDynamicFields();
    PopulateTroops();
}

void TroopCampPanel::OnFullyShown() { GameManager::instance().navigation->SetContext(StateContext::myarmy); }

void TroopCampPanel::FrameStep() {
    PopulateDynamicFields();
    // A rebuild throws away and recreates the slots, so it waits for a change in the total.
    if (GetCurrentTroops() != prevNumTroops) PopulateTroops();
}

void TroopCampPanel::PopulateDynamicFields() {
    const int current = GetCurrentTroops();
    const int cap = GetCurrentTroopCap();
    UIUtils::SetKey(barLabel, "MAQueueVal", {{"current", std::to_string(current)}, {"max", std::to_string(cap)}});
    progress->SetValue(current, cap);
}

void TroopCampPanel::PopulateTroops() {
    const UserProfile& profile = *GameManager::profile();
    UIUtils::RemoveAllChildren(grid);
    // Records the count that this build stands for. Without it FrameStep would see a difference
    // and rebuild again at the next step.
    prevNumTroops = GetCurrentTroops();
    slotIndex = 0;
    for (const OwnedTroop* stack : profile.GetSortedOwnedTroops()) AddSlot(*stack, std::nullopt);
    for (const auto& [donor, stacks] : profile.GetDonatedTroopsDictionary()) {
        for (const OwnedTroop& stack : stacks) AddSlot(stack, donor);
    }
    grid->Reposition();
    // slotIndex counts the slots added, not the stacks visited, so an army of nothing but spells
    // still shows the note.
    UIUtils::SetActiveIfExists(emptyNote, slotIndex == 0);
}

void TroopCampPanel::AddSlot(const OwnedTroop& stack, const std::optional<std::string>& donor) {
    if (!IsShownInArmy(stack)) return;
    auto* slot = UIUtils::AddChild<TroopDisplaySymbol>(grid, TroopSlotPrefab);
    // The index rises only for stacks that passed the filter, so the numbering has no gaps. Padded
    // names also keep their order as text: 02 sorts before 10, where a bare 2 would sort after it.
    slot->node().name = StringUtils::PrefixZeroes(slotIndex++, 2);
    slot->SetTroop(stack.GetTemplate(), stack.GetCount(), donor);
    slot->SetVariation(stack.GetActiveVariation());
}

void TroopCampPanel::onTrainClicked() {
    // If there is no working hall, this route leaves the panel open behind a message.
    if (!GameManager::profile()->IsAdvancedUser()) return GoToFirstTrainingHall(*this);
    Close();
    SharedTroopPanel::AddToRootUI();
}

BRAMBLE_COMPONENT(TroopCampStateUI);

void TroopCampStateUI::Start() {
    if (auto* icon = node().Get<IconWithTextUI>()) icon->SetText(Lang::GetString("troopCampFull"));
}

void TroopCampStateUI::FrameStep() {
    const bool full = WorldView::current() && WorldView::current()->IsTroopCampFull();
    // wasFull starts as true, so camps that are not full at the first step get their widgets
    // turned off. Later steps reach the loop only when the state flips.
    if (std::exchange(wasFull, full) == full) return;
    for (Widget* widget : node().GetAllInChildren<Widget>(Search::IncludeInactive)) widget->SetEnabled(full);
}

}  // namespace bramble
