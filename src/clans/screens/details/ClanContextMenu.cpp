/*
 * Runs the menu for a clan in a list and the button that opens it. The button holds either a clan
 * or a leaderboard row, settles on a clan when clicked, and opens the menu at its own position.
 * The menu hands the chosen action back through OnClosed, and the button passes on only a join to
 * its closeCallback.
 */
#include "clans/screens/details/ClanContextMenu.h"

#include "clans/ClanHandler.h"
#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/details/ClanDetails.h"
#include "clans/screens/details/ContextMenus.h"
#include "social/screens/reports/ReportScreen.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(ClanContextMenu);

void ClanContextMenu::Describe(ComponentType<ClanContextMenu>& type) {
    type.Handler("close", &ClanContextMenu::close);
    type.Handler("ViewClicked", &ClanContextMenu::ViewClicked);
    type.Handler("JoinClicked", &ClanContextMenu::JoinClicked);
    type.Handler("ReportClicked", &ClanContextMenu::ReportClicked);
}

ClanContextMenu* ClanContextMenu::AddToRootUI(Vector3 position, ClanPtr clan, ClanContextClosed onClosed,
                                              bool leftAligned, ClanJoinType joinType) {
    // The last menu goes first, even when there is no clan and nothing new will open.
    RemoveInstance();
    auto* menu =
        clan ? OpenMenu<ClanContextMenu>(leftAligned ? "UI/ClanContextMenuLeft" : "UI/ClanContextMenu", position)
             : nullptr;
    if (!menu) return nullptr;
    menu->clan = std::move(clan);
    menu->OnClosed = std::move(onClosed);
    menu->joinType = joinType;
    return menu;
}

void ClanContextMenu::RemoveInstance() { CloseOpenMenu<ClanContextMenu>(); }

void ClanContextMenu::Start() { BringMenuForward(node()); }

void ClanContextMenu::closeWithActionResult(ClanContextAction action) {
    DismissMenu(*this);
    // OnClosed is emptied before it is called, so a second close, or one made from inside the
    // callback, reports nothing more.
    if (const auto onClosed = std::exchange(OnClosed, nullptr)) onClosed(action, clan->GetId(), clan->GetName());
}

void ClanContextMenu::ViewClicked() {
    closeWithActionResult(ClanContextAction::View);
    ClanDetails::AddToRootUIWithClan(clan, joinType);
}

void ClanContextMenu::JoinClicked() {
    // Hidden rather than dismissed, because the join callback is tied to this menu and still needs
    // its clan and OnClosed when the join goes through.
    node().SetActive(false);
    ClanHandler::GetInstance().RequestJoinClanWithConfirmation(
        clan, Guarded(this, [this] { closeWithActionResult(ClanContextAction::Join); }), joinType);
}

void ClanContextMenu::ReportClicked() {
    ReportScreen::Show(clan->GetId(), clan->GetName(), true, -1);
    // A report counts as no action, so the opener hears None.
    close();
}

BRAMBLE_COMPONENT(MoreClanInfoButtonSymbol);

void MoreClanInfoButtonSymbol::Describe(ComponentType<MoreClanInfoButtonSymbol>& type) {
    type.Field("leftAligned", &MoreClanInfoButtonSymbol::leftAligned);
    type.Handler("OnButtonClicked", &MoreClanInfoButtonSymbol::OnButtonClicked);
}

void MoreClanInfoButtonSymbol::SetClan(ClanPtr shown, ClanJoinType type) {
    clan = std::move(shown);
    joinType = type;
    node().SetActive(clan && !IsPlayersClan(clan->GetId()));
}

void MoreClanInfoButtonSymbol::SetClan(const ClanLeaderboardTO* row, ClanJoinType type) {
    // The row is copied, so the caller's pointer need not outlive this call.
    clanLeaderboardTo = row ? std::optional(*row) : std::nullopt;
    joinType = type;
    node().SetActive(row && !IsPlayersClan(row->id));
}

// A clan that was set directly wins over a leaderboard row. Membership is tested again here, since
// the player may have joined after the button was shown. A row is turned into a clan only now, on
// the click, and its figures are written onto the clan that the handler finds or creates for the
// id.
ClanPtr MoreClanInfoButtonSymbol::ClanForMenu() const {
    if (clan && !IsPlayersClan(clan->GetId())) return clan;
    if (!clanLeaderboardTo || IsPlayersClan(clanLeaderboardTo->id)) return nullptr;
    const ClanPtr listed = ClanHandler::GetInstance().FindOrCreateClan(clanLeaderboardTo->id, clanLeaderboardTo->name);
    listed->InitFromLeaderboardTo(*clanLeaderboardTo);
    return listed;
}

void MoreClanInfoButtonSymbol::OnButtonClicked() {
    // Runs on each click, even one that opens no menu.
    if (callback) callback();
    const ClanPtr chosen = ClanForMenu();
    if (!chosen) return;
    const auto onClosed = [this](ClanContextAction action, const std::string&, const std::string&) {
        OnContextMenuClosed(action);
    };
    ClanContextMenu::AddToRootUI(node().Position(), chosen, Guarded(this, onClosed), leftAligned, joinType);
}

void MoreClanInfoButtonSymbol::OnContextMenuClosed(ClanContextAction action) {
    if (action == ClanContextAction::Join && closeCallback) closeCallback();
}

}  // namespace bramble
