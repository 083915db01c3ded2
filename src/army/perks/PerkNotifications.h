#pragma once

#include "config/FeatureFlags.h"
#include "social/feed/InGameNotification.h"

namespace bramble {

/// A change of the player's skill points by the server. It takes effect, and is acknowledged, only once the player has
/// read of it; while its feature is off it waits on the server.
class PerkNotification : public InGameNotification {
public:
    bool Process(bool) override { return true; }
    bool ShouldQueueForCanvasDialog(bool) const override { return true; }
    void ShowCanvasDialog() override;

protected:
    explicit PerkNotification(FeatureFlags feature) : feature(feature) {}

private:
    virtual std::string DialogText() const = 0;

    FeatureFlags feature;
};

class AdminRespecNotification : public PerkNotification {
public:
    explicit AdminRespecNotification(const NotificationTO&) : PerkNotification(FeatureFlags::AllowSkillPointResets) {}
    void processLocally(ProcessQueuedNotificationAuditChange& record) override;

private:
    std::string DialogText() const override;
};

class AdminSkillPointNotification : public PerkNotification {
public:
    explicit AdminSkillPointNotification(const NotificationTO& notification);
    void processLocally(ProcessQueuedNotificationAuditChange& record) override;

    int amount = 0;

private:
    std::string DialogText() const override;
};

/// The perks of the content have changed, and the server has already given the points back.
class ForcedRespecDueToPerksVersionMismatchNotification : public PerkNotification {
public:
    explicit ForcedRespecDueToPerksVersionMismatchNotification(const NotificationTO& notification);
    void processLocally(ProcessQueuedNotificationAuditChange&) override {}

private:
    std::string DialogText() const override;
};

}  // namespace bramble
