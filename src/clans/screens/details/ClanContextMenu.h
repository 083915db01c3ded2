#pragma once

#include "clans/Clan.h"
#include "clans/ClanJoinType.h"
#include "ui/root/GameUiPanel.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

enum class ClanContextAction { None, View, Join };

using ClanContextClosed =
    std::function<void(ClanContextAction, const std::string& clanId, const std::string& clanName)>;

/// What the player can do with a clan in a list. Opening one closes the last.
class ClanContextMenu : public GameUiPanel {
public:
    static void Describe(ComponentType<ClanContextMenu>& type);
    /// At a point of the UI's world. Without a clan it only closes the last.
    static ClanContextMenu* AddToRootUI(Vector3 position, ClanPtr clan, ClanContextClosed onClosed, bool leftAligned,
                                        ClanJoinType joinType);
    static void RemoveInstance();

    void close() { closeWithActionResult(ClanContextAction::None); }

protected:
    void Start() override;

private:
    void closeWithActionResult(ClanContextAction action);
    void ViewClicked();
    void JoinClicked();
    void ReportClicked();

    ClanContextClosed OnClosed;
    ClanPtr clan;
    ClanJoinType joinType = ClanJoinType::Unknown;
};

/// The button on a leaderboard's row that opens the clan menu; `<MoreClanButton>` in view assets.
/// It hides for the player's own clan.
class MoreClanInfoButtonSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<MoreClanInfoButtonSymbol>& type);

    void SetClan(ClanPtr shown, ClanJoinType type);
    void SetClan(const ClanLeaderboardTO* row, ClanJoinType type);
    void OnButtonClicked();

    /// Before the menu opens.
    std::function<void()> callback;
    /// After the player has asked to join.
    std::function<void()> closeCallback;
    bool leftAligned = true;

private:
    ClanPtr ClanForMenu() const;
    void OnContextMenuClosed(ClanContextAction action);

    ClanPtr clan;
    std::optional<ClanLeaderboardTO> clanLeaderboardTo;
    ClanJoinType joinType = ClanJoinType::Unknown;
};

}  // namespace bramble
