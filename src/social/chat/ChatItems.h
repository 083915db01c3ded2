#pragma once

#include "social/feed/BaseFeedItem.h"

// What players say. The player's own line is added to the feed as it is sent, so the server's live echo is dropped.
namespace bramble {

/// A line of a clan mate, already decoded.
class ClanMemberLineItem : public BaseFeedItem {
public:
    bool CountsTowardsRooster() const override { return !IsPlayer(SenderClide) && !muted; }

    std::string SenderName;
    std::string SenderClide;
    std::string Message;
    /// The server has silenced the sender, who alone still sees the line.
    bool muted = false;

protected:
    bool IsOwn() const;
};

class FeedChatMessageItem : public ClanMemberLineItem {
public:
    FeedChatMessageItem() { notificationType = NotificationType::ClanChat; }
    explicit FeedChatMessageItem(const NotificationTO& notification);
    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override { return EntryIn("ChatMessageFeedItemView"); }
    std::string ToString() const { return "Chat from " + SenderName + ": " + Message; }
};

class FeedShareReplayItem : public ClanMemberLineItem {
public:
    explicit FeedShareReplayItem(const NotificationTO& notification);
    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override { return EntryIn("ShareReplayFeedItemView"); }

    std::string replayId;
    std::string battleContentVersion;
    /// The replay runs with the content as it was at this time, in Unix milliseconds.
    std::int64_t ContentTime = 0;
};

class FeedGlobalChatMessageItem : public BaseFeedItem {
public:
    explicit FeedGlobalChatMessageItem(GlobalChatTO chat);
    explicit FeedGlobalChatMessageItem(const NotificationTO& notification)
        : FeedGlobalChatMessageItem(*notification.globalChat) {}
    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override { return EntryIn("ChatMessageFeedItemViewGlobalAlliance"); }
    bool CountsTowardsRooster() const override { return !IsPlayer(SenderClide()) && !IsSenderMuted(); }
    std::string ToString() const { return "Global Chat from " + SenderName() + ": " + Message(); }

    const GlobalChatTO& Chat() const { return globalChatTO; }
    const std::string& SenderName() const { return globalChatTO.senderName; }
    const std::string& SenderClide() const { return globalChatTO.senderClide; }
    const std::string& ClanId() const { return globalChatTO.clanId; }
    const std::string& ClanName() const { return globalChatTO.clanName; }
    const std::string& SenderAllianceId() const { return ClanId(); }
    const std::string& SenderAllianceName() const { return ClanName(); }
    int PlayerLevel() const { return globalChatTO.senderLevel; }
    const ClanFlagSettingTO* FlagSetting() const { return globalChatTO.flagSetting.Get(); }
    /// Decoded on first use: most lines are never shown.
    const std::string& Message() const;

private:
    bool IsSenderMuted() const;

    GlobalChatTO globalChatTO;
    mutable std::optional<std::string> _message;
};

}  // namespace bramble
