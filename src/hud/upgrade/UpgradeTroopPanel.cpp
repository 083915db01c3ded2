/*
 * Drives an UpgradeEntityPanel for researching the next level of a troop type at one building.
 * SetType stores the type and the building's research component, then Populate derives everything
 * shown from the player's researched level. FrameStep watches the component and refills the panel
 * when its production changes or a successor building takes over. Below the stats, a list offers
 * the other troops of the building, and a click there switches the same panel to another type.
 * Starting research and paying to finish it both pass through TryOperation.
 */
#include "hud/upgrade/UpgradeTroopPanel.h"

#include "app/GameManager.h"
#include "army/training/TroopProductionUtils.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "economy/requirements/BuildingReasons.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFlow.h"
#include "hud/upgrade/DrivenPanel.h"
#include "hud/upgrade/UpgradeBusyPanel.h"
#include "hud/upgrade/UpgradeEntityPanel.h"
#include "hud/upgrade/UpgradeTroopItem.h"
#include "platform/system/Sound.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "village/production/TroopUpgradeComponent.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// Counts from the player's researched level: with level 3 researched, 0 gives the template of
// level 3 and 1 that of level 4. The result is null if the config has no such level, which is how
// callers notice a fully researched troop.
const TroopTemplate* LevelOf(const std::string& type, int aboveResearched) {
    return GameManager::gameConfig()->FindTroopByTypeAndLevel(
        type, GameManager::currentProfile().GetTroopTypeUpgradeLevel(type) + aboveResearched);
}

/// The troops that a research building serves and that have a level still to research.
std::vector<const TroopTemplate*> ResearchableAt(const TileEntity& building) {
    std::vector<const TroopTemplate*> troops;
    const BuildingTemplate* smith = building.AsBuildingTemplate();
    if (!smith) return troops;
    UserProfile& player = GameManager::currentProfile();
    for (const TroopTemplate* troop : player.FindAllAvailableOrResearchableTroops()) {
        // A troop at its last level has no template one above, so it drops out here along with
        // troops of other buildings.
        if (!TroopProductionUtils::MatchesSmithType(*troop, *smith) || !LevelOf(troop->type, 1)) continue;
        if (RequirementChecker::HasUnlockedTroop(player, *troop).success) troops.push_back(LevelOf(troop->type, 0));
    }
    // The researched level itself may have no template, so null entries are removed before callers
    // dereference the list.
    std::erase(troops, nullptr);
    return troops;
}

}  // namespace

BRAMBLE_COMPONENT(UpgradeTroopPanel);

void UpgradeTroopPanel::Describe(ComponentType<UpgradeTroopPanel>& type) {
    type.Handler("OnUpgradeClicked", &UpgradeTroopPanel::OnUpgradeClicked);
    type.Handler("OnUpgradeBusyContinue", &UpgradeTroopPanel::OnUpgradeBusyContinue);
}

UpgradeTroopPanel* UpgradeTroopPanel::Create(TroopUpgradeComponent& research, const std::string& type) {
    auto* panel = OpenWithDriver<UpgradeTroopPanel>(UpgradeEntityPanel::kViewAsset);
    if (panel) panel->SetType(type, research);
    return panel;
}

void UpgradeTroopPanel::SetType(const std::string& type, TroopUpgradeComponent& research) {
    troopType = type;
    upgradeComponent = research;
    basePanel = node().Get<UpgradeEntityPanel>();
    Populate();
}

// The research can finish while the panel is open, and so can the building's own upgrade, which replaces its queue.
void UpgradeTroopPanel::FrameStep() {
    if (!upgradeComponent) return Close();
    if (auto* successor = TroopUpgradeComponent::Of(upgradeComponent->GetParent()->replacementEntityOnDestroy)) {
        SetType(troopType, *successor);
    } else if (upgradeComponent->GetIdForCurrentProduction() != researchShown) {
        Populate();
    }
}

const TroopTemplate* UpgradeTroopPanel::NextLevel() const { return LevelOf(troopType, 1); }

void UpgradeTroopPanel::Populate() {
    const TroopTemplate* current = LevelOf(troopType, 0);
    const TroopTemplate* next = NextLevel();
    const TroopTemplate* top = GameManager::gameConfig()->FindMaxLevelTroop(troopType, false);
    if (!upgradeComponent || !current || !next || !top) return Close();
    // Remembered before the icon and the choices are filled, since both compare against it. It
    // also ends the refill that FrameStep asks for; with a stale value the panel would be rebuilt
    // in every frame.
    researchShown = upgradeComponent->GetIdForCurrentProduction();
    // A level holds the research time of the step to the next.
    basePanel->Setup(*current, *next, *top, current->upgradeTimeSec());
    basePanel->PopulateSpecialBars(*current, *next, *top);
    UpdateUpgradeButton(*next);
    UIUtils::SetActiveIfExists(basePanel->UpgradingIcon, researchShown == troopType);
    ShowResearchChoices();
}

