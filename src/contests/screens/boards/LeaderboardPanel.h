/*
 * Declares the rankings panel and the texts that name its tabs. The selection is public, but
 * changing it through GoToTab is what keeps buttons and tables in step with it. The Populate
 * methods share one signature so that each can serve as the page source of a paginator. The clan
 * and conquest boards carry a flag that makes them start once, on first use.
 */
#pragma once

#include "contests/screens/boards/PagedBoard.h"
#include "net/RpcCommand.h"
#include "platform/scene/ComponentType.h"
#include "ui/root/GameUiPanel.h"
#include "ui/widgets/DragPanelPaginator.h"

namespace bramble {

// TextToLeaderboardSelection casts a position to this type, so the order matters and None must
// come right after the real tabs.
enum class LeaderboardSelection { Players, Clans, Contest, Conquest, ClanTournament, None };

// These are compared exactly, including case. The clan texts say "alliance" where the code says
// clan.
struct LeaderboardSelectionStrings {
    static constexpr char PLAYERS[] = "players";
    static constexpr char CLANS[] = "alliances";
    static constexpr char CONTEST[] = "contest";
    static constexpr char CONQUEST[] = "conquest";
    static constexpr char CLANTOURNAMENT[] = "alliancetournament";
};

/// The rankings. One button serves the contest and the clan tournament: whichever ends later.
class LeaderboardPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<LeaderboardPanel>& type);
    /// A tab that has nothing to show gives way to the players.
    static LeaderboardPanel* Show(std::function<void()> onClosed, LeaderboardSelection startTab);
    static LeaderboardSelection TextToLeaderboardSelection(std::string_view text);
    static LeaderboardSelection GetLastContestTabType();
    static bool ValidPanel(LeaderboardSelection tab);

    // A tab that ValidPanel refuses is ignored, even with force.
    void GoToTab(LeaderboardSelection tab, bool force = false);
    void Close() override;

    // None is never a valid tab, so the first GoToTab to a real tab is not taken for a repeat.
    LeaderboardSelection selectedTab = LeaderboardSelection::None;

protected:
    void WhenCreated() override;
    // Only sets a flag. FrameStep then applies the selected tab again, so a panel that is enabled
    // once more refreshes its tables.
    void WhenEnabled() override { selectTabNextFrame = true; }
    void Start() override;
    void FrameStep() override;

private:
    void PlayersClicked();
    void ClansClicked();
    // Asks again on each click, because the answer may have changed since the panel opened. If it
    // is None, GoToTab ignores it.
    void ContestClicked() { GoToTab(GetLastContestTabType()); }
    void ConquestClicked() { GoToTab(LeaderboardSelection::Conquest); }
    void BottomButtonClicked();
    void SetContestButtonStatus();
    void UpdateTabButtons();
    void SetCorrectTableActive();
    void PopulatePlayers(int count, int startIndex, PopulatedMoreCallback callback, std::function<void()> done);
    void PopulateClans(int count, int startIndex, PopulatedMoreCallback callback, std::function<void()> done);
    void PopulateConquestClans(int count, int startIndex, PopulatedMoreCallback callback, std::function<void()> done);
    std::function<void()> Closer();

    Ref<SimpleButtonSymbol> playersButton, clansButton, contestButton, conquestButton;
    Ref<Node> playersTable, clanTable, conquestTable, ClanTournamentPanel;
    Ref<Node> playerLoader, clanLoader, conquestLoader;
    Ref<DragPanelPaginator> leaderboardPaginator, clanPaginator, conquestPaginator;
    Ref<ContestLeaderboard> contestTable;
    std::function<void()> onClosed;
    // Holds the latest player page request, which Close cancels.
    std::shared_ptr<RpcCommand> rpcCommand;
    bool selectTabNextFrame = false;
    bool hasInitedClans = false;
    bool hasInitedConquest = false;
};

}  // namespace bramble
