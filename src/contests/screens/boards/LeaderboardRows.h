#pragma once

#include "clans/screens/details/ClanContextMenu.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "contests/ContestHelper.h"
#include "platform/scene/ComponentType.h"
#include "proto/state/Clans.pb.h"
#include "proto/state/Contests.pb.h"
#include "ui/root/GameUiPanel.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

using LeaderboardPlayerContextClosed = std::function<void(bool shouldClose)>;

/// Visiting or reporting a player. Opening one closes the last.
class LeaderboardPlayerContextMenu : public GameUiPanel {
public:
    static void Describe(ComponentType<LeaderboardPlayerContextMenu>& type);
    /// At a point of the UI's world. Without a clide it only closes the last.
    static LeaderboardPlayerContextMenu* AddToRootUI(Vector3 position, const std::string& clide,
                                                     const std::string& username,
                                                     LeaderboardPlayerContextClosed onClosed, bool includeReport,
                                                     bool rightAlign);
    static void RemoveInstance();
    void close() { closeAndCallback(false); }

private:
    void closeAndCallback(bool shouldClose);
    void VisitClicked();
    void ReportClicked();

    LeaderboardPlayerContextClosed OnClosed;
    std::string clide, username;
};

/// Opens the player menu. It hides on the player's own row.
class LeaderboardMoreInfoButtonSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<LeaderboardMoreInfoButtonSymbol>& type);
    void SetUser(const std::string& clide, const std::string& name);

    std::function<void()> closeCallback;
    bool includeReport = false;

private:
    void OnButtonClicked();
    void OnContextMenuClosed(bool shouldClose);

    std::string playerClide, playerName;
};

class LeaderboardSubItem : public Component {
public:
    static void Describe(ComponentType<LeaderboardSubItem>& type);
    static constexpr int kUnranked = std::numeric_limits<int>::max();

    void SetProfile(const UserProfile& player, int rank, const std::string& clanName);
    /// A row of a league room.
    void SetProfile(const PlayerTournamentTO& player, int rank);

private:
    void SetPlayer(const std::string& clide, const std::string& name, const std::string& clanName, int level);

    Ref<LabelWidget> nameLabel, trophiesLabel, tournamentScoreLabel, rankLabel, clanNameLabel;
    Ref<PlayerLevelSymbol> levelLabel;
    Ref<LeaderboardMoreInfoButtonSymbol> contextButton;
};

/// A player's row on any board.
class LeaderboardItem : public Component {
public:
    static void Describe(ComponentType<LeaderboardItem>& type);
    void SetProfile(const UserProfile& player, int rank, const std::string& clanName, bool own);
    void SetProfile(const PlayerTournamentTO& player, int rank, bool own);

private:
    Ref<LeaderboardSubItem> highlightItem, regularItem;
};

class LeaderboardClanItem : public Component {
public:
    static void Describe(ComponentType<LeaderboardClanItem>& type);
    void SetClan(const ClanLeaderboardTO& row, int rank, const ContestHelper* contest);
    /// A row of a clan tournament, where every rank has its flag.
    void SetTournamentClan(const ClanLeaderboardTO& row, int rank);
    void HideCountDownLabel();

    std::function<void()> onClose;

protected:
    void FrameStep() override { UpdateCountdown(); }

private:
    void Fill(const ClanLeaderboardTO& row, const std::string& rank, bool withFlag);
    void UpdateCountdown();
    void OnContextButtonClose();

    Ref<LabelWidget> nameLabel, trophiesLabel, rankLabel, clanStatusLabel, numMembersLabel;
    Ref<LabelWidget> countdownLabel, WarsWonLabel, WarStreakLabel;
    Ref<SimpleLabelSymbol> levelLabel;
    Ref<ClanFlagSymbol> flag;
    Ref<MoreClanInfoButtonSymbol> button;
    Ref<ScaleToFitUISprite> scoreSprite;
    /// When the clan's run in the contest ends, in Unix milliseconds.
    std::int64_t finishAt = -1;
};

/// A clan's row on any board.
class LeaderboardClanItemContainer : public Component {
public:
    static void Describe(ComponentType<LeaderboardClanItemContainer>& type);
    void SetClan(const ClanLeaderboardTO& row, int rank, bool own, std::function<void()> onClose,
                 const ContestHelper* contest);
    void SetTournamentClan(const ClanLeaderboardTO& row, int rank, bool own);

private:
    Ref<LeaderboardClanItem> highlight, regular;
};

}  // namespace bramble
