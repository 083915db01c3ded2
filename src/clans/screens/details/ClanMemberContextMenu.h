#pragma once

#include "clans/Clan.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

enum class ClanMemberContextAction { None, Kick, Promote, Demote, Visit };

using ClanMemberContextClosed = std::function<void(ClanMemberContextAction, const ClanMemberPtr&)>;

/// What the player can do to a member of their own clan. Opening one closes the last.
class ClanMemberContextMenu : public GameUiPanel {
public:
    static void Describe(ComponentType<ClanMemberContextMenu>& type);
    /// At a point of the UI's world. `chatTimestamp` is that of the line of chat that was tapped, or -1.
    static ClanMemberContextMenu* AddToRootUI(Vector3 position, ClanMemberPtr member, ClanPtr clan,
                                              ClanMemberContextClosed onClosed, std::int64_t chatTimestamp,
                                              bool leftAligned);
    static void RemoveInstance();

    void close() { closeWithActionResult(ClanMemberContextAction::None); }

protected:
    void Start() override;

private:
    void closeWithActionResult(ClanMemberContextAction action);
    void AutoAdjustPosition();
    void VisitClicked();
    void ReportClicked();
    void KickClicked();
    void PromoteClicked();
    void DemoteClicked();
    void Promote();

    ClanMemberContextClosed OnClosed;
    ClanPtr clan;
    ClanMemberPtr member;
    std::int64_t chatTimestamp = -1;

    Ref<LabelWidget> nameLabel;
    Ref<SimpleButtonSymbol> kickButton, promoteButton, demoteButton;
    /// Its origin is the top of the menu.
    Ref<Node> bgSprite;
    Ref<Node> buttonPanel;
};

}  // namespace bramble
