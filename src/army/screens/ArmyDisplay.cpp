/*
 * Gives the army screens shared helpers that sort and filter troops, turn checks and times into
 * display values, and open related panels. The helpers keep no state of their own: those that need
 * player data read it from GameManager::profile() when called. Navigation to a hall closes the
 * calling panel first, while the training skip checks the price and leaves the rest to callbacks
 * tied to the panel.
 */
#include "army/screens/ArmyDisplay.h"

#include "app/GameManager.h"
#include "army/screens/training/TroopPanel.h"
#include "army/troops/OwnedTroop.h"
#include "config/TroopTemplate.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "economy/requirements/RequirementFlow.h"
#include "foundation/DateUtils.h"
#include "hud/info/TroopInfoPanel.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/dialogs/DiamondConfirmDialog.h"
#include "views/world/WorldView.h"
#include "village/production/TroopProductionComponent.h"

namespace bramble {

void SortForDisplay(std::vector<const TroopTemplate*>& troops) {
    // The sort is stable, so troops that Sort ranks as equal keep their incoming order. The list
    // must hold no null pointers, because both sides are dereferenced.
    std::ranges::stable_sort(troops, [](const TroopTemplate* a, const TroopTemplate* b) { return a->Sort(*b) < 0; });
}

bool IsShownInArmy(const OwnedTroop& stack) {
    const TroopTemplate* troop = stack.GetTemplate();
    return troop && !TroopTemplate::IsSpellOrFakeSpell(troop) && stack.GetCount() >= 1;
}

// Success is tested first, so the reason is dereferenced only for a failed check.
bool IsLockedFor(const RequirementResult& check) { return !check.success && !check.reason->IsCostRelated(); }

float ShareDone(int secondsLeft, int totalSeconds) {
    // With 30 seconds left of 120 this gives 1 - 0.25 = 0.75. Without the casts, integer division
    // would turn 30 / 120 into 0.
    return totalSeconds < 1 ? 0 : 1 - static_cast<float>(secondsLeft) / static_cast<float>(totalSeconds);
}

int TroopSpaceInTraining() {
    int space = 0;
    for (const auto* hall : GameManager::profile()->FindAllDojosNotUnderConstruction(false))
        space += hall->TotalQueuedUnitSize();
    return space;
}

std::string TextWithTime(const std::string& key, TimeSpan time) {
    return Lang::GetString(key, {{"time", DateUtils::CreateFriendlyTimeSpanString(time)}});
}

TroopInfoPanel* ShowTroopInfo(const TroopTemplate* troop, TileEntity* smith) {
    if (!troop) return nullptr;
    return TroopInfoPanel::Create(*troop, smith, TroopInfoPanel::TroopInfoSmithBehavior::FindSmithOfRequiredType);
}

void SelectInVillage(const TroopProductionComponent& hall) {
    WorldView* view = WorldView::current();
    if (view && hall.GetParent()) view->FindAndSetSelectionToEntity(hall.GetParent());
}

void GoToFirstTrainingHall(ClosablePanel& opener) {
    const auto halls = GameManager::profile()->FindAllDojosNotUnderConstruction(false);
    if (halls.empty()) {
        BasicDialog::Show(Lang::GetString("NoDojoNotUnderConstruction"));
        return;
    }
    // The empty case has already returned, so the opener stays open behind that message and
    // front() is valid here.
    opener.Close();
    TroopPanel::CreateAndAddToUI(*halls.front());
    SelectInVillage(*halls.front());
}

void OfferTrainingSkip(ClosablePanel& panel, int price, PurchaseAnalyticContext context, std::function<void()> skip) {
    const auto check =
        RequirementChecker::PriceCheck(*GameManager::profile(), {price, ResourceTypes::Premium}, context);
    const auto close = Guarded(&panel, [&panel] { panel.Close(); });
    // The panel is captured by reference, so both this step and the later skip are wrapped in
    // Guarded: the panel may be gone by the time the player answers.
    const auto confirm = Guarded(&panel, [&panel, price, skip = std::move(skip)] {
        DiamondConfirmDialog::ShowDiamondDialogForTroopSkip(price, Guarded(&panel, skip));
    });
    RequirementFlow::TryOperation(check, close, {}, confirm, {});
}

}  // namespace bramble
