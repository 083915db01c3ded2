/*
 * Declares two families of grant. Resource top-ups share one base that holds the amount, the type
 * and the claim behaviour, while its subclasses add an analytics name and, for the admin one, a
 * dialog. The honour adjustment and the advert prize derive straight from InGameNotification and
 * carry just the value they need.
 */
#pragma once

#include "economy/notifications/BaseRewardNotificationItem.h"

// The notifications that give resources, honour or the prize of an advert.

namespace bramble {

// Abstract: a subclass has to name its source before it can be created.
class ResourceTopupNotification : public BaseRewardNotificationItem {
public:
    explicit ResourceTopupNotification(const NotificationTO& notification);

    bool Process(bool isHistoric) override;
    void processLocally(ProcessQueuedNotificationAuditChange& record) override;

    bool RewardNeedsToCloseTab() const override { return false; }
    TimeSpan GetRewardTimespan() const override { return TimeSpan::Zero(); }
    std::string GetRewardName() const override;
    RewardImage GetImage() const override { return {.path = RewardImageUtils::ImageForResourceType(type)}; }
    std::optional<ResourceOverflowWarning> GetOverflowWarning() const override { return CheckOverflow(type, amount); }

    int amount = 0;
    ResourceTypes type = ResourceTypes::Solid;
    /// Granted on arrival instead of waiting to be collected.
    bool autoConsume = true;

private:
    // Read by processLocally when it tracks the grant, so it must return a string that stays
    // valid, such as a literal.
    virtual const char* getRewardSourceForAnalytics() const = 0;
};

// The inherited constructor stays public although the using-declaration stands in the private
// part, because an inherited constructor keeps the access it has in the base.
class ResourceRewardNotification : public ResourceTopupNotification {
    using ResourceTopupNotification::ResourceTopupNotification;
    const char* getRewardSourceForAnalytics() const override { return "ResourceReward"; }
};

/// From customer support.
class AdminTopupNotification : public ResourceTopupNotification {
public:
    using ResourceTopupNotification::ResourceTopupNotification;

    bool ShouldQueueForCanvasDialog(bool isHistoric) const override { return IsNewsToPlayer(isHistoric); }
    void ShowCanvasDialog() override;

private:
    const char* getRewardSourceForAnalytics() const override { return "AdminTopup"; }
};

class AdminTrophyAdjustNotification : public InGameNotification {
public:
    explicit AdminTrophyAdjustNotification(const NotificationTO& notification)
        : amount(notification.adminTrophyAdjustNotification->trophies) {}

    AuditChangeType getAuditChangeType() const override;
    void processLocally(ProcessQueuedNotificationAuditChange& record) override;
    // Ignores the historic flag, so an old adjustment is announced too.
    bool ShouldQueueForCanvasDialog(bool) const override { return true; }
    void ShowCanvasDialog() override;

    /// May be negative.
    int amount = 0;
};

/// The prize that the server drew for a watched advert.
class VideoRewardNotification : public InGameNotification {
public:
    explicit VideoRewardNotification(const NotificationTO& notification);

    // Empty because ShowCanvasDialog records the prize.
    void processLocally(ProcessQueuedNotificationAuditChange&) override {}
    // Has to stay true for the dialog to be queued, and with it the recording of the prize.
    bool ShouldQueueForCanvasDialog(bool) const override { return true; }
    void ShowCanvasDialog() override;

    std::string rewardId;
};

}  // namespace bramble
