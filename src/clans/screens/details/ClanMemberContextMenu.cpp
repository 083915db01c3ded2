/*
 * Runs the menu of actions on one clan member. AddToRootUI opens it and hands over the member,
 * clan and callback; Start then fills in the name and enables the buttons the player's role
 * allows. The click handlers finish through closeWithActionResult, which takes the menu down and
 * reports what was done to the opener. Kicking, and promotion in some cases, first hides the menu
 * behind a dialog, and the handler's work goes on in the dialog's callback.
 */
#include "clans/screens/details/ClanMemberContextMenu.h"

#include "app/GameManager.h"
#include "clans/ClanHandler.h"
#include "clans/screens/details/ContextMenus.h"
#include "config/GameConfig.h"
#include "platform/widgets/UISpace.h"
#include "profile/UserProfile.h"
#include "social/screens/reports/ReportScreen.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(ClanMemberContextMenu);

void ClanMemberContextMenu::Describe(ComponentType<ClanMemberContextMenu>& type) {
    type.Field("nameLabel", &ClanMemberContextMenu::nameLabel);
    type.Field("kickButton", &ClanMemberContextMenu::kickButton);
    type.Field("promoteButton", &ClanMemberContextMenu::promoteButton);
    type.Field("demoteButton", &ClanMemberContextMenu::demoteButton);
    type.Field("bgSprite", &ClanMemberContextMenu::bgSprite);
    type.Field("buttonPanel", &ClanMemberContextMenu::buttonPanel);
    type.Handler("close", &ClanMemberContextMenu::close);
    type.Handler("VisitClicked", &ClanMemberContextMenu::VisitClicked);
    type.Handler("ReportClicked", &ClanMemberContextMenu::ReportClicked);
    type.Handler("KickClicked", &ClanMemberContextMenu::KickClicked);
    type.Handler("PromoteClicked", &ClanMemberContextMenu::PromoteClicked);
    type.Handler("DemoteClicked", &ClanMemberContextMenu::DemoteClicked);
}

ClanMemberContextMenu* ClanMemberContextMenu::AddToRootUI(Vector3 position, ClanMemberPtr member, ClanPtr clan,
                                                          ClanMemberContextClosed onClosed, std::int64_t chatTimestamp,
                                                          bool leftAligned) {
    // OpenMenu first closes a menu of this class that is still open, so the earlier opener's
    // callback gets None before the new menu exists.
    auto* menu = OpenMenu<ClanMemberContextMenu>(
        leftAligned ? "UI/ClanMemberContextMenuLeft" : "UI/ClanMemberContextMenu", position);
    if (!menu) return nullptr;
    menu->member = std::move(member);
    menu->clan = std::move(clan);
    menu->OnClosed = std::move(onClosed);
    menu->chatTimestamp = chatTimestamp;
    // Comes after OpenMenu has placed the node, because the correction is measured from where the
    // menu ended up.
    menu->AutoAdjustPosition();
    return menu;
}

void ClanMemberContextMenu::RemoveInstance() { CloseOpenMenu<ClanMemberContextMenu>(); }

void ClanMemberContextMenu::Start() {
    BringMenuForward(node());
    // The member is assigned only after OpenMenu returns. Without one, the label and buttons stay
    // as the view asset has them.
    if (!member) return;
    UIUtils::SetText(nameLabel, member->username);
    const UserProfile& player = *GameManager::profile();
    // A member who was already kicked gets none of the three actions. Demotion needs the same
    // permission as kicking and also a role to lose, so a member with role None can be kicked but
    // not demoted.
    const bool canKick = !member->WasKicked && player.CanDemoteOrKick(member->ClanRole());
    promoteButton->SetEnabled(!member->WasKicked && player.CanPromote(member->ClanRole()));
    kickButton->SetEnabled(canKick);
    demoteButton->SetEnabled(canKick && member->ClanRole() != ClanRoleTO::None);
}

