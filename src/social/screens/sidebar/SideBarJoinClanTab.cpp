/*
 * Handles the join and create buttons for a player without a clan. Both go through IfMayJoin,
 * which checks the requirements for joining an alliance and then guards against repeated presses
 * before it opens a panel.
 */
#include "social/screens/sidebar/SideBarJoinClanTab.h"

#include "app/GameManager.h"
#include "clans/screens/search/FindClanPanel3.h"
#include "clans/screens/settings/ClanSettingsPanel.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "foundation/ServerTime.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(SideBarJoinClanTab);

void SideBarJoinClanTab::Describe(ComponentType<SideBarJoinClanTab>& type) {
    type.Field("bottomMarker", &SideBarJoinClanTab::bottomMarker);
    type.Handler("SetHeight", &SideBarJoinClanTab::SetHeight);
    type.Handler("JoinClanClicked", &SideBarJoinClanTab::JoinClanClicked);
    type.Handler("CreateClanClicked", &SideBarJoinClanTab::CreateClanClicked);
}

void SideBarJoinClanTab::SetHeight(int height) {
    // Down is negative here: a height of 300 puts the marker at y -300.
    if (bottomMarker) bottomMarker->SetLocalPosition({0, static_cast<float>(-height), 0});
}

void SideBarJoinClanTab::JoinClanClicked() {
    IfMayJoin([] { FindClanPanel3::AddToRootUI(); });
}

void SideBarJoinClanTab::CreateClanClicked() {
    IfMayJoin([] { ClanSettingsPanel::Show(nullptr); });
}

void SideBarJoinClanTab::IfMayJoin(void (*open)()) {
    RequirementNotMetDialog::TryOperation(
        [] { return RequirementChecker::CanJoinAlliance(*GameManager::profile(), nullptr); },
        Guarded(this, [this, open] {
            if (TryPressButton()) open();
        }));
}

bool SideBarJoinClanTab::TryPressButton() {
    const std::int64_t now = ServerTime::NowMs();
    // A press accepted at 10000 ms blocks others until 10500, when the next one counts.
    if (now < lastButtonPressTime + INHIBIT_BUTTON_PRESS_DURATION_IN_MS) return false;
    // The time is stored before the check for open panels, so a press refused because of a panel
    // also starts the wait.
    lastButtonPressTime = now;
    return !RootUI::HasPanels();
}

}  // namespace bramble
