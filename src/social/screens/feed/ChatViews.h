/*
 * Declares the views for clan chat, global chat and shared replays, each of which draws its own
 * kind of item through Fill. Clan chat also replaces the base's measuring, to fit messages that
 * wrap.
 */
#pragma once

#include "clans/ClanMember.h"
#include "social/screens/feed/BaseFeedItemView.h"

namespace bramble {

class ClanFlagSymbol;
class FeedGlobalChatMessageItem;

// The lines that players wrote.

class ChatMessageFeedItemView : public BaseFeedItemView {
public:
    static void Describe(ComponentType<ChatMessageFeedItemView>& type);

private:
    void Fill() override;
    void UpdateSize() override;
    void ShowRole();

    Ref<LabelWidget> Sender, SenderClanStatus;
    Ref<MoreInfoButtonSymbol> ContextMenu;
    // The sender as a member of the player's clan, or null. It is kept so that ShowRole can read
    // the role again when OnRoleChanged fires.
    ClanMemberPtr member;
};

class GlobalChatMessageFeedItemView : public BaseFeedItemView {
public:
    static void Describe(ComponentType<GlobalChatMessageFeedItemView>& type);

private:
    void Fill() override;
    void ShowLevel(int level);
    void ShowClan(const FeedGlobalChatMessageItem& line);

    Ref<LabelWidget> Sender, AllianceLabel;
    Ref<PlayerLevelSymbol> PlayerLevel;
    Ref<MoreInfoButtonSymbol> InfoButton;
    Ref<ClanFlagSymbol> Flag;
    /// Between the clan's name and the message.
    int LabelBuffer = 0;
};

class ShareReplayFeedItemView : public BaseFeedItemView {
public:
    static void Describe(ComponentType<ShareReplayFeedItemView>& type);

private:
    void Fill() override;
    void OnViewClick();

    Ref<LabelWidget> headerLabel, messageLabel;
};

}  // namespace bramble
