/*
 * Runs the upgrade screen for one building or a row of them and starts the upgrades when the
 * button is pressed. SetEntities holds the buildings by Ref, fills the shared UpgradeEntityPanel
 * from the first and closes if that one has no next level; FrameStep rebuilds the panel when a
 * building goes or is replaced. A click hands a copy of the row to UpgradeNext, which takes one
 * building at a time and passes it to AttemptDoUpgrade, whose upgrade step calls UpgradeNext with
 * the rest. The two repeat until the list is empty or a step stops the row.
 */
#include "hud/upgrade/UpgradeBuildingPanel.h"

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "economy/requirements/RequirementFlow.h"
#include "hud/info/BuildingInfoPanel.h"
#include "hud/info/BuildingUISwitcher.h"
#include "hud/upgrade/DrivenPanel.h"
#include "hud/upgrade/UpgradeBusyPanel.h"
#include "hud/upgrade/UpgradeEntityPanel.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/dialogs/DiamondConfirmDialog.h"
#include "village/BuildingCommands.h"
#include "world/IsoUtils.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// Not sold, expired or replaced by its next level.
bool IsStanding(const Ref<TileEntity>& building) {
    return building && !building->destroyed && !building->replacementEntityOnDestroy;
}

}  // namespace

BRAMBLE_COMPONENT(UpgradeBuildingPanel);

void UpgradeBuildingPanel::Describe(ComponentType<UpgradeBuildingPanel>& type) {
    type.Handler("OnPreShow", &UpgradeBuildingPanel::OnPreShow);
    type.Handler("OnUpgradeClicked", &UpgradeBuildingPanel::OnUpgradeClicked);
}

UpgradeBuildingPanel* UpgradeBuildingPanel::Create(TileEntity& building) {
    const EntityTemplate& shown = *building.Template();
    // A castle has its own view and is opened with blur; other buildings use the usual view,
    // blurred only if the template disables the zoom effect.
    auto* panel =
        shown.type == "castle" ? Create("UI/UpgradeCastlePanel", true) : Create("", shown.IsZoomEffectDisabled());
    if (panel) panel->SetEntity(building);
    return panel;
}

UpgradeBuildingPanel* UpgradeBuildingPanel::Create(const EntityList& buildings) {
    // The test for an empty list must come first, since front() on one is undefined. An empty list
    // then closes the panel in SetEntities.
    auto* panel = Create("", !buildings.empty() && buildings.front()->Template()->IsZoomEffectDisabled());
    if (panel) panel->SetEntities(buildings);
    return panel;
}

UpgradeBuildingPanel* UpgradeBuildingPanel::Create(const std::string& viewAsset, bool useBlur) {
    return OpenWithDriver<UpgradeBuildingPanel>(viewAsset.empty() ? UpgradeEntityPanel::kViewAsset : viewAsset,
                                                PanelOptions(useBlur));
}

void UpgradeBuildingPanel::SetEntities(const EntityList& buildings) {
    entities.assign(buildings.begin(), buildings.end());
    entity = buildings.empty() ? nullptr : buildings.front();
    basePanel = node().Get<UpgradeEntityPanel>();
    // Everything below needs a next level, which is missing for an empty list and for a building
    // at its top.
    if (!NextLevel()) return Close();
    if (!basePanel->ShouldShowBlur()) basePanel->FocusToEntity(entity.Get());
    if (buildings.size() == 1) {
        BuildingUISwitcher::Follow(
            *this, *entity, [this] { return getAllUpgradableEntitiesOfThisType(); },
            [this](TileEntity& next) { SetEntity(next); });
    }
    Populate();
}

// Work that was under way can finish while the panel is open.
void UpgradeBuildingPanel::FrameStep() {
    // True for an empty list too, so a panel that has just closed itself for want of buildings
    // does nothing here.
    if (std::ranges::all_of(entities, IsStanding)) return;
    // A single building that finishes is followed to its replacement: one that went from level 4
    // to 5 now has level 6 on offer.
    if (entities.size() == 1 && entity && entity->replacementEntityOnDestroy)
        return SetEntity(*entity->replacementEntityOnDestroy);
    // Buildings that are gone are dropped and the rest are shown anew; if none is left,
    // SetEntities closes the panel.
    SetEntities(Buildings());
}

const BuildingTemplate* UpgradeBuildingPanel::NextLevel() const {
    return entity ? entity->FindNextLevelTemplate() : nullptr;
}

EntityList UpgradeBuildingPanel::Buildings() const {
    EntityList standing;
    for (const auto& building : entities) {
        if (IsStanding(building)) standing.push_back(building.Get());
    }
    return standing;
}

EntityList UpgradeBuildingPanel::getAllUpgradableEntitiesOfThisType() const {
    EntityList buildings = BuildingInfoPanel::GetViewSortedEntitiesOfType(entity->Template()->type, true);
    std::erase_if(buildings, [](const TileEntity* building) {
        return !building->StructureComponent() || !building->StructureComponent()->IsUpgradable();
    });
    return buildings;
}

