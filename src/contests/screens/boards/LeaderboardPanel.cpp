/*
 * Shows the ranking tabs for players, clans, conquest and either the current contest or the clan
 * tournament. GoToTab is the one way to change the selection: it rejects tabs that have nothing to
 * show, then updates the buttons and switches the tables. The player board starts with the panel,
 * while the clan and conquest boards start when their tab is first opened. A paginator asks a
 * Populate method for a page, and the answer goes back through two callbacks, one for the entries
 * and one to say that loading is done.
 */
#include "contests/screens/boards/LeaderboardPanel.h"

#include <algorithm>

#include "app/GameManager.h"
#include "clans/ClanHandler.h"
#include "clans/screens/search/SearchClanPanel.h"
#include "config/FeatureFlags.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "contests/leaderboards/LeaderboardCommands.h"
#include "contests/screens/ContestScreenSupport.h"
#include "contests/screens/boards/LeaderboardRows.h"
#include "contests/tournaments/ClanTournamentHelper.h"
#include "economy/requirements/FeatureEnabledRequirment.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseResp.pb.h"
#include "proto/state/PlayerState.pb.h"
#include "proto/state/Profile.pb.h"
#include "ui/Ui.h"
#include "ui/widgets/DragPanelPaginator.h"

namespace bramble {
namespace {

using enum LeaderboardSelection;

// Builds or refills one row for the paginator. The entry's data must hold a ProfileTO, since the
// any_cast to a reference throws for another type. If no row can be had, the old node is handed
// back unchanged.
Node* CreatePlayerRow(GridLayout& table, const PagedDragPanelContents& entry, Node* reused) {
    auto* row = RowFor<LeaderboardItem>(table, reused, "UI/LeaderboardItem");
    if (!row) return reused;
    // UserProfile is filled from a whole player state, so the entry's profile is wrapped in one
    // with an empty world beside it.
    PlayerStateTO state;
    state.profile.Ensure() = std::any_cast<const ProfileTO&>(entry.data);
    state.world.Ensure();
    UserProfile player;
    player.PopulateFromTransferObject(state, false);
    row->SetProfile(player, entry.index, state.profile->clanName, IsPlayer(player.clide));
    return &row->node();
}

void SetTabButton(const Ref<SimpleButtonSymbol>& button, bool selected) {
    // The button of the open tab is disabled and the others are enabled. A layout without the
    // button is accepted.
    if (button) button->SetEnabled(!selected);
}

}  // namespace

BRAMBLE_COMPONENT(LeaderboardPanel);

void LeaderboardPanel::Describe(ComponentType<LeaderboardPanel>& type) {
    type.Field("playersButton", &LeaderboardPanel::playersButton);
    type.Field("clansButton", &LeaderboardPanel::clansButton);
    type.Field("contestButton", &LeaderboardPanel::contestButton);
    type.Field("conquestButton", &LeaderboardPanel::conquestButton);
    type.Field("playersTable", &LeaderboardPanel::playersTable);
    type.Field("clanTable", &LeaderboardPanel::clanTable);
    type.Field("conquestTable", &LeaderboardPanel::conquestTable);
    type.Field("ClanTournamentPanel", &LeaderboardPanel::ClanTournamentPanel);
    type.Field("playerLoader", &LeaderboardPanel::playerLoader);
    type.Field("clanLoader", &LeaderboardPanel::clanLoader);
    type.Field("conquestLoader", &LeaderboardPanel::conquestLoader);
    type.Field("leaderboardPaginator", &LeaderboardPanel::leaderboardPaginator);
    type.Field("clanPaginator", &LeaderboardPanel::clanPaginator);
    type.Field("conquestPaginator", &LeaderboardPanel::conquestPaginator);
    type.Field("contestTable", &LeaderboardPanel::contestTable);
    type.Handler("PlayersClicked", &LeaderboardPanel::PlayersClicked);
    type.Handler("ClansClicked", &LeaderboardPanel::ClansClicked);
    type.Handler("ContestClicked", &LeaderboardPanel::ContestClicked);
    type.Handler("ConquestClicked", &LeaderboardPanel::ConquestClicked);
    type.Handler("BottomButtonClicked", &LeaderboardPanel::BottomButtonClicked);
}

LeaderboardPanel* LeaderboardPanel::Show(std::function<void()> onClosed, LeaderboardSelection startTab) {
    // The two layouts differ by feature flag, so the members for the conquest tab may be null, and
    // the code below checks for that.
    const bool withConquest = GameManager::gameConfig()->FeatureEnabled(FeatureFlags::ConquestLeaderboard);
    auto* panel = RootUI::Queue<LeaderboardPanel>(withConquest ? "UI/LeaderboardPanelConquest" : "UI/LeaderboardPanel");
    if (!panel) return nullptr;
    panel->onClosed = std::move(onClosed);
    // Needs no force, because selectedTab starts as None and so differs from whichever tab is
    // asked for here.
    panel->GoToTab(ValidPanel(startTab) ? startTab : Players);
    return panel;
}

LeaderboardSelection LeaderboardPanel::TextToLeaderboardSelection(std::string_view text) {
    using Ids = LeaderboardSelectionStrings;
    // The order must be that of LeaderboardSelection, since the position found is cast straight to
    // the enum.
    constexpr std::array<std::string_view, 5> inTabOrder{Ids::PLAYERS, Ids::CLANS, Ids::CONTEST, Ids::CONQUEST,
                                                         Ids::CLANTOURNAMENT};
    // Text that is not in the list gives the end position, 5, which is the value of None. For
    // example, "contest" is found at 2 and gives Contest.
    return static_cast<LeaderboardSelection>(std::ranges::find(inTabOrder, text) - inTabOrder.begin());
}

LeaderboardSelection LeaderboardPanel::GetLastContestTabType() {
    const ContestHelper* contest = ContestHelper::GetLeaderboardEvent();
    const auto* tournament = ClanTournamentHelper::GetLastClanTournament();
    // Without a contest that supports rankings, the shared button falls to the tournament, or to
    // None if there is no tournament either.
    if (!contest || !contest->HasRankingsPanelSupport()) return tournament ? ClanTournament : None;
    // With both present the later end wins, and a tie goes to the tournament: ends of 2000 and
    // 1000 give Contest, 1000 and 1000 give ClanTournament.
    return !tournament || contest->GetEndTime(false).ToUnixMs() > tournament->endTime ? Contest : ClanTournament;
}

bool LeaderboardPanel::ValidPanel(LeaderboardSelection tab) {
    // The contest and the tournament share one button, so only the one that it currently stands
    // for is valid. Of the remaining tabs, None alone is refused.
    return tab == Contest || tab == ClanTournament ? tab == GetLastContestTabType() : tab != None;
}

void LeaderboardPanel::WhenCreated() {
    // A status change while the panel is open can alter what the shared button stands for, or
    // leave the open tab with nothing to show.
    ContestHelper::OnStatusUpdate().Add(this, [this] { SetContestButtonStatus(); });
}

void LeaderboardPanel::Start() {
    // Runs whichever tab the panel opens on, so the player list is already started when the user
    // switches to it.
    StartBoard(leaderboardPaginator, playerLoader, std::bind_front(&LeaderboardPanel::PopulatePlayers, this),
               CreatePlayerRow);
    SetContestButtonStatus();
}

void LeaderboardPanel::FrameStep() {
    // The flag is cleared before the call, so this happens once for each time the panel is
    // enabled. Force is needed because the tab passed in is the one already selected.
    if (std::exchange(selectTabNextFrame, false)) GoToTab(selectedTab, true);
}

void LeaderboardPanel::GoToTab(LeaderboardSelection tab, bool force) {
    // Force overrides only the check for the same tab. An invalid tab is refused even then, and
    // the panel keeps what it shows.
    if (!ValidPanel(tab) || (tab == selectedTab && !force)) return;
    selectedTab = tab;
    UpdateTabButtons();
    SetCorrectTableActive();
}

void LeaderboardPanel::SetContestButtonStatus() {
    // If the open tab has lost its content the player list takes over. The buttons are updated in
    // either case, because the contest button can change while the tab stays the same.
    if (!ValidPanel(selectedTab)) GoToTab(Players);
    UpdateTabButtons();
}

void LeaderboardPanel::UpdateTabButtons() {
    SetTabButton(playersButton, selectedTab == Players);
    SetTabButton(clansButton, selectedTab == Clans);
    SetTabButton(conquestButton, selectedTab == Conquest);
    if (!contestButton) return;
    if (selectedTab == Contest || selectedTab == ClanTournament) {
        contestButton->DisableUsingPressedState();
    } else {
        // With neither a contest nor a tournament to show, the button stays disabled.
        contestButton->SetEnabled(GetLastContestTabType() != None);
    }
}

// The boards of the contest and the tournament load themselves when they are first shown.
void LeaderboardPanel::SetCorrectTableActive() {
    // Lets the contest board close this whole panel. It is set before the table is made active, so
    // the board has it when it loads.
    if (contestTable) contestTable->onClose = Closer();
    UIUtils::SetActiveIfExists(playersTable, selectedTab == Players);
    UIUtils::SetActiveIfExists(clanTable, selectedTab == Clans);
    UIUtils::SetActiveIfExists(contestTable, selectedTab == Contest);
    UIUtils::SetActiveIfExists(conquestTable, selectedTab == Conquest);
    UIUtils::SetActiveIfExists(ClanTournamentPanel, selectedTab == ClanTournament);
    // The exchange runs only when this tab is selected, and it returns the old flag. The board
    // therefore starts on the first visit, and going to Players and back does not start it again.
    if (selectedTab == Clans && !std::exchange(hasInitedClans, true)) {
        StartBoard(clanPaginator, clanLoader, std::bind_front(&LeaderboardPanel::PopulateClans, this),
                   ClanRows("UI/LeaderboardItemClan", Closer()));
    }
    if (selectedTab == Conquest && !std::exchange(hasInitedConquest, true)) {
        StartBoard(conquestPaginator, conquestLoader, std::bind_front(&LeaderboardPanel::PopulateConquestClans, this),
                   ClanRows("UI/LeaderboardItemClanTW", Closer()));
    }
    // The lists are told after the tables have been switched. Those on hidden tabs get the call
    // too, and a missing one is skipped.
    for (const auto& list : {leaderboardPaginator, clanPaginator, conquestPaginator}) {
        if (list) list->OnShow();
    }
}

void LeaderboardPanel::PopulatePlayers(int count, int startIndex, PopulatedMoreCallback callback,
                                       std::function<void()> done) {
    // When the board is off, nothing is sent and neither callback is called. The loader goes along
    // so that BoardIsOff can deal with it.
    if (BoardIsOff(Features::LEADERBOARD, playerLoader)) return;
    // The command takes the start index first, while the paginator passes the count first. It is
    // kept in a member so that Close can cancel it.
    rpcCommand = std::make_shared<GetLeaderboardCommand>(startIndex, count);
    // The callbacks and the start index are captured by copy, as the answer arrives after this
    // method has returned.
    rpcCommand->Send([=](const BaseResp& answer) {
        // An answer without a leaderboard gives an empty default list, and done still runs. The
        // start index goes along so that a later page carries on the numbering, and the two member
        // pointers name the player's id and score.
        callback(RankedPage(answer.respGetLeaderboard.OrDefault().topPlayers, startIndex, &ProfileTO::clide,
                            &ProfileTO::trophy));
        done();
    });
}

void LeaderboardPanel::PopulateClans(int count, int startIndex, PopulatedMoreCallback callback,
                                     std::function<void()> done) {
    if (BoardIsOff(Features::CLAN_LEADERBOARD, clanLoader)) return;
    // The count and start index swap places here as well. RankClans builds the handler for the
    // answer and takes over both callbacks.
    ClanHandler::GetInstance().GetTopClans(startIndex, count,
                                           RankClans(startIndex, std::move(callback), std::move(done)));
}

void LeaderboardPanel::PopulateConquestClans(int count, int startIndex, PopulatedMoreCallback callback,
                                             std::function<void()> done) {
    // The conquest board depends on the same feature as the clan board but has its own loader.
    if (BoardIsOff(Features::CLAN_LEADERBOARD, conquestLoader)) return;
    ClanHandler::GetInstance().GetTopConquestClans(startIndex, count,
                                                   RankClans(startIndex, std::move(callback), std::move(done)));
}

void LeaderboardPanel::PlayersClicked() {
    // As in the hall of fame, a true answer means that the dialog was shown and the tab must not
    // change.
    if (!FeatureEnabledRequirment::CheckAndShowDialog(Features::LEADERBOARD)) GoToTab(Players);
}

void LeaderboardPanel::ClansClicked() {
    if (!FeatureEnabledRequirment::CheckAndShowDialog(Features::CLAN_LEADERBOARD)) GoToTab(Clans);
}

void LeaderboardPanel::BottomButtonClicked() {
    // The button opens the clan search from the clan tab and does nothing on the others.
    if (selectedTab == Clans) SearchClanPanel::AddToRootUI();
}

std::function<void()> LeaderboardPanel::Closer() {
    // Rows and the contest board hold on to this function and may call it much later, so it is
    // bound to the panel through Guarded and not handed out as a bare lambda.
    return Guarded(this, [this] { Close(); });
}

void LeaderboardPanel::Close() {
    // The request is cancelled first, while the panel still exists. Then the owner is told, at
    // most once, and the node goes last because the callback runs from this object.
    if (rpcCommand) rpcCommand->Cancel();
    if (const auto callback = std::exchange(onClosed, {})) callback();
    node().Destroy();
}

}  // namespace bramble
