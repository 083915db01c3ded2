#pragma once

#include "platform/scene/ComponentType.h"
#include "proto/content/Contests.pb.h"
#include "proto/messages/BaseResp.pb.h"
#include "proto/state/Contests.pb.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

/// The name of a band of ranks, and the first two currencies that it pays.
class LeagueLeaderboardSeparator : public Component {
public:
    static void Describe(ComponentType<LeagueLeaderboardSeparator>& type);
    void SetReward(const LeagueRewardTemplate* reward);
    void SetNameOverride(const std::string& name);

private:
    Ref<LabelWidget> NameLabel;
    Ref<CurrencyLabelSymbol> Currency1, Currency2;
};

/// The player's league room, drawn once.
class LeagueLeaderboard : public ClosablePanel {
public:
    static void Describe(ComponentType<LeagueLeaderboard>& type);
    /// The server answers with the player's present room, whichever league is named here.
    static LeagueLeaderboard* Show(const LeagueTemplate& league);

protected:
    void Start() override;
    void FrameStep() override;

private:
    void OnRoom(const BaseResp& answer);
    void OnError();
    void PopulateDetails();
    void DrawPlayers();
    void BattleClicked();

    Ref<LabelWidget> LeagueTitle, LeagueDesc, StreakText, BestStreakText;
    Ref<UIImageWithPathSymbol> LeagueImage;
    Ref<CountdownLabel> TimeRemainingCountdown;
    Ref<Node> leaderboardLoadError, loadingSpinner, StreakHolder;
    Ref<GridLayout> leaderboardTable;
    const LeagueTemplate* league = nullptr;
    std::vector<PlayerTournamentTO> players;
    bool drawn = false;
};

}  // namespace bramble