void UpgradeTroopPanel::ShowResearchChoices() {
    const auto troops = ResearchableAt(*upgradeComponent->GetParent());
    // The container is created the first time there are two troops to choose from and then kept.
    // If the number later falls from 2 to 1, it is only hidden, and can come back on a later
    // refill.
    if (!researchChoices && troops.size() >= 2) researchChoices = InstantiateUnder(node(), "UI/info/ResearchChoices");
    if (!researchChoices) return;
    researchChoices->SetActive(troops.size() >= 2);
    auto* list = researchChoices->GetInChildren<GridLayout>();
    if (!list) return;
    // Populate runs many times in the life of the panel, so the old entries go first or the troops
    // would be listed twice.
    UIUtils::RemoveAllChildren(list);
    for (const TroopTemplate* troop : troops) {
        auto* item = UIUtils::AddChild<UpgradeTroopItem>(list, "UI/UpgradeTroopItem");
        if (!item) continue;
        item->node().name = troop->type;
        item->SetTemplate(*troop, Guarded(this, [this](UpgradeTroopItem& clicked) { OnChoiceClicked(clicked); }),
                          troop->type == researchShown);
        UIUtils::SetActiveIfExists(item->highlightSprite, troop->type == troopType);
    }
    list->Reposition();
}

void UpgradeTroopPanel::OnChoiceClicked(const UpgradeTroopItem& item) {
    if (!upgradeComponent || !item.Template()) return;
    // Copied, because SetType rebuilds the list and removes the very item that was passed in.
    const std::string type = item.Template()->type;
    if (type != troopType) SetType(type, *upgradeComponent);
    if (upgradeComponent->GetIdForCurrentProduction() != type) return;
    // By now troopType equals the clicked type, so NextLevel is the level in research that the
    // popup offers to finish.
    if (const TroopTemplate* researched = NextLevel()) {
        SkipTroopUpgradePopup::Show(*upgradeComponent, *researched, Guarded(this, [this] { OnUpgradeBusyContinue(); }));
    }
}

// Busy means occupied with another troop; research of the shown type does not count. The component
// must exist, which Populate checks before it gets here.
bool UpgradeTroopPanel::IsSmithBusy() const {
    return upgradeComponent->IsProducing() && upgradeComponent->GetIdForCurrentProduction() != troopType;
}

void UpgradeTroopPanel::UpdateUpgradeButton(const TroopTemplate& next) {
    basePanel->upgradeButton->SetCost(next.upgradeCost());
    if (IsSmithBusy()) return basePanel->ShowButtonAsBusy();
    const RequirementResult result = RequirementChecker::CanUpgradeToTroop(GameManager::currentProfile(), next);
    basePanel->upgradeButton->SetCostAndReqResult(next.upgradeCost(), result);
    const bool enabled = !result.reason || result.reason->HasPopup();
    // A blacksmith of too low a level is named on the button even while it stays pressable. Other
    // reasons with a popup keep the usual caption and are left for the press to explain.
    const bool saysWhy = !enabled || result.ReasonAs<TooLowBlacksmithLevelReason>();
    basePanel->SetButton(enabled, saysWhy ? result.GetShortReasonString() : "");
}

void UpgradeTroopPanel::TryOperation(const RequirementCheck& check, std::function<void()> operation) {
    RequirementFlow::TryOperation(check, Guarded(this, [this] { Close(); }), Guarded(this, [this] { Populate(); }),
                                  Guarded(this, std::move(operation)), {});
}

void UpgradeTroopPanel::OnUpgradeClicked() {
    const TroopTemplate* next = NextLevel();
    if (!upgradeComponent || !next) return;
    // If this opens its panel, the press ends here and nothing is queued; its callback only
    // refills the display.
    if (UpgradeBusyPanel::CreateForTroopUpgrade(*upgradeComponent, Guarded(this, [this] { Populate(); }))) return;
    TryOperation([next] { return RequirementChecker::CanUpgradeToTroop(GameManager::currentProfile(), *next); },
                 [this] {
                     Sound::Get().PostEvent("researchtraining_start");
                     upgradeComponent->QueueProductionFromId(troopType);
                     // Comes last, because it destroys the node that this driver belongs to.
                     Close();
                 });
}

// Serves both the button handler and the popup opened from the list of choices. The research may
// have ended in the meantime, so production is checked again before a price is asked.
void UpgradeTroopPanel::OnUpgradeBusyContinue() {
    if (!upgradeComponent || !upgradeComponent->IsProducing()) return;
    const Cost price(upgradeComponent->GetCostToSkip(), ResourceTypes::Premium);
    TryOperation(
        RequirementChecker::PriceCheck(GameManager::currentProfile(), price, PurchaseAnalyticContext::SkipUpgradeTroop,
                                       upgradeComponent->GetIdForCurrentProduction()),
        [this] { upgradeComponent->PayToSkip(0); });
}

}  // namespace bramble
