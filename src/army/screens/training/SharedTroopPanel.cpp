/*
 * Runs the shared training panel: a grid of troops to train, slots for the training halls,
 * capacity bars and a button that pays to finish the training. Start reads the settings that other
 * methods depend on and fills the panel; later shows refill only the grid. UpdateBars works out
 * the army's space and hands over to UpdateTime, which sets the remaining time and the skip
 * button. The time and the price both take includeSpell, so they follow the same setting.
 */
#include "army/screens/training/SharedTroopPanel.h"

#include <algorithm>
#include <functional>

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "army/screens/ArmyDisplay.h"
#include "army/screens/training/SharedTroopSymbols.h"
#include "army/training/SharedTroopQueueHelper.h"
#include "config/GameConfig.h"
#include "economy/requirements/RequirementChecker.h"
#include "foundation/DateUtils.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"
#include "ui/Ui.h"
#include "village/production/TroopProductionComponent.h"

namespace bramble {

BRAMBLE_COMPONENT(SharedTroopPanel);

void SharedTroopPanel::Describe(ComponentType<SharedTroopPanel>& type) {
    type.Field("grid", &SharedTroopPanel::grid);
    type.Field("dragPanel", &SharedTroopPanel::dragPanel);
    type.Field("symbolAsset", &SharedTroopPanel::symbolAsset);
    type.Field("currencyBars", &SharedTroopPanel::currencyBars);
    type.Field("skipAllButton", &SharedTroopPanel::skipAllButton);
    type.Field("timeCaption", &SharedTroopPanel::timeCaption);
    type.Field("timeLabel", &SharedTroopPanel::timeLabel);
    type.Field("ownedLabel", &SharedTroopPanel::ownedLabel);
    type.Field("overCapacityLabel", &SharedTroopPanel::overCapacityLabel);
    type.Field("capacityLabel", &SharedTroopPanel::capacityLabel);
    type.Field("ownedBar", &SharedTroopPanel::ownedBar);
    type.Field("queuedBar", &SharedTroopPanel::queuedBar);
    type.Field("overCapacityBar", &SharedTroopPanel::overCapacityBar);
    type.Field("DojoSlots", &SharedTroopPanel::DojoSlots);
    type.Handler("OnPreShow", &SharedTroopPanel::OnPreShow);
    type.Handler("OnFullyShown", &SharedTroopPanel::OnFullyShown);
    type.Handler("PayToSkipClicked", &SharedTroopPanel::PayToSkipClicked);
    type.Handler("onTrainClicked", &SharedTroopPanel::onTrainClicked);
    type.Handler("CloseClicked", &SharedTroopPanel::CloseClicked);
}

SharedTroopPanel* SharedTroopPanel::AddToRootUI() { return RootUI::Open<SharedTroopPanel>("UI/SharedTroopPanel"); }

void SharedTroopPanel::Start() {
    includeSpell = GameManager::gameConfig()->FeatureEnabled(FeatureFlags::SharedTrainIncludeSpellTime);
    // The full width has to be read before SetBarWidth first scales this bar, or later widths
    // would be shares of an already shortened one.
    barWidth = queuedBar->LocalScale().x;
    for (const auto& bar : currencyBars) bar->AutoUpdateForProfile(GameManager::profile(), false);
    FillSymbols();
    UpdateSkipAllButton();
    FillDojoSlots();
    UIUtils::SetKey(capacityLabel, "SharedTroopCapactiy",
                    {{"count", std::to_string(GameManager::profile()->GetTroopCap())}});
}

void SharedTroopPanel::OnPreShow() {
    // Start does its own fill, so filling here before it has run would only do the work twice.
    if (HasStarted()) FillSymbols();
}

void SharedTroopPanel::OnFullyShown() {
    GameManager::instance().navigation->SetContext(StateContext::myarmy);
    Analytics::TrackEvent("AdvancedTrainOpen");
}

void SharedTroopPanel::FillDojoSlots() {
    UserProfile& profile = *GameManager::profile();
    auto halls = profile.FindAllDojosNotUnderConstruction(true);
    const auto* spellHall = SharedTroopQueueHelper::FindSpellBuilding(profile);
    // Moves the spell building to the end and keeps the others in order. Without one, spellHall is
    // null and the order stays as it was.
    std::stable_partition(halls.begin(), halls.end(), [&](const auto* hall) { return hall != spellHall; });
    if (halls.size() > DojoSlots.size()) {
        Logger::Warn(fmt::format("Troop panel cannot show all troop camps. Own {} camps, but can only show {}",
                                 halls.size(), DojoSlots.size()));
    }
    // Makes the list exactly as long as the slots: with 5 slots and 3 halls, the last two slots
    // are given null.
    halls.resize(DojoSlots.size());
    for (std::size_t i = 0; i < halls.size(); ++i) DojoSlots[i]->SetProduction(halls[i]);
}

void SharedTroopPanel::FillSymbols() {
    UserProfile& profile = *GameManager::profile();
    const bool hasSpellHall = SharedTroopQueueHelper::FindSpellBuilding(profile) != nullptr;
    std::vector<const TroopTemplate*> troops;
    for (const std::string& type : GameManager::gameConfig()->FindAllTroopTypes()) {
        const TroopTemplate* troop = profile.GetCurrentTroopTemplate(type);
        if (!troop || troop->hideInShop() || (TroopTemplate::IsSpellOrFakeSpell(troop) && !hasSpellHall)) continue;
        if (!IsLockedFor(RequirementChecker::CanQueueTroopProduction(profile, *troop))) troops.push_back(troop);
    }
    SortForDisplay(troops);
    // Runs after the sort and is stable, so troops come before spells and each group keeps its
    // display order.
    std::stable_partition(troops.begin(), troops.end(), std::not_fn(TroopTemplate::IsSpellOrFakeSpell));

    UIUtils::RemoveAllChildren(grid);
    int slotIndex = 0;
    for (const TroopTemplate* troop : troops) {
        auto* symbol = UIUtils::AddChild<SharedTroopTrainSymbol>(grid, symbolAsset);
        symbol->node().name = StringUtils::PrefixZeroes(++slotIndex, 2);
        symbol->SetupForTroop(profile, *troop);
        symbol->popupParent = node();
    }
    grid->Reposition();
    dragPanel->ResetPosition();
}

void SharedTroopPanel::UpdateBars() {
    const UserProfile& profile = *GameManager::profile();
    const int capacity = profile.GetTroopCap();
    const int owned = profile.GetTroopCount();
    // With 30 owned, 15 in training and room for 40, queued is 45: the owned bar fills to 0.75,
    // the queued bar stops at 1 and the excess is 5.
    const int queued = owned + TroopSpaceInTraining();

    UIUtils::SetKey(ownedLabel, queued > owned ? "SharedTroopReady" : "SharedTroopReadyNoQueue",
                    {{"owned", std::to_string(owned)}, {"queued", std::to_string(queued)}});
    SetBarWidth(*ownedBar, owned, capacity);
    SetBarWidth(*queuedBar, queued, capacity);
    // Has to follow SetBarWidth, which would switch the bar on again.
    if (queued == owned) queuedBar->SetActive(false);

    const int excess = queued - capacity;
    overCapacityBar->SetActive(excess > 0);
    overCapacityLabel->text =
        excess > 0 ? Lang::GetString("SharedTroopOverCapacity", {{"count", std::to_string(excess)}}) : "";
    UpdateTime(owned >= capacity);
}

void SharedTroopPanel::SetBarWidth(Node& bar, int space, int capacity) const {
    // A capacity of 0 counts as full, which avoids a division by zero; troops beyond the capacity
    // are capped at the full width.
    const float share = capacity == 0 ? 1 : std::min(static_cast<float>(space) / static_cast<float>(capacity), 1.0f);
    bar.SetActive(share > 0);
    if (share > 0) bar.SetLocalScale({barWidth * share, bar.LocalScale().y, 1});
}

void SharedTroopPanel::UpdateTime(bool armyFull) {
    const int seconds = SharedTroopQueueHelper::GetMaxTimeRemaining(*GameManager::profile(), includeSpell);
    if (seconds < 1) {
        // Forgets the last reading, so that a new queue is written out even if it starts at the
        // same number of seconds.
        lastMaxSeconds = -1;
        timeCaption->text = armyFull ? Lang::GetString("TroopPanelPracticeYardsFull") : "";
        timeLabel->text = armyFull ? Lang::GetString("TroopPanelTroopsReady") : "";
        skipAllButton->node().SetActive(false);
    } else if (std::exchange(lastMaxSeconds, seconds) != seconds) {
        UIUtils::SetKey(timeCaption, "TroopPanelTroopsCompletedIn");
        timeLabel->text = DateUtils::CreateFriendlyTimeSpanString(seconds);
        UpdateSkipAllButton();
    }
}

void SharedTroopPanel::UpdateSkipAllButton() {
    const int price = SharedTroopQueueHelper::GetTotalPremiumSkipCost(*GameManager::profile(), includeSpell);
    skipAllButton->node().SetActive(true);
    skipAllButton->SetCost(Cost(price, ResourceTypes::Premium));
    // A price of 0 leaves the button visible but disabled; UpdateTime is what hides it.
    skipAllButton->SetEnabled(price > 0);
}

void SharedTroopPanel::PayToSkipClicked() {
    const int price = SharedTroopQueueHelper::GetTotalPremiumSkipCost(*GameManager::profile(), includeSpell);
    OfferTrainingSkip(*this, price, PurchaseAnalyticContext::SkipSharedTrainTroops, [this] {
        UserProfile& profile = *GameManager::profile();
        SharedTroopQueueHelper::PayToSkipAll(profile, includeSpell);
        // Closes only when owned troops and those still in training fill the capacity: with room
        // for 40, a total of 40 closes the panel, while 30 keeps it open to train more.
        if (profile.GetTroopCount() + TroopSpaceInTraining() >= profile.GetTroopCap()) Close();
    });
}

void SharedTroopPanel::onTrainClicked() { GoToFirstTrainingHall(*this); }

}  // namespace bramble