// The menu grows upwards from the tap, so only its top can leave the screen.
void ClanMemberContextMenu::AutoAdjustPosition() {
    // Half the screen height is the upper edge in the parent's space. With a height of 1200 the
    // edge is 600: a top at 650 gives an excess of 50 and the panel moves down by 50, while a top
    // at 580 gives -20 and nothing moves.
    const float top = node().Parent()->WorldToLocal(bgSprite->Position()).y;
    const float excess = top - UISpace::ScreenSize().y / 2;
    if (excess > 0) buttonPanel->SetLocalY(buttonPanel->LocalPosition().y - excess);
}

void ClanMemberContextMenu::closeWithActionResult(ClanMemberContextAction action) {
    DismissMenu(*this);
    // The callback is taken out before it runs, so closing again cannot report twice. DismissMenu
    // has already cleared the open instance, so the callback may open another menu of this class
    // without closing this one a second time.
    if (const auto onClosed = std::exchange(OnClosed, nullptr)) onClosed(action, member);
}

void ClanMemberContextMenu::VisitClicked() {
    closeWithActionResult(ClanMemberContextAction::Visit);
    GameManager::instance().startVisit(member->clide);
}

void ClanMemberContextMenu::ReportClicked() {
    // The report screen is opened before the menu closes, and the opener is told None, just as
    // when the menu is dismissed.
    ReportScreen::Show(member->clide, member->username, false, chatTimestamp);
    close();
}

void ClanMemberContextMenu::KickClicked() {
    node().SetActive(false);
    BasicDialog::ShowRedContinue(Lang::GetString("KickAllianceMember", {{"username", member->username}}),
                                 Lang::GetString("KickAllianceMemberYes"), Lang::GetString("KickAllianceMemberNo"),
                                 Guarded(this, [this](bool confirmed) {
                                     if (!confirmed) return;
                                     // The kick goes to ClanHandler before the menu closes, so the
                                     // opener hears Kick only after that call.
                                     ClanHandler::GetInstance().KickMember(*clan, member);
                                     closeWithActionResult(ClanMemberContextAction::Kick);
                                 }));
}

void ClanMemberContextMenu::PromoteClicked() {
    // Promoting an Elder gives the leadership away, so it asks for confirmation and skips the
    // limit on elders. Anyone else is promoted at once while there is room: with a maximum of 5, a
    // count of 4 goes straight to Promote and a count of 5 only shows the notice.
    const bool handsOver = member->ClanRole() == ClanRoleTO::Elder;
    const int maxElders = GameManager::gameConfig()->globalSettings().maxEldersPerClan;
    if (!handsOver && clan->GetCountOfEldersOfLeaders() < maxElders) return Promote();

    // The menu floats in front of dialogs, so it steps aside until this one has been answered.
    node().SetActive(false);
    // Serves both dialogs. Only a confirmed handover promotes; a refused one, or any answer to the
    // notice about the limit, brings the menu back.
    const auto onAnswered = Guarded(this, [this, handsOver](bool confirmed) {
        if (handsOver && confirmed) return Promote();
        node().SetActive(true);
    });
    if (handsOver) {
        BasicDialog::Show(Lang::GetString("PromoteLeaderWarning"), Lang::GetString("PromoteLeaderYes"),
                          Lang::GetString("PromoteLeaderNo"), onAnswered);
    } else {
        BasicDialog::ShowOnTop(Lang::GetString("MaxEldersFull", "Max elders reached."), "", onAnswered);
    }
}

void ClanMemberContextMenu::Promote() {
    ClanHandler::GetInstance().PromoteMember(*clan, *member);
    closeWithActionResult(ClanMemberContextAction::Promote);
}

void ClanMemberContextMenu::DemoteClicked() {
    ClanHandler::GetInstance().DemoteMember(*clan, *member);
    closeWithActionResult(ClanMemberContextAction::Demote);
}

}  // namespace bramble
