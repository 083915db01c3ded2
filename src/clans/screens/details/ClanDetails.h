/*
 * Declares the panel for one clan and the component for one row of its member list. The panel
 * keeps the clan, the join type and whether the player belongs to it, next to references to the
 * widgets that show them. A row is filled through Populate, whose callback has the same type as
 * the one a member's context menu runs when it closes.
 */
#pragma once

#include "clans/ClanJoinType.h"
#include "clans/screens/details/ClanMemberContextMenu.h"

namespace bramble {

// Held here only through Ref, so a forward declaration is enough; code that calls into these
// symbols must include their headers.
class ClanFlagSymbol;
class MoreInfoButtonSymbol;
class PlayerLevelSymbol;

/// One clan: its figures, its members by honour, and the way in or out.
class ClanDetails : public ClosablePanel {
public:
    static void Describe(ComponentType<ClanDetails>& type);
    static ClanDetails* AddToRootUIWithClan(ClanPtr clan, ClanJoinType joinType);

    void SetClanDetal(ClanPtr shown);
    void Refresh();
    bool IsViewingMyClan() const;
    void Close() override;

    std::function<void()> onClosed;
    /// The player has asked to join.
    std::function<void()> OnJoined;

protected:
    void WhenEnabled() override;
    void Start() override;
    void FrameStep() override;
    void WhenDestroyed() override;

private:
    void OnFetchClanSuccess(ClanPtr loaded);
    void ListMembers();
    void UpdateButtons();
    // Takes the action alone, while ClanMemberContextClosed also passes the member, so it has to
    // be wrapped before a row or menu can call it.
    void memberDetailActionCallback(ClanMemberContextAction action);
    void joinClicked();
    void OnJoinConfirm();
    void OnReportClicked();
    void OnFlagPressed();
    void OnFlagReleased();

    ClanPtr clan;
    ClanJoinType joinType = ClanJoinType::Unknown;
    bool playerIsMember = false;
    DateTime flagPressTime;

    Ref<GridLayout> clanTable;
    Ref<LabelWidget> heading, clanLevel, clanDescription, numMembers, clanHonor, openCloseLabel, WarWinsLabel,
        WarStreaksLabel;
    Ref<SimpleButtonSymbol> joinLeaveButton, settingsOrReportButton;
    Ref<ClanFlagSymbol> ClanFlag;
    Ref<Node> loadingSpinner;
};

class ClanDetailsMemberItem : public Component {
public:
    static void Describe(ComponentType<ClanDetailsMemberItem>& type);

    // If `callback` is handed to the context menu, it must also accept the action None, which is
    // what closing without a choice reports.
    void Populate(int position, const ClanMember& member, ClanPtr clan, ClanMemberContextClosed callback);
    void SetListIndex(int index);

private:
    void SkillPoints(const ClanMember& member);

    Ref<LabelWidget> lblName, honour, clanTitle, dontedTroops, rank, skillPoints;
    Ref<PlayerLevelSymbol> level;
    Ref<Node> skillPointsSprite, skillPointsGreySprite, ownRowMark;
    Ref<MoreInfoButtonSymbol> button;
};

}  // namespace bramble
