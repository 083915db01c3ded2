/*
 * Fills the lines for clan chat, global chat and shared replays. Each Fill casts the base's item
 * to its own kind, leaves early if it is another, writes the texts and points the context menus at
 * the sender. Clan chat also follows the sender's role while the line is shown, and global chat
 * leaves out level, flag and clan name on slow devices. A shared replay is started by its id when
 * the player taps to view it.
 */
#include "social/screens/feed/ChatViews.h"

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "foundation/CharUtil.h"
#include "services/device/BrambleDevice.h"
#include "social/chat/ChatItems.h"
#include "social/screens/UserContextPopupHandle.h"
#include "ui/Ui.h"
#include "ui/symbols/MoreInfoButtonSymbol.h"

namespace bramble {
namespace {

constexpr float kMarginUnderWrappedText = 8;

}  // namespace

BRAMBLE_COMPONENT(ChatMessageFeedItemView);

void ChatMessageFeedItemView::Describe(ComponentType<ChatMessageFeedItemView>& type) {
    type.Field("Sender", &ChatMessageFeedItemView::Sender);
    type.Field("SenderClanStatus", &ChatMessageFeedItemView::SenderClanStatus);
    type.Field("ContextMenu", &ChatMessageFeedItemView::ContextMenu);
}

void ChatMessageFeedItemView::Fill() {
    const auto* line = ItemAs<FeedChatMessageItem>();
    // Comes before the null check, so that an item of another kind empties the menu's clide.
    if (ContextMenu) ContextMenu->SetClide(line ? line->SenderClide : "");
    if (!line) return;

    // A layout may lack either handle. PointAt ignores a null one, so only the line after it needs
    // its own check.
    for (UserContextPopupHandle* handle : {popupHandle.Get(), ContextMenu ? &ContextMenu->popupHandle() : nullptr}) {
        PointAt(handle, line->SenderClide, line->SenderName);
        if (handle) handle->chatTime = line->TimestampMs;
    }
    UIUtils::SetText(Label, CharUtil::RemoveUtf16(line->Message));
    UIUtils::SetText(Sender, CharUtil::RemoveUtf16(line->SenderName));

    const ClanPtr clan = PlayersClan();
    // Null when the player has no clan or the sender is not in it, and ShowRole then leaves the
    // status empty.
    member = clan ? clan->FindMember(line->SenderClide) : nullptr;
    if (member) member->OnRoleChanged.Add(this, [this] { ShowRole(); });
    ShowRole();
}

void ChatMessageFeedItemView::ShowRole() {
    UIUtils::SetText(SenderClanStatus, member ? member->GetClanRoleName() : "");
}

void ChatMessageFeedItemView::UpdateSize() {
    // Only a message that wraps onto a second line is measured by its label. One that fits a
    // single line, or a layout without Background, uses the base's measuring.
    if (!Background || Label->WrappedText().find('\n') == std::string::npos) return BaseFeedItemView::UpdateSize();
    // The label's lower edge is taken in this view's space, where down is negative: an edge at -52
    // needs 8 + 52 = 60. A background of 48 grows to 60, and one of 70 keeps its height.
    const float needed = kMarginUnderWrappedText - Widget::BoundsOf(Label->node(), node()).min.y;
    SetBackgroundHeight(std::max(needed, Background->Size().y));
}

BRAMBLE_COMPONENT(GlobalChatMessageFeedItemView);

void GlobalChatMessageFeedItemView::Describe(ComponentType<GlobalChatMessageFeedItemView>& type) {
    type.Field("Sender", &GlobalChatMessageFeedItemView::Sender);
    type.Field("AllianceLabel", &GlobalChatMessageFeedItemView::AllianceLabel);
    type.Field("PlayerLevel", &GlobalChatMessageFeedItemView::PlayerLevel);
    type.Field("InfoButton", &GlobalChatMessageFeedItemView::InfoButton);
    type.Field("Flag", &GlobalChatMessageFeedItemView::Flag);
    type.Field("LabelBuffer", &GlobalChatMessageFeedItemView::LabelBuffer);
}

void GlobalChatMessageFeedItemView::Fill() {
    const auto* line = ItemAs<FeedGlobalChatMessageItem>();
    if (!line) return;
    // Ties the line to its item, so that it goes when the item is removed.
    LeaveWithItem();

    for (UserContextPopupHandle* handle : {popupHandle.Get(), InfoButton ? &InfoButton->popupHandle() : nullptr}) {
        if (!handle) continue;
        PointAt(handle, line->SenderClide(), line->SenderName());
        handle->chatTime = line->TimestampMs;
        handle->globalChat = line->Chat();
    }
    UIUtils::SetText(Label, CharUtil::RemoveUtf16(line->Message()));
    UIUtils::SetText(Sender, CharUtil::RemoveUtf16(line->SenderName()));
    ShowLevel(line->PlayerLevel());
    ShowClan(*line);
    // The player's own messages get no info button.
    UIUtils::SetActiveIfExists(InfoButton, line->SenderClide() != GameManager::instance().clide);
}

void GlobalChatMessageFeedItemView::ShowLevel(int level) {
    if (!PlayerLevel) return;
    // A slow device hides the badge instead of filling it, and the sender's name moves over to use
    // the room.
    if (!BrambleDevice::IsLowPerformance()) return PlayerLevel->SetXpLevel(level);

    Node& badge = PlayerLevel->node();
    const float halfWidth = Widget::BoundsOf(badge, *badge.Parent()).Size().x / 2;
    // With the badge at x = 40 and 32 wide, half the width is 16 and the name goes to 40 - 8 = 32.
    if (Sender) Sender->node().SetLocalX(badge.LocalPosition().x - halfWidth / 2);
    badge.SetActive(false);
}

void GlobalChatMessageFeedItemView::ShowClan(const FeedGlobalChatMessageItem& line) {
    const bool shown = !BrambleDevice::IsLowPerformance() && !line.ClanId().empty();
    UIUtils::SetActiveIfExists(Flag, shown);
    UIUtils::SetActiveIfExists(AllianceLabel, shown);
    if (!shown) return;

    if (AllianceLabel) {
        // The text goes in before the size is read, as the drop depends on the name's height.
        AllianceLabel->text = line.ClanName();
        const float drop = AllianceLabel->Size().y + static_cast<float>(LabelBuffer);
        // Makes room for the clan's name above the message. A name 20 high with a buffer of 4
        // moves a message from -10 to -34. The move starts from the current position, so a second
        // call would lower the message again. SetFeedItem measures the backgrounds after Fill, and
        // so after this move.
        Label->node().SetLocalY(Label->node().LocalPosition().y - drop);
    }
    if (Flag && line.FlagSetting()) Flag->DrawUsingSettings(*line.FlagSetting());
}

BRAMBLE_COMPONENT(ShareReplayFeedItemView);

void ShareReplayFeedItemView::Describe(ComponentType<ShareReplayFeedItemView>& type) {
    type.Field("headerLabel", &ShareReplayFeedItemView::headerLabel);
    type.Field("messageLabel", &ShareReplayFeedItemView::messageLabel);
    type.Handler("OnViewClick", &ShareReplayFeedItemView::OnViewClick);
}

void ShareReplayFeedItemView::Fill() {
    const auto* shared = ItemAs<FeedShareReplayItem>();
    if (!shared) return;
    UIUtils::SetText(headerLabel, shared->SenderName);
    UIUtils::SetText(messageLabel, shared->Message);
    PointAt(popupHandle.Get(), shared->SenderClide, shared->SenderName);
}

void ShareReplayFeedItemView::OnViewClick() {
    if (const auto* shared = ItemAs<FeedShareReplayItem>())
        GameManager::instance().StartRepayFromId(shared->replayId, shared->ContentTime);
}

}  // namespace bramble
