/*
 * Offers to buy the troops missing from the army before a battle. AddToRootUI fills the panel and
 * stores two callbacks, one for going to battle and one for cancelling. Training pays, runs the
 * purchase and then takes the same way out as the battle button. Only this class's own Close runs
 * the cancel callback; the battle and home buttons go past it to the base class.
 */
#include "army/screens/training/TopUpTroopsPanel.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "app/SceneDestination.h"
#include "army/screens/ArmyDisplay.h"
#include "army/training/TopUpTroops.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFlow.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/symbols/TroopDisplaySymbol.h"

namespace bramble {

BRAMBLE_COMPONENT(TopUpTroopsPanel);

void TopUpTroopsPanel::Describe(ComponentType<TopUpTroopsPanel>& type) {
    type.Field("grid", &TopUpTroopsPanel::grid);
    type.Field("topUpButton", &TopUpTroopsPanel::topUpButton);
    type.Handler("TrainClicked", &TopUpTroopsPanel::TrainClicked);
    type.Handler("BattleClicked", &TopUpTroopsPanel::BattleClicked);
    type.Handler("HomeClicked", &TopUpTroopsPanel::HomeClicked);
    type.Handler("CloseClicked", &TopUpTroopsPanel::CloseClicked);
}

// If the panel doesn't open, the result is null and neither callback is run.
TopUpTroopsPanel* TopUpTroopsPanel::AddToRootUI(Action battleAction, Action cancelCallback) {
    auto* panel = RootUI::Open<TopUpTroopsPanel>("UI/TopUpTroopPanel");
    if (!panel) return nullptr;
    panel->Populate();
    panel->battleAction = std::move(battleAction);
    panel->cancelCallback = std::move(cancelCallback);
    return panel;
}

// The price covers the whole list, while the filter below only decides which stacks get a symbol.
void TopUpTroopsPanel::Populate() {
    UserProfile& profile = *GameManager::profile();
    troopsToPurchase = profile.GetTroopsToTopUp();
    const Cost price = TopUpTroopsAlgorithm::GetCostToTrainTroops(troopsToPurchase);
    topUpButton->SetCostAndReqResult(price, RequirementChecker::CanPayCost(profile, price));

    UIUtils::RemoveAllChildren(grid);
    for (const OwnedTroop& stack : troopsToPurchase) {
        if (!IsShownInArmy(stack)) continue;
        auto* symbol = UIUtils::AddChild<TroopDisplaySymbol>(grid, "UI/Symbols/TroopDisplaySymbol");
        symbol->SetTroop(stack.GetTemplate(), stack.GetCount());
        symbol->SetVariation(stack.GetActiveVariation());
    }
    grid->RepositionSoon();
}

// The price is worked out again from the stored list, the same one that the command buys.
void TopUpTroopsPanel::TrainClicked() {
    const Cost price = TopUpTroopsAlgorithm::GetCostToTrainTroops(troopsToPurchase);
    RequirementFlow::TryOperation(RequirementChecker::PriceCheck(*GameManager::profile(), price), Guarded(this, [this] {
                                      // The operation may complete after the panel was closed, and
                                      // then nothing may be bought or started.
                                      if (IsMarkedForDestruction()) return;
                                      TopUpTroopsCommand(*GameManager::profile(), troopsToPurchase).execute();
                                      BattleClicked();
                                  }));
}

void TopUpTroopsPanel::BattleClicked() {
    if (IsMarkedForDestruction()) return;
    GoToBattle();
    // The base version is called on purpose, since going to battle must not count as cancelling.
    ClosablePanel::Close();
}

void TopUpTroopsPanel::GoToBattle() {
    if (battleAction) battleAction();
}

void TopUpTroopsPanel::HomeClicked() {
    GameManager& game = GameManager::instance();
    if (game.navigation->PrimaryContext != StateContext::canvas) game.GotoHomeWorld(TransitionType::Bamboo);
    ClosablePanel::Close();
}

void TopUpTroopsPanel::Close() {
    // The callback is emptied before it is called, so a callback that closes the panel again
    // doesn't run twice.
    if (const Action cancel = std::exchange(cancelCallback, {})) cancel();
    ClosablePanel::Close();
}

}  // namespace bramble
