#pragma once

#include "clans/AllianceSettings.h"
#include "social/feed/FeedMessageItem.h"

// The feed items that keep the clan's settings and figures up to date.
namespace bramble {

/// New settings. It stays in the feed only as the one line that shows the message of the day.
class FeedClanSettingsUpdated : public FeedMessageItem {
public:
    FeedClanSettingsUpdated();
    explicit FeedClanSettingsUpdated(const NotificationTO& notification);
    /// Shows the message that the player has just saved, ahead of the server. It shares the clan's own settings.
    static std::shared_ptr<FeedClanSettingsUpdated> CreateLocalFake();

    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override { return EntryIn("ClanSettingFeedItemView"); }
    bool CountsTowardsRooster() const override { return !isMotdBump; }

    /// Also stamps the item with the present time.
    void SetClanMessage(const std::string& text);
    void SetClanSetting(std::shared_ptr<AllianceSettings> settings) { ClanSettings = std::move(settings); }

    std::shared_ptr<AllianceSettings> ClanSettings;
    Event<> OnMoDChanged;
    Event<> OnMoDCleared;
    /// Made by the chat tab, to keep the present message in sight.
    bool isMotdBump = false;
    bool isFakeMotdBump = false;
};

class FeedClanLevelUpItem : public BaseFeedItem {
public:
    explicit FeedClanLevelUpItem(const NotificationTO& notification);
    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override { return EntryIn("ClanLevelUpFeedItemView"); }
    bool ShouldQueueForCanvasDialog(bool isHistoric) const override { return !isHistoric; }
    void ShowCanvasDialog() override;

    /// Only picks the profile's reward out, for the dialog; the server grants it.
    void RewardProfile(const UserProfile& profile);

    int Level = 0;
    int XP = 0;
    std::vector<ClanLevelUpRewardTO> Rewards;
    Box<ResourceTO> resourceReward;
};

/// A change that matters only while it is live, because the clan's record already has the older ones.
class LiveClanChangeItem : public BaseFeedItem {
public:
    bool Process(bool isHistoric) override;

private:
    virtual void ApplyTo(Clan& clan) const = 0;
};

class FeedClanXpChange : public LiveClanChangeItem {
public:
    explicit FeedClanXpChange(const NotificationTO& notification) : xpChange(*notification.clanXpChange) {}

private:
    void ApplyTo(Clan& clan) const override;

    ClanXpChangeTO xpChange;
};

class FeedClanTrophyChange : public LiveClanChangeItem {
public:
    explicit FeedClanTrophyChange(const NotificationTO& notification) : trophyChange(*notification.clanTrophyChange) {}

private:
    void ApplyTo(Clan& clan) const override;

    ClanTrophyChangeNotificationTO trophyChange;
};

class FeedClanCastleLevelChange : public LiveClanChangeItem {
public:
    explicit FeedClanCastleLevelChange(const NotificationTO& notification)
        : clChange(*notification.clanTotalCastleLevelChange) {}

private:
    void ApplyTo(Clan& clan) const override;

    ClanTotalCastleLevelChangeTO clChange;
};

class FeedPlayerOnlineStatus : public LiveClanChangeItem {
public:
    explicit FeedPlayerOnlineStatus(const NotificationTO& notification)
        : playerOnlineStatus(*notification.playerOnlineStatus) {}

private:
    void ApplyTo(Clan& clan) const override;

    PlayerOnlineStatusTO playerOnlineStatus;
};

/// Unlike the others it has a line in the feed, and so is kept.
class FeedClanRecruitmentChange : public LiveClanChangeItem {
public:
    explicit FeedClanRecruitmentChange(const NotificationTO& notification)
        : recruitmentChange(*notification.recruitment) {}
    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override { return EntryIn("ClanRecruitStartFeedItemView"); }
    bool CountsTowardsRooster() const override { return true; }

private:
    void ApplyTo(Clan& clan) const override;

    ClanRecruitmenChangeNotificationTO recruitmentChange;
};

}  // namespace bramble
