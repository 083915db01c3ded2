/*
 * These declarations draw a clan tournament's ranking, split into reward bands, together with the
 * prizes of each band. The leaderboard takes a tournament id and fills a paginated list that also
 * holds separators. A separator keeps the template of one band for its prize button, and the prize
 * window turns such a template into lines of prize items. A closable panel holds the same
 * leaderboard for a tournament that is named by id.
 */
#pragma once

#include "economy/Cost.h"
#include "net/RpcCommand.h"
#include "platform/scene/ComponentType.h"
#include "proto/content/Contests.pb.h"
#include "ui/root/GameUiPanel.h"
#include "ui/widgets/DragPanelPaginator.h"

namespace bramble {

class ClanTournamentPrizeItem : public Component {
public:
    static void Describe(ComponentType<ClanTournamentPrizeItem>& type);
    void SetCost(const Cost& cost);
    void SetRewardText(const std::string& key);

private:
    void ShowAsCost(bool isCost);

    Ref<CurrencyLabelSymbol> CostLabel;
    Ref<LabelWidget> RewardText;
    Ref<Node> RewardIcon;
};

/// Everything that a band of a clan tournament wins. Opening one closes the last.
class PrizeInformationWindow : public GameUiPanel {
public:
    static void Describe(ComponentType<PrizeInformationWindow>& type);
    static PrizeInformationWindow* AddToRootUI(Vector3 position, const ClanTournamentRewardTemplate& reward);
    static void RemoveInstance();
    void close();

private:
    void Populate(const ClanTournamentRewardTemplate& reward);
    ClanTournamentPrizeItem* AddLine();
    /// Grows the sheet downwards to the lines, from where its top edge is.
    void FitBackground();

    const ViewAsset* prizeItemViewAsset = nullptr;
    Ref<TableLayout> prizeTable;
    Ref<ClipPanel> prizePanel;
    Ref<Node> background;
    float tableBuffer = 0;
    // Starts at zero for a fresh sheet, as the line count belongs to this one window and not to
    // the class.
    int lines = 0;
};

class ClanTournamentLeaderboardSeparator : public Component {
public:
    static void Describe(ComponentType<ClanTournamentLeaderboardSeparator>& type);
    /// Null for the ranks after the last band.
    void SetReward(const ClanTournamentRewardTemplate* band);

private:
    void ShowPrizes();

    Ref<LabelWidget> NameLabel;
    Ref<Node> PrizeButton;
    // A plain pointer that owns nothing, so the template has to live for as long as the separator
    // may read it. It is null until SetReward is given a band.
    const ClanTournamentRewardTemplate* reward = nullptr;
};

/// The clans of a tournament, in their reward bands.
class ClanTournamentLeaderboard : public Component {
public:
    static void Describe(ComponentType<ClanTournamentLeaderboard>& type);
    /// Without one it shows the last tournament.
    void SetClanTournamentId(std::string id) { clanTournamentId = std::move(id); }

protected:
    void Start() override;
    void WhenDestroyed() override;

private:
    void PopulateDetails(const ClanTournamentTemplate& tournament);
    // The count comes before the start index, as in the page functions of LeaderboardPanel. Both
    // are ints, so swapping them would still compile.
    void PopulatePlayers(int count, int startIndex, PopulatedMoreCallback callback, std::function<void()> done);
    void OnInfoClicked();

    Ref<LabelWidget> TournamentDesc, TimeRemainingLabel, leaderboardMessage;
    Ref<UIImageWithPathSymbol> TournamentImage;
    Ref<CountdownLabel> TimeRemainingCountdown;
    Ref<Node> loadingSpinner, InfoButton;
    Ref<DragPanelPaginatorWithSeperators> paginator;
    const ContestTemplate* aveTemplate = nullptr;
    std::shared_ptr<RpcCommand> rpcCommand;
    std::string clanTournamentId;
};

class ClanTournamentFinishedLeaderboardPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<ClanTournamentFinishedLeaderboardPanel>& type);
    static ClanTournamentFinishedLeaderboardPanel* Show(const std::string& tournamentId);

private:
    Ref<LabelWidget> Title;
    Ref<ClanTournamentLeaderboard> ClanTournamentPanel;
};

}  // namespace bramble
