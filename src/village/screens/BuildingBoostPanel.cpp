/*
 * Shows the effect, duration and price of a building's boost and starts it on confirmation. Show
 * hands over the building and the callback, Start fills the widgets from the building's template,
 * and confirming passes a requirement check before the boost command runs. Confirming, cancelling
 * and finding the building gone all end in Close, which reports to the caller.
 */
#include "village/screens/BuildingBoostPanel.h"

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "foundation/DateUtils.h"
#include "hud/info/InfoDisplayUtil.h"
#include "ui/Ui.h"
#include "village/BuildingCommands.h"
#include "world/TileEntity.h"

namespace bramble {

BRAMBLE_COMPONENT(BuildingBoostPanel);

void BuildingBoostPanel::Describe(ComponentType<BuildingBoostPanel>& type) {
    type.Field("Icon", &BuildingBoostPanel::Icon);
    type.Field("timeLabel", &BuildingBoostPanel::timeLabel);
    type.Field("statLabel", &BuildingBoostPanel::statLabel);
    type.Field("descLabel", &BuildingBoostPanel::descLabel);
    type.Field("ConfirmButton", &BuildingBoostPanel::ConfirmButton);
    type.Field("ProgressBar", &BuildingBoostPanel::ProgressBar);
    type.Handler("ConfirmClicked", &BuildingBoostPanel::ConfirmClicked);
    type.Handler("CancelClicked", &BuildingBoostPanel::CancelClicked);
}

// Start reads the entity, so it must run after the assignments here. If the panel cannot be
// opened, onDone is dropped without being called.
BuildingBoostPanel* BuildingBoostPanel::Show(TileEntity& entity, std::function<void()> onDone) {
    auto* panel = RootUI::Open<BuildingBoostPanel>("UI/BoostDialog");
    if (!panel) return nullptr;
    panel->entity = entity;
    panel->OnClose = std::move(onDone);
    return panel;
}

void BuildingBoostPanel::Start() {
    const BuildingTemplate* building = entity ? entity->AsBuildingTemplate() : nullptr;
    if (!building || !building->BoostTemplate()) return;
    UIUtils::SetKey(descLabel, building->BoostTemplate()->boostDescKey);
    ConfirmButton->SetCost(building->BoostCost());
    UIUtils::SetKey(timeLabel, "BoostTimeString",
                    {{"time", DateUtils::CreateFriendlyTimeSpanString(building->BoostTimeSecs())}});
    ShowStat(*building);
}

// Compares the stat before and after the boost. Going from 100 to 150 with no known maximum, the
// main bar gets 100 of 150 and the secondary one 150 of 150.
void BuildingBoostPanel::ShowStat(const BuildingTemplate& building) {
    const EntityInfoDiffRange stat = InfoDisplayUtil::GetBoostDiff(building, building.BoostTemplate());
    if (!stat.Next || !ProgressBar) return;
    const float current = stat.Current ? stat.Current->Value : 0;
    const float next = stat.Next->Value;
    const float max = stat.Max ? stat.Max->Value : next;
    // When lower is better, the current value is the largest, so it becomes the full length: from
    // 10 to 6 the secondary bar gets 6 of 10.
    if (stat.Current && stat.Current->LowerIsBetter) {
        ProgressBar->SetSecondaryValue(next, current);
        ProgressBar->SetValue(max, current);
    } else {
        ProgressBar->SetValue(current, max);
        ProgressBar->SetSecondaryValue(next, max);
    }
    ProgressBar->SetValueString(EntityInfoItem::GetLocalisedValueDiffString(current, next));
    if (!stat.Current) return;
    UIUtils::SetText(statLabel, stat.Current->GetLocalName());
    UIUtils::SetImage(Icon, stat.Current->Icon);
}

void BuildingBoostPanel::ConfirmClicked() {
    // An upgrade that finished meanwhile has put another building in its place: boosting the old one pays for nothing.
    if (!entity || !entity->IsAlive()) return Close();
    const auto check = [this](UserProfile& player) { return RequirementChecker::CanBoostBuilding(player, *entity); };
    // Boosting and closing sit in the callback, so the panel stays open if the operation does not
    // go ahead.
    RequirementFlow::TryOperation(PlayerCheck(this, check), [this] {
        BuildingBoostCommand(*GameManager::profile(), *entity).execute();
        Close();
    });
}

void BuildingBoostPanel::Close() {
    // OnClose is emptied before it is called, so a callback that closes the panel again cannot run
    // twice.
    if (const auto done = std::exchange(OnClose, {})) done();
    ClosablePanel::Close();
}

}  // namespace bramble