void UpgradeBuildingPanel::Populate() {
    const BuildingTemplate& current = *entity->AsBuildingTemplate();
    basePanel->Setup(current, *NextLevel(), *entity->FindTopLevelTemplate(), NextLevel()->buildSec());
    if (basePanel->upgradingWillUnlockGO) UpdateUnlocks(current, *basePanel->upgradingWillUnlockGO);
    OnPreShow();
}

void UpgradeBuildingPanel::OnPreShow() {
    // This is also bound as a handler of the view, so it must cope with no building being set.
    const BuildingTemplate* next = NextLevel();
    if (!next) return;
    // The icon marks only a job whose target is the very level on show, not another upgrade of the
    // same building.
    UIUtils::SetActiveIfExists(basePanel->UpgradingIcon, entity->StructureComponent()->UpgradeTargetRefId == next->id);
    UpdateButton();
}

void UpgradeBuildingPanel::UpdateButton() {
    const BuildingTemplate* next = NextLevel();
    if (!next) return;
    const StructureTileEntityComponent& structure = *entity->StructureComponent();
    const int count = static_cast<int>(entities.size());
    Cost price = next->purchaseCost();
    std::string text;
    if (structure.IsUpgrading()) {
        text = Lang::GetString("UpgradeBusy");
        // Only a level upgrade swaps in the price to skip; during another kind the price of the
        // next level stays.
        if (structure.IsUpgradingLevel()) price = {structure.GetCostToSkipUpgrade(), ResourceTypes::Premium};
    } else if (count > 1) {
        text = Lang::GetString("UpgradeMulti", {{"count", std::to_string(count)}});
        price = IsoUtils::GetTotalUpgradeCost(Buildings());
    }
    basePanel->SetButton(true, text);

    const RequirementResult result =
        RequirementChecker::CanUpgradeToBuilding(GameManager::currentProfile(), *next, false, count);
    basePanel->upgradeButton->SetCostAndReqResult(price, result);
    // A reason that has a popup leaves the button enabled, so that a click can still lead to it; a
    // reason without one disables the button and becomes its text.
    if (result.reason && !result.reason->HasPopup()) basePanel->SetButton(false, result.reason->GetReasonString());
}

void UpgradeBuildingPanel::OnUpgradeClicked() {
    const EntityList buildings = Buildings();
    if (buildings.empty() || !NextLevel()) return;
    const auto start =
        Guarded(this, [this, work = WorkList(buildings.begin(), buildings.end())] { UpgradeNext(work); });
    const Cost each = NextLevel()->purchaseCost();
    // The confirmation names what the whole row will spend: one building's price would understate it whenever
    // several are chosen.
    if (each.resource == ResourceTypes::Premium &&
        RequirementChecker::CanPayCost(GameManager::currentProfile(), each).success) {
        DiamondConfirmDialog::ShowDiamondDialog(IsoUtils::GetTotalUpgradeCost(buildings).amount, start);
    } else {
        start();
    }
}

void UpgradeBuildingPanel::UpgradeNext(WorkList remaining) {
    std::erase_if(remaining, std::not_fn(IsStanding));
    if (remaining.empty()) return Close();
    // A copy, because the erase below destroys the element.
    const Ref<TileEntity> building = remaining.front();
    // A busy building ends the whole row, and the offer to skip takes this panel's place.
    if (UpgradeBusyPanel::CreateForBuilding(*building->StructureComponent())) return Close();
    remaining.erase(remaining.begin());
    if (!building->HasActiveCanvasBoost()) return AttemptDoUpgrade(remaining, *building);

    BasicDialog::Show(
        Lang::GetString("UpgradeBuildingWithBoostDesc", {{"building", building->Template()->GetLocalName()}}),
        Lang::GetString("UpgradeBuildingWithBoostOK"), Lang::GetString("UpgradeBuildingWithBoostCancel"),
        Guarded(this, [this, remaining, building](bool ok) {
            // The building can go while the question is open. A refusal also leaves the rest of
            // the row unstarted.
            if (ok && building) AttemptDoUpgrade(remaining, *building);
        }));
}

// Each building is checked against the price of all that remain, so that a row of walls is not left half done.
void UpgradeBuildingPanel::AttemptDoUpgrade(const WorkList& remaining, TileEntity& building) {
    const Ref<TileEntity> subject = building;
    // With A taken from a row of A, B and C, two remain and the count is 3; for B it is 2 and for
    // C it is 1.
    const auto check = [subject, count = static_cast<int>(remaining.size()) + 1]() -> std::optional<RequirementResult> {
        if (!IsStanding(subject)) return std::nullopt;
        return RequirementChecker::CanUpgradeToBuilding(GameManager::currentProfile(),
                                                        *subject->FindNextLevelTemplate(), false, count);
    };
    // Holds the panel by Ref instead of using Guarded, so the command runs even if the panel has
    // gone; only the rest of the row is then dropped.
    const auto upgrade = [panel = Ref(this), subject, remaining] {
        UpgradeBuildingCommand(GameManager::currentProfile(), *subject, UpgradeType::Level).execute();
        if (panel) panel->UpgradeNext(remaining);
    };
    RequirementFlow::TryOperation(check, Guarded(this, [this] { Close(); }), Guarded(this, [this] { Refresh(); }),
                                  upgrade, {});
}

}  // namespace bramble
