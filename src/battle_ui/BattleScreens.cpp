/*
 * Implements the BattlePresenter interface with the actual panels and popups, so that code which
 * asks for a dialog through the presenter need not include them itself.
 */
#include "battle_ui/BattleScreens.h"

#include "army/screens/training/TopUpTroopsPanel.h"
#include "battle/BattlePresenter.h"
#include "contests/screens/popups/ContestPopups.h"
#include "foundation/Presenter.h"
#include "hud/village/ShieldPanels.h"

namespace bramble {
namespace {

class BattleScreens final : public BattlePresenter {
    void ConfirmLosingShield(Action onConfirmed) override {
        // The action is tied to the yes click alone: if no panel could be made, nothing is
        // confirmed.
        if (auto* panel = ShieldAreYouSurePanel::CreateAndAddToRoot())
            panel->yesClicked.Add(panel, std::move(onConfirmed));
    }

    void ShowTopUpTroops(Action onProceed, Action onCancelled) override {
        TopUpTroopsPanel::AddToRootUI(std::move(onProceed), std::move(onCancelled));
    }

    void ShowContestIntro(ContestHelper& contest) override { ContestIntroPopup::Show(&contest); }
};

}  // namespace

void InstallBattleScreens() { InstallPresenter<BattlePresenter, BattleScreens>(); }

}  // namespace bramble
