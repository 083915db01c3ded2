/*
 * Runs two panes about the player's homeland: one to choose its look, the other to enlarge its
 * ground. The skins pane lists the visible homelands, and a choice leads to the shop if a token is
 * still to be bought, or else to a confirmation. The expansions pane offers the next canvas size,
 * checks the requirements on the click, then upgrades and enters the home world again. The two
 * share no state beyond the player's profile.
 */
#include "economy/screens/HomelandPanes.h"

#include "app/GameManager.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "economy/screens/shop/ShopPanel.h"
#include "economy/shop/HomelandConfigHelper.h"
#include "economy/shop/ShopCommands.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "village/CanvasSizeUtils.h"
#include "village/screens/HomelandPanel.h"
#include "world/GameWorld.h"

namespace bramble {

BRAMBLE_COMPONENT(HomelandSkinsPane);

void HomelandSkinsPane::Describe(ComponentType<HomelandSkinsPane>& type) {
    type.Field("Grid", &HomelandSkinsPane::Grid);
    type.Field("SelectionViewAsset", &HomelandSkinsPane::SelectionViewAsset);
    type.Field("UnlockedLabel", &HomelandSkinsPane::UnlockedLabel);
    type.Field("Parent", &HomelandSkinsPane::Parent);
}

void HomelandSkinsPane::Start() {
    auto homelands = HomelandConfigHelper::GetVisibleHomelands(*GameManager::profile());
    // A stable sort keeps homelands of equal ordering in the sequence in which the helper returned
    // them.
    std::stable_sort(homelands.begin(), homelands.end(), [](auto* a, auto* b) { return a->ordering < b->ordering; });

    int count = 0;
    for (const HomelandTemplate* homeland : homelands) {
        // The reference is to the item itself, not to its entry in the vector, so later growth of
        // the vector does not affect it.
        HomelandItem& item =
            *homeLandItems.emplace_back(SelectionViewAsset->InstantiateUnder(Grid->node()).Get<HomelandItem>());
        item.SetHomeland(*homeland, Guarded(this, [this](const HomelandTemplate& chosen) { OnSelect(chosen); }));
        if (item.IsCurrentSelection()) {
            UIUtils::SetHighlightPath(node(), "homeland_0");
            ++count;
        } else if (item.IsElegible() && item.Button) {
            // The running count numbers the path. If the current homeland comes first, the next
            // eligible ones with a button become homeland_1, homeland_2 and so on.
            UIUtils::SetHighlightPath(item.Button, "homeland_" + std::to_string(count++));
        }
    }
    ShowUnlockCount(count, homelands.size());
    // Done once, after the last item has been added, so that the layout covers them all.
    Grid->Reposition();
}

void HomelandSkinsPane::ShowUnlockCount(int count, std::size_t total) {
    UIUtils::SetKey(UnlockedLabel, "HomelandUnlockCount",
                    {{"count", std::to_string(count)}, {"total", std::to_string(total)}});
}

void HomelandSkinsPane::OnSelect(const HomelandTemplate& homeland) {
    const auto tokens =
        HomelandConfigHelper::GetPurchasableTokensNotOwnedForHomeland(homeland, *GameManager::profile());
    // A missing token comes first: the shop opens at the first one in the list, and closing the
    // shop refreshes the items, since the purchase may have made one eligible.
    if (!tokens.empty()) {
        ShopPanel* shop = ShopPanel::CreateAndAddToUI(ShopLocation::CreateForToken(tokens.front()->id));
        if (shop) shop->onClosed.Add(this, [this] { Refresh(); });
    } else if (auto* confirmation = HomelandConfirmPanel::Create(homeland)) {
        // Parent is copied into the handler, so confirming does not reach through this pane; it is
        // tested because the parent may be gone by then.
        confirmation->OnConfirmed = [panel = Parent] {
            if (panel) panel->Close();
        };
    }
}

// Only the entries that still stand are filled again and counted.
void HomelandSkinsPane::Refresh() {
    int count = 0;
    std::size_t total = 0;
    for (const auto& item : homeLandItems) {
        // Of 5 entries with one gone and 2 of the rest eligible, the label gets 2 and 4.
        if (!item) continue;
        ++total;
        item->Refresh();
        if (item->IsElegible()) ++count;
    }
    ShowUnlockCount(count, total);
}

BRAMBLE_COMPONENT(HomelandExpansionsPane);

void HomelandExpansionsPane::Describe(ComponentType<HomelandExpansionsPane>& type) {
    type.Field("upgradeButton", &HomelandExpansionsPane::upgradeButton);
    type.Field("nameText", &HomelandExpansionsPane::nameText);
    type.Field("hasUpgrade", &HomelandExpansionsPane::hasUpgrade);
    type.Field("reachedMax", &HomelandExpansionsPane::reachedMax);
}

void HomelandExpansionsPane::Start() {
    const CanvasSizeTemplate& current = CanvasSizeUtils::GetCanvasSize(GameManager::profile()->canvasSizeId);
    // Null when the current size is the last, which shows the reachedMax node and disables the
    // button.
    const CanvasSizeTemplate* next = CanvasSizeUtils::FindNextCanvasSize(current);
    UIUtils::SetText(nameText, Lang::GetString(current.name, current.name));
    UIUtils::SetActiveIfExists(hasUpgrade, next != nullptr);
    UIUtils::SetActiveIfExists(reachedMax, next == nullptr);
    if (next) {
        // Red when it cannot be paid, as in the shop, by the check that the click makes; the button still offers
        // the ways to pay.
        upgradeButton->SetCostAndReqResult(CanvasSizeUtils::GetCost(*next),
                                           RequirementChecker::CanUpgradeToCanvasSize(*GameManager::profile(), *next),
                                           /*canOverrideText=*/false);
        // Captures the pointer by value, as the local variable ends with Start; the template it
        // points to must outlive the pane.
        upgradeButton->OnClick.Add(this, [this, next] { OnUpgradeClicked(*next); });
    } else {
        upgradeButton->SetDisabled();
        UIUtils::SetActiveIfExists(upgradeButton->costLabel, false);
    }
}

void HomelandExpansionsPane::OnUpgradeClicked(const CanvasSizeTemplate& size) {
    const auto check = [&size](UserProfile& player) {
        return RequirementChecker::CanUpgradeToCanvasSize(player, size);
    };
    // The check is handed over as a function, so the flow can test the player as he is at the time
    // of the click rather than when the pane opened.
    RequirementFlow::TryOperation(PlayerCheck(this, check), [this, &size] { Upgrade(size); });
}

// The ground is laid out when a world is shown, so the village is entered afresh.
void HomelandExpansionsPane::Upgrade(const CanvasSizeTemplate& size) {
    // Disabled first, so that a further tap does not begin another upgrade while this one is
    // carried out.
    upgradeButton->SetDisabled();
    UpgradeCanvasSizeCommand(size).execute();
    // Set before the move to the home world, so that the mark is already there when the village is
    // entered.
    GameManager::profile()->world->justUpgradedCanvasSize = true;
    GameManager::instance().GotoHomeWorld();
}

}  // namespace bramble
