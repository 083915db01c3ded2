/*
 * Draws clan events as feed lines: messages that may run a macro when tapped, join requests, new
 * levels and a card of the player's clan. Fill draws a line from its item, and where the item can
 * still change it also subscribes, redrawing through ShowMessage or ShowRequest. The buttons of a
 * join request first execute a clan command and then tell the item who decided.
 */
#include "social/screens/feed/ClanEventViews.h"

#include "app/GameManager.h"
#include "clans/ClanCommands.h"
#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/search/ClanInfoItem.h"
#include "foundation/CharUtil.h"
#include "profile/UserProfile.h"
#include "social/feed/ClanStatusItems.h"
#include "social/feed/MembershipItems.h"
#include "social/screens/UserContextPopupHandle.h"
#include "triggers/TriggersManager.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

const char* DecisionKey(MembershipStatus status) {
    if (status == MembershipStatus::Declined) return "ClanJoinRequestRejected";
    // Whatever is neither declined nor approved reads as cancelled, so this is to be asked only
    // about a request that has a result.
    return status == MembershipStatus::Approved ? "ClanJoinRequestApproved" : "ClanJoinRequestCancelled";
}

}  // namespace

BRAMBLE_COMPONENT(ClanMessageFeedItemView);

void ClanMessageFeedItemView::Describe(ComponentType<ClanMessageFeedItemView>& type) {
    type.Field("header", &ClanMessageFeedItemView::header);
    type.Handler("OnMacroClicked", &ClanMessageFeedItemView::OnMacroClicked);
}

void ClanMessageFeedItemView::Fill() {
    const auto* message = ItemAs<FeedMessageItem>();
    if (!message) return;
    ShowMessage();
    const ClanPtr clan = PlayersClan();
    // The menu is pointed only at a sender who is in the player's clan now. For anyone else the
    // handle keeps what it had.
    if (popupHandle && clan && clan->FindMember(message->SenderClide)) popupHandle->memberClide = message->SenderClide;
}

void ClanMessageFeedItemView::ShowMessage() {
    // Has no null check of its own: each Fill that leads here has already tested the item's kind.
    // The settings item must therefore also be a FeedMessageItem.
    const FeedMessageItem& message = *ItemAs<FeedMessageItem>();
    const std::string text = CharUtil::RemoveUtf16(message.Message);
    // A localized message holds a key, into which the parameters are filled. Otherwise the message
    // is the text itself.
    UIUtils::SetText(Label, message.Localize ? Lang::GetString(text, message.MessageParams) : text);
    UIUtils::SetKey(header, message.headerText);
}

void ClanMessageFeedItemView::OnMacroClicked() {
    const auto* message = ItemAs<FeedMessageItem>();
    if (message && !message->Macro.empty()) GameManager::Triggers()->RunMacro(MacroList{message->Macro});
}

BRAMBLE_COMPONENT(ClanSettingUpdatedView);

// Replaces the base's Fill without calling it, so the popup handle is not pointed at a sender
// here.
void ClanSettingUpdatedView::Fill() {
    auto* settings = ItemAs<FeedClanSettingsUpdated>();
    if (!settings) return;
    settings->OnMoDChanged.Add(this, [this] { ShowMessage(); });
    // A cleared message and a removed item both end the line. If both happen, the second call
    // finds the node already marked and does nothing.
    settings->OnMoDCleared.Add(this, [this] { RemoveFromFeed(); });
    LeaveWithItem();
    ShowMessage();
}

BRAMBLE_COMPONENT(ClanJoinRequestFeedItemView);

void ClanJoinRequestFeedItemView::Describe(ComponentType<ClanJoinRequestFeedItemView>& type) {
    type.Field("decided", &ClanJoinRequestFeedItemView::decided);
    type.Field("undecided", &ClanJoinRequestFeedItemView::undecided);
    type.Field("actorLabel", &ClanJoinRequestFeedItemView::actorLabel);
    type.Field("StatusLabel", &ClanJoinRequestFeedItemView::StatusLabel);
    type.Field("Buttons", &ClanJoinRequestFeedItemView::Buttons);
    type.Handler("OnAcceptClicked", &ClanJoinRequestFeedItemView::OnAcceptClicked);
    type.Handler("OnRejectClicked", &ClanJoinRequestFeedItemView::OnRejectClicked);
}

