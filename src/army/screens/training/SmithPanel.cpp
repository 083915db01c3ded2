/*
 * Shows a smith with the troops it can research and the progress of the research that runs. Create
 * hands over the building, and Start fills the grid from it once; without a building the grid
 * stays empty. From then on the status is polled every frame, and a change between busy and idle
 * also redraws the troop slots. SmithLockedTab is separate and only shows a temple portrait and
 * opens the world map.
 */
#include "army/screens/training/SmithPanel.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "army/screens/ArmyDisplay.h"
#include "army/training/TroopProductionUtils.h"
#include "config/GameConfig.h"
#include "economy/requirements/RequirementChecker.h"
#include "foundation/ErrorCode.h"
#include "hud/info/TroopInfoPanel.h"
#include "hud/upgrade/UpgradeBusyPanel.h"
#include "platform/widgets/SliderWidget.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/symbols/ItemPortraitSymbol.h"
#include "ui/symbols/TroopDisplaySymbol.h"
#include "village/production/TroopUpgradeComponent.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// The default of one second keeps the whole duration from being zero when a product can't be
// resolved.
struct Research {
    std::string nameKey;
    std::string descriptionKey;
    std::string image;
    int seconds = 1;
};

// Turns the id of a running product into texts, image and whole duration. An id of another kind, a
// variation that isn't found, or a troop without a current or next level gives the empty default,
// so callers need no error path.
Research DescribeResearch(const std::string& product) {
    using Kind = TroopProductionUtils::ProductKind;
    const UserProfile& profile = *GameManager::profile();
    const Kind kind = TroopProductionUtils::DecideProductKind(product);
    if (kind == Kind::Variation) {
        if (const auto* next = TroopUpgradeComponent::FindVariationToResearch(product)) {
            return {next->name(), next->name() + "_desc", next->image(), next->upgradeTimeSec()};
        }
    } else if (kind == Kind::Troop) {
        const TroopTemplate* current = profile.GetCurrentTroopTemplate(product);
        const TroopTemplate* next = profile.GetNextLevelTroopTemplate(product);
        // Texts and image come from the level being reached, but the duration from the level being
        // left: going from 3 to 4, the seconds are those of level 3. A variation carries its own
        // duration instead.
        if (current && next) return {next->nameKey(), next->descKey(), next->uiImage(), current->upgradeTimeSec()};
    }
    return {};
}

bool IsUnlocked(const TroopTemplate& troop) {
    return RequirementChecker::HasUnlockedTroop(*GameManager::profile(), troop).success;
}

void ShowIn(TroopDisplaySymbol& slot, const TroopTemplate& troop) {
    slot.SetTroop(&troop, 0);
    slot.SetVariation(GameManager::profile()->GetActiveTemplateForTroopByType(troop.type));
}

}  // namespace

BRAMBLE_COMPONENT(SmithPanel);

void SmithPanel::Describe(ComponentType<SmithPanel>& type) {
    type.Field("TroopSlotPrefab", &SmithPanel::TroopSlotPrefab);
    type.Field("SmithPortrait", &SmithPanel::SmithPortrait);
    type.Field("UpgradeNotBusyGO", &SmithPanel::UpgradeNotBusyGO);
    type.Field("UpgradeBusyGO", &SmithPanel::UpgradeBusyGO);
    type.Field("UpgradeProgress", &SmithPanel::UpgradeProgress);
    type.Field("UpgradeTroopName", &SmithPanel::UpgradeTroopName);
    type.Field("UpgradeTroopDescription", &SmithPanel::UpgradeTroopDescription);
    type.Field("UpgradeTimeRemaining", &SmithPanel::UpgradeTimeRemaining);
    type.Field("BuildingHeadline", &SmithPanel::BuildingHeadline);
    type.Field("BuildingBodyText", &SmithPanel::BuildingBodyText);
    type.Field("UpgradeTroopImage", &SmithPanel::UpgradeTroopImage);
    type.Field("Grid", &SmithPanel::Grid);
    type.Handler("OnPreShow", &SmithPanel::OnPreShow);
    type.Handler("OnFullyShown", &SmithPanel::OnFullyShown);
    type.Handler("OnFinishNow", &SmithPanel::OnFinishNow);
}

// Returns null if the panel doesn't open. The building has to be set before Populate runs, because
// Populate gives up without it.
SmithPanel* SmithPanel::Create(TileEntity& smith) {
    auto* panel = RootUI::Open<SmithPanel>("UI/SmithPanel");
    if (panel) panel->smithEntity = smith;
    return panel;
}

void SmithPanel::OnPreShow() {
    PopulateUpgradeStatus();
    UpdateTroopHeads();
}

void SmithPanel::OnFullyShown() {
    if (smithEntity)
        GameManager::instance().navigation->SetContext(StateContext::research, smithEntity->Template()->type);
}

// Meant to run once, from Start. It doesn't clear the grid, so on a second run AddSlot would
// report every troop as a duplicate.
void SmithPanel::Populate() {
    if (!smithEntity) return;
    const EntityTemplate& building = *smithEntity->Template();
    SmithPortrait->SetTemplate(&building);
    UIUtils::SetText(BuildingHeadline, building.GetLocalName());
    UIUtils::SetText(BuildingBodyText, building.GetLocalDesc());
    for (const TroopTemplate* troop : FindServedTroops()) AddSlot(*troop);
    Grid->Reposition();
    PopulateUpgradeStatus();
}

