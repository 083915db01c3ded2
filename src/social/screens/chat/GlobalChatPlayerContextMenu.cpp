/*
 * Shows the actions for one line of global chat and a panel that confirms a report. Opening the
 * menu removes the previous one, copies the message and then fits the body to the screen. Each
 * action first closes the menu and tells its owner, then acts on the copied message. A report goes
 * on to the confirm panel, which sends it only when the player confirms.
 */
#include "social/screens/chat/GlobalChatPlayerContextMenu.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "clans/screens/ProfilePanel.h"
#include "clans/screens/details/ClanDetails.h"
#include "clans/screens/details/ContextMenus.h"
#include "profile/UserProfile.h"
#include "proto/content/Triggers.pb.h"
#include "social/chat/ChatCommands.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(GlobalChatPlayerContextMenu);

void GlobalChatPlayerContextMenu::Describe(ComponentType<GlobalChatPlayerContextMenu>& type) {
    type.Field("allianceButton", &GlobalChatPlayerContextMenu::allianceButton);
    type.Field("PlayerName", &GlobalChatPlayerContextMenu::PlayerName);
    type.Field("body", &GlobalChatPlayerContextMenu::body);
    type.Handler("close", &GlobalChatPlayerContextMenu::close);
    type.Handler("ViewProfileClicked", &GlobalChatPlayerContextMenu::ViewProfileClicked);
    type.Handler("VisitClicked", &GlobalChatPlayerContextMenu::VisitClicked);
    type.Handler("ViewAllianceClicked", &GlobalChatPlayerContextMenu::ViewAllianceClicked);
    type.Handler("ReportClicked", &GlobalChatPlayerContextMenu::ReportClicked);
    type.Handler("MuteClicked", &GlobalChatPlayerContextMenu::MuteClicked);
}

// The old menu is removed before the message is checked, so a null message still closes it. The
// position is corrected last, when the body already holds this sender's name. If no menu opens,
// onClosed is dropped without being called.
GlobalChatPlayerContextMenu* GlobalChatPlayerContextMenu::AddToRootUI(Vector3 position, const GlobalChatTO* chatMessage,
                                                                      GlobalChatPlayerContextClosed onClosed) {
    RemoveInstance();
    if (!chatMessage) return nullptr;
    auto* menu = OpenMenu<GlobalChatPlayerContextMenu>("UI/GlobalChatContextMenuRight", position);
    if (!menu) return nullptr;
    BringMenuForward(menu->node());
    menu->SetChatMessage(*chatMessage);
    menu->OnClosed = std::move(onClosed);
    menu->KeepOnScreen();
    return menu;
}

void GlobalChatPlayerContextMenu::RemoveInstance() { CloseOpenMenu<GlobalChatPlayerContextMenu>(); }

// Works in the parent's coordinates and takes their origin as the middle of the screen, so the
// edges lie at plus and minus half its size. With an edge at 640, a body from 500 to 700 moves by
// -60, and one from -700 to -500 moves by 60. A body that already fits stays where it is.
void GlobalChatPlayerContextMenu::KeepOnScreen() {
    const Vector2 corner = RootUI::FindOrCreateRootUI().GetRenderPixelSize() / 2;
    const Bounds box = Widget::BoundsOf(*body, *node().Parent());
    const auto pushInside = [](float low, float high, float edge) {
        return std::max(0.f, -edge - low) - std::max(0.f, high - edge);
    };
    body->SetLocalPosition(body->LocalPosition() + Vector3{pushInside(box.min.x, box.max.x, corner.x),
                                                           pushInside(box.min.y, box.max.y, corner.y), 0});
}

void GlobalChatPlayerContextMenu::SetChatMessage(const GlobalChatTO& message) {
    // The copy lets the caller's message go away while the menu is open.
    chatMessage = message;
    UIUtils::SetText(PlayerName, message.senderName);
    if (allianceButton) allianceButton->SetEnabled(!message.clanId.empty());
}

// The callback is taken out before it is called, so it runs at most once even if it leads back
// here. It gets true when an action was chosen and false from close. The click handlers read
// chatMessage after this returns, so the menu object has to outlive its dismissal.
void GlobalChatPlayerContextMenu::closeAndCallback(bool shouldClose) {
    if (const auto onClosed = std::exchange(OnClosed, nullptr)) onClosed(shouldClose);
    DismissMenu(*this);
}

void GlobalChatPlayerContextMenu::ViewProfileClicked() {
    closeAndCallback(true);
    ProfilePanelWithLoad::Show(chatMessage.senderClide);
}

void GlobalChatPlayerContextMenu::VisitClicked() {
    closeAndCallback(true);
    GameManager::instance().startVisit(chatMessage.senderClide.Text());
}

// The clan is built from the id and name in the message alone. The button is disabled when the
// sender has no clan id.
void GlobalChatPlayerContextMenu::ViewAllianceClicked() {
    closeAndCallback(true);
    ClanDetails::AddToRootUIWithClan(std::make_shared<Clan>(chatMessage.clanId, chatMessage.clanName),
                                     ClanJoinType::Profile);
}

void GlobalChatPlayerContextMenu::ReportClicked() {
    closeAndCallback(true);
    GlobalChatReportConfirmPanel::Create(chatMessage);
}

void GlobalChatPlayerContextMenu::MuteClicked() {
    closeAndCallback(true);
    GameManager::profile()->MuteClide(chatMessage.senderClide);
}

BRAMBLE_COMPONENT(GlobalChatReportConfirmPanel);

void GlobalChatReportConfirmPanel::Describe(ComponentType<GlobalChatReportConfirmPanel>& type) {
    type.Handler("OnFullyShown", &GlobalChatReportConfirmPanel::OnFullyShown);
    type.Handler("OnConfirm", &GlobalChatReportConfirmPanel::OnConfirm);
}

// Returns null when the panel cannot be opened. OnConfirmed starts unset, and a caller that wants
// it sets it on the returned panel.
GlobalChatReportConfirmPanel* GlobalChatReportConfirmPanel::Create(GlobalChatTO offensiveMessage) {
    auto* panel = RootUI::Open<GlobalChatReportConfirmPanel>("UI/GlobalChatReportConfirm", PanelOptions(false, false));
    if (panel) panel->offensiveMessage = std::move(offensiveMessage);
    return panel;
}

void GlobalChatReportConfirmPanel::OnFullyShown() {
    GameManager::instance().navigation->SetContext(StateContext::homelandconfirm);
}

// The report is executed before the panel closes, and the callback comes last.
void GlobalChatReportConfirmPanel::OnConfirm() {
    ReportOffensiveGlobalChatCommand(offensiveMessage).execute();
    Close();
    if (OnConfirmed) OnConfirmed();
}

}  // namespace bramble