void ClanJoinRequestFeedItemView::Fill() {
    auto* request = ItemAs<FeedClanJoinRequestItem>();
    if (!request) return;
    ShowRequest(*request);
    // A decided request is drawn once, and only an open one waits for its result. The captured
    // pointer stays valid as long as FeedItem holds the item.
    if (!request->ResultExists) request->OnJoinRequestResult.Add(this, [this, request] { ShowRequest(*request); });
}

void ClanJoinRequestFeedItemView::ShowRequest(const FeedClanJoinRequestItem& request) {
    const UserProfile& player = *GameManager::profile();
    // An open request shows the undecided part with no status or actor. A decided one shows the
    // outcome, and who decided if that name is known.
    const bool isOpen = !request.ResultExists;
    UIUtils::SetKey(Label, "ClanJoinRequestMemberRequest", {{"username", request.SenderName}});
    UIUtils::SetActiveIfExists(decided, !isOpen);
    UIUtils::SetActiveIfExists(undecided, isOpen);
    UIUtils::SetText(StatusLabel, isOpen ? "" : Lang::GetString(DecisionKey(request.status)));
    UIUtils::SetText(actorLabel,
                     isOpen || request.actorName.empty()
                         ? ""
                         : Lang::GetString("ClanJoinRequestMemberRequestActor", {{"name", request.actorName}}));
    // Elders and leaders get the buttons, and only while the request is open. Other members see
    // the undecided part without them.
    for (const Ref<Node>& button : Buttons) button->SetActive(isOpen && player.isElderOrLeader());

    PointAt(popupHandle.Get(), request.SenderClide, request.SenderName);
    if (popupHandle) popupHandle->chatTime = request.TimestampMs;
    // Players get no menu on their own request.
    UIUtils::SetActiveIfExists(popupHandle, request.SenderClide != player.clide);
}

void ClanJoinRequestFeedItemView::OnAcceptClicked() {
    // The cast is not checked, because the buttons belong to a line that ShowRequest has drawn
    // from an item of this kind.
    auto& request = *ItemAs<FeedClanJoinRequestItem>();
    ApproveJoinClanCommand(request.SenderClide).execute();
    // The deciding player's clide and name go to the item, separately from the command, which
    // takes only the requester's clide.
    request.Approve(GameManager::profile()->clide, GameManager::profile()->username());
}

void ClanJoinRequestFeedItemView::OnRejectClicked() {
    auto& request = *ItemAs<FeedClanJoinRequestItem>();
    DeclineJoinClanCommand(request.SenderClide).execute();
    request.Reject(GameManager::profile()->clide, GameManager::profile()->username());
}

BRAMBLE_COMPONENT(ClanLevelUpFeedItemView);

void ClanLevelUpFeedItemView::Fill() {
    if (const auto* levelUp = ItemAs<FeedClanLevelUpItem>())
        UIUtils::SetText(Label,
                         Lang::GetString("AllianceLeveledUp", {{"level", std::to_string(levelUp->Level)}}) + "\n");
}

BRAMBLE_COMPONENT(ClanRecruitStartFeedView);

void ClanRecruitStartFeedView::Describe(ComponentType<ClanRecruitStartFeedView>& type) {
    type.Field("ClanInfo", &ClanRecruitStartFeedView::ClanInfo);
}

// Reads nothing from the feed item: the card shows the clan that the player is in when the line is
// filled, and is hidden if there is none.
void ClanRecruitStartFeedView::Fill() {
    if (!ClanInfo) return;
    const ClanPtr clan = PlayersClan();
    ClanInfo->node().SetActive(clan != nullptr);
    if (clan) ClanInfo->SetClan(clan);
}

}  // namespace bramble