// The list is a local copy, so erasing from it leaves the profile alone. smithEntity has to be a
// building, since its building template is used without a test.
std::vector<const TroopTemplate*> SmithPanel::FindServedTroops() const {
    if (!smithEntity) return {};
    auto troops = GameManager::profile()->FindAllAvailableOrResearchableTroops();
    std::erase_if(troops, [&](const TroopTemplate* troop) {
        return !TroopProductionUtils::MatchesSmithType(*troop, *smithEntity->AsBuildingTemplate());
    });
    return troops;
}

// Slots are keyed by troop type, not by template id. If two levels of one type arrive, the first
// gets the slot and the second is logged and dropped, which keeps one slot per type.
void SmithPanel::AddSlot(const TroopTemplate& troop) {
    if (troopItems.contains(troop.type)) {
        Logger::ErrorCh(
            "config", ErrorCode::SMITH_PANEL_CONTENT_ERROR,
            fmt::format("Trying to add troop template {} to smith panel but troop type {} has already been added",
                        troop.id, troop.type));
        return;
    }
    auto* slot = UIUtils::AddChild<TroopDisplaySymbol>(Grid, TroopSlotPrefab);
    troopItems.emplace(troop.type, slot);
    slot->node().name = troop.type;
    ShowIn(*slot, troop);
    slot->OnClicked.Add(this, [this](TroopDisplaySymbol& clicked) { OnSlotClicked(clicked); });
    if (!IsUnlocked(troop)) slot->Lock();
}

// Redraws slots that already exist and adds none. A troop that became available after Populate has
// no entry and is passed over, and one that is still locked keeps its look.
void SmithPanel::UpdateTroopHeads() {
    for (const TroopTemplate* troop : FindServedTroops()) {
        const auto slot = troopItems.find(troop->type);
        if (slot != troopItems.end() && IsUnlocked(*troop)) ShowIn(*slot->second, *troop);
    }
}

// The cast gives null both for a missing production component and for one of another kind, so a
// single test covers no smith, a wrong component and an idle queue.
TroopUpgradeComponent* SmithPanel::BusyQueue() const {
    auto* queue = smithEntity ? dynamic_cast<TroopUpgradeComponent*>(smithEntity->GetProductionComponent()) : nullptr;
    return queue && queue->IsProducing() ? queue : nullptr;
}

void SmithPanel::PopulateUpgradeStatus() {
    // The active state of the node serves as the memory of the last pass, so it has to be read
    // before SetActive changes it.
    const bool wasBusy = UpgradeBusyGO->IsActiveSelf();
    const TroopUpgradeComponent* queue = BusyQueue();
    const bool busy = queue != nullptr;
    UpgradeBusyGO->SetActive(busy);
    UpgradeNotBusyGO->SetActive(!busy);
    if (busy) {
        const Research research = DescribeResearch(queue->GetIdForCurrentProduction());
        UIUtils::SetKey(UpgradeTroopName, "TROOP_IS_UPGRADING", {{"troop_name", Lang::GetString(research.nameKey)}});
        UIUtils::SetKey(UpgradeTroopDescription, research.descriptionKey);
        UIUtils::SetText(UpgradeTimeRemaining, queue->GetTimeRemainingString());
        UIUtils::SetImage(UpgradeTroopImage, research.image);
        UpgradeProgress->SetValue(ShareDone(queue->GetSecondsRemaining(), research.seconds));
    }
    // This runs every frame, but the slots are redrawn only on a change. When research ends, busy
    // goes from true to false and the slots pick up the new state once.
    if (busy != wasBusy) UpdateTroopHeads();
}

void SmithPanel::OnSlotClicked(TroopDisplaySymbol& slot) {
    if (TroopInfoPanel* info = ShowTroopInfo(slot.template_, smithEntity.Get())) info->SetBackButtonEnabled(true);
}

void SmithPanel::OnFinishNow() {
    // The queue is looked up again at the click, because the research may have ended since the
    // button was last drawn.
    if (TroopUpgradeComponent* queue = BusyQueue()) UpgradeBusyPanel::CreateForTroopUpgrade(*queue, {});
}

BRAMBLE_COMPONENT(SmithLockedTab);

void SmithLockedTab::Describe(ComponentType<SmithLockedTab>& type) {
    type.Field("labelText", &SmithLockedTab::labelText);
    type.Field("buttonLabel", &SmithLockedTab::buttonLabel);
    type.Handler("OnButtonClick", &SmithLockedTab::OnButtonClick);
}

// The building's own view is drawn into the portrait that stands in the placeholder, as the shop draws it.
void SmithLockedTab::Start() {
    // The lookup goes by node path, so renaming either node in the asset leaves placeholder null
    // and the portrait untouched. The field isn't registered in Describe and gets its value only
    // here.
    placeholder = node().FindChild("SmithLockedTab/Sprite (BattleHUDselected)");
    const auto* temple = GameManager::gameConfig()->FindBuildingTemplateByTypeAndLevelAndMode("temple", 1, 0);
    auto* portrait = placeholder ? placeholder->GetInChildren<ItemPortraitSymbol>() : nullptr;
    if (portrait && temple) portrait->SetTemplate(temple);
}

void SmithLockedTab::OnButtonClick() { GameManager::instance().ShowWorldMap(nullptr); }

}  // namespace bramble
