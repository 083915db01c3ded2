/*
 * Shows a small menu at a given position that leads on to the contributions, the contest's news or
 * the leaderboard. Each choice opens its view and then closes the menu. The menu also closes
 * itself as soon as a panel is shown, or at its start when it has no clan.
 */
#include "contests/screens/tabs/ClanContestContextMenu.h"

#include "clans/screens/details/ContextMenus.h"
#include "contests/screens/ContestScreenSupport.h"
#include "contests/screens/boards/LeaderboardPanel.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(ClanContestContextMenu);

void ClanContestContextMenu::Describe(ComponentType<ClanContestContextMenu>& type) {
    type.Handler("close", &ClanContestContextMenu::close);
    type.Handler("ViewContribution", &ClanContestContextMenu::ViewContribution);
    type.Handler("ViewInfo", &ClanContestContextMenu::ViewInfo);
    type.Handler("ViewLeaderboard", &ClanContestContextMenu::ViewLeaderboard);
}

ClanContestContextMenu* ClanContestContextMenu::AddToRootUI(Vector3 position, ClanPtr clan,
                                                            std::shared_ptr<ContestHelper> contest) {
    auto* menu = OpenMenu<ClanContestContextMenu>("UI/sidebar/ClanContestContextInfo", position);
    if (!menu) return nullptr;
    // Filled in after the menu is opened. Start closes a menu that has no clan, so this has to
    // happen before Start runs.
    menu->clan = std::move(clan);
    menu->contest = std::move(contest);
    return menu;
}

void ClanContestContextMenu::RemoveInstance() { CloseOpenMenu<ClanContestContextMenu>(); }
void ClanContestContextMenu::close() { DismissMenu(*this); }

void ClanContestContextMenu::Start() {
    RootUI::OnPanelShown().Add(this, [this](GameUiPanel&) { close(); });
    if (!clan) close();
}

void ClanContestContextMenu::ViewContribution() {
    ShowContributions(clan);
    close();
}

void ClanContestContextMenu::ViewInfo() {
    // Without a contest the click just closes the menu.
    if (contest) ShowContestNews(contest->Template());
    close();
}

void ClanContestContextMenu::ViewLeaderboard() {
    LeaderboardPanel::Show({}, LeaderboardPanel::GetLastContestTabType());
    close();
}

}  // namespace bramble
