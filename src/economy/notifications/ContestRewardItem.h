#pragma once

#include "economy/notifications/BaseRewardNotificationItem.h"

namespace bramble {

/// The prize of a contest: a timed building, an amount of a resource, or a token that unlocks something.
class ContestRewardItem : public BaseRewardNotificationItem {
public:
    /// Null for a reward that the content does not have.
    static FeedItemPtr CreateFromNotification(const NotificationTO& notification);

    ContestRewardItem(const NotificationTO& notification, ContestRewardTemplate reward);

    bool Process(bool isHistoric) override;
    bool ShouldQueueForCanvasDialog(bool isHistoric) const override { return IsNewsToPlayer(isHistoric); }
    void ShowCanvasDialog() override;
    void processLocally(ProcessQueuedNotificationAuditChange& record) override;

    bool GenerateBuildingReward() override;
    bool RewardNeedsToCloseTab() const override;
    TimeSpan GetRewardTimespan() const override;
    std::string GetRewardName() const override;
    std::string GetRewardDesc() const override;
    std::string GetRewardSubHeading() const override;
    RewardImage GetImage() const override { return {.contestReward = &rewardTemplate}; }
    std::optional<ResourceOverflowWarning> GetOverflowWarning() const override;

    const ContestRewardTemplate rewardTemplate;
};

/// Has no dialog: the tournament's result panel announces it.
class PersonalTournamentRewardItem : public ContestRewardItem {
public:
    static FeedItemPtr CreateFromNotification(const NotificationTO& notification);

    using ContestRewardItem::ContestRewardItem;

    bool ShouldQueueForCanvasDialog(bool) const override { return false; }
    void ShowCanvasDialog() override {}
};

}  // namespace bramble
