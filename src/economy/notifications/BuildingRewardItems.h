#pragma once

#include <memory>

#include "economy/notifications/BaseRewardNotificationItem.h"

// The rewards that put a building into the village, or raise one by a level.

namespace bramble {

class GameConfig;

/// A building that stays for some days. It waits on the rewards tab, where collecting it finds it a place.
class TimedBuildingRewardItem : public BaseRewardNotificationItem {
public:
    bool Process(bool isHistoric) override;
    bool GenerateBuildingReward() override { return PlaceBuilding(templateId, timeDays); }
    void processLocally(ProcessQueuedNotificationAuditChange& record) override { RecordPlacedBuilding(record); }
    bool RewardNeedsToCloseTab() const override { return GetBuildingTemplate() != nullptr; }
    TimeSpan GetRewardTimespan() const override;

    std::string templateId;
    int timeDays = 0;

protected:
    /// Looked up afresh on each call.
    virtual const BuildingTemplate* GetBuildingTemplate() const;
};

class BuildingRewardNotification : public TimedBuildingRewardItem {
public:
    explicit BuildingRewardNotification(const NotificationTO& notification);

    bool ShouldQueueForCanvasDialog(bool isHistoric) const override { return IsNewsToPlayer(isHistoric); }
    void ShowCanvasDialog() override;
    std::string GetRewardName() const override;
    RewardImage GetImage() const override { return {.building = TemplateOrComplain()}; }
    bool IsNotBroken() const override;

private:
    const BuildingTemplate* TemplateOrComplain() const;
};

/// A building that came with a bundle.
class BonusBundleRewardItem : public TimedBuildingRewardItem {
public:
    explicit BonusBundleRewardItem(const NotificationTO& notification);

    bool ShouldQueueForCanvasDialog(bool isHistoric) const override { return !isHistoric; }
    void ShowCanvasDialog() override;
    void processLocally(ProcessQueuedNotificationAuditChange& record) override;
    std::string GetRewardName() const override;
    std::string GetRewardDesc() const override;
    std::string GetRewardSubHeading() const override;
    RewardImage GetImage() const override { return {.building = buildingTemplate}; }

    /// Looked up once, when the item is made; none when the content lacks it.
    const BuildingTemplate* buildingTemplate = nullptr;

protected:
    const BuildingTemplate* GetBuildingTemplate() const override { return buildingTemplate; }

private:
    /// The content that the template belongs to, kept so that new content cannot leave the template dangling.
    std::shared_ptr<const GameConfig> content;
};

/// A free level for the player's building of one type, granted on arrival.
class BuildingUpgradeRewardNotification : public BaseRewardNotificationItem {
public:
    explicit BuildingUpgradeRewardNotification(const NotificationTO& notification)
        : buildingRefId(notification.buildingUpgradeRewardTO->buildingType) {}

    bool Process(bool isHistoric) override;
    void processLocally(ProcessQueuedNotificationAuditChange& record) override;
    bool RewardNeedsToCloseTab() const override { return true; }
    TimeSpan GetRewardTimespan() const override { return TimeSpan::Zero(); }

    /// A type, not a template.
    std::string buildingRefId;

private:
    TileEntity* FindUpgradableBuilding() const;

    Ref<TileEntity> upgradedBuilding;
};

}  // namespace bramble
