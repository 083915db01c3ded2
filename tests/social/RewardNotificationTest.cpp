/*
 * Follows reward notifications from their arrival in the live feed to their effect on the profile
 * and the audit changes that record them. A resource reward marked for automatic use is paid on
 * arrival; others wait in the profile's unclaimed rewards until claimed, and skill points wait for
 * their dialog to close. Several tests empty the feed in between, because neither the memory of
 * what was paid nor a waiting reward may depend on it.
 */
#include "army/perks/UserSkillPoints.h"
#include "economy/notifications/BaseRewardNotificationItem.h"
#include "foundation/Containers.h"
#include "tests/support/ClanFixture.h"

namespace bramble {
namespace {

class RewardNotifications : public ClanFixture {
public:
    // With `autoConsume` the amount is paid as the notification arrives; without it the reward is
    // held for a claim.
    NotificationTO Acorns(int amount, bool autoConsume) {
        NotificationTO reward = Notification(NotificationType::ResourceReward);
        reward.resourceRewardNotification.Ensure().resource =
            Cost(amount, ResourceTypes::Solid).ToResourceTransferObject();
        reward.resourceRewardNotification->autoConsume = autoConsume;
        return reward;
    }
    // Needs at least one held reward, since the first entry is dereferenced unchecked.
    static BaseRewardNotificationItem& FirstUnclaimed() { return *profile().unclaimedRewards.begin()->second; }
};

TEST_F(RewardNotifications, ARepeatNeverPaysTwice) {
    Start();
    // One record is delivered three times, twice in a batch and once after the feed is emptied, so
    // the copies share a timestamp. The player ends with 100, not 300.
    const NotificationTO reward = Acorns(100, true);
    Live({reward, reward});
    feeds().ClearClan();
    Live({reward});
    EXPECT_EQ(profile().GetResource(ResourceTypes::Solid), 100);
    ASSERT_EQ(audits.size(), 1u);
    EXPECT_EQ(audits[0].processQueuedNotification->sequencedTimestamp, reward.sequencedTimestamp);
}

TEST_F(RewardNotifications, AHeldRewardWarnsOfOverflowAndOutlivesTheFeed) {
    Start();
    // The castle stores 1000, and the first reward takes 300 of that, leaving space for 700. The
    // second is the largest int, so adding it to 300 directly would overflow; claiming it fills
    // the store to 1000.
    Live({Acorns(300, true), Acorns(std::numeric_limits<int>::max(), false)});
    feeds().ClearClan();
    ASSERT_EQ(profile().GetValidUnclaimedRewards(), 1);
    EXPECT_EQ(FirstUnclaimed().GetOverflowWarning().value().space, 700);
    FirstUnclaimed().StartClaim();
    EXPECT_TRUE(profile().unclaimedRewards.empty());
    EXPECT_EQ(profile().GetResource(ResourceTypes::Solid), 1000);
}

TEST_F(RewardNotifications, ABuildingIsPlacedAndRecordedButExpiredAndBrokenOnesDoNotCount) {
    Start();
    // `lasts` is in milliseconds, and 0 means no expiry. The second id has no template and the
    // third reward runs out during the one-second advance, so one of the three counts.
    for (const auto& [id, lasts] : {std::pair{"BLD_flowers_1", 0}, {"BLD_gone_1", 0}, {"BLD_flowers_1", 500}}) {
        NotificationTO reward = Notification(NotificationType::BuildingReward);
        reward.buildingRewardNotificationTO.Ensure().buildingRefId = id;
        reward.buildingRewardNotificationTO->expiresDays = 2;
        reward.expiry = lasts == 0 ? 0 : ServerTime::NowMs() + lasts;
        Live({reward});
    }
    clock.Advance(1s);
    EXPECT_EQ(profile().GetValidUnclaimedRewards(), 1);
    ASSERT_TRUE(FirstUnclaimed().GenerateBuildingReward());
    FirstUnclaimed().StartClaim();
    EXPECT_EQ(audits.back().processQueuedNotification->buildingAdded->refID, "BLD_flowers_1");
}

TEST_F(RewardNotifications, ABundledBuildingIsLookedUpOnceWhenTheRewardArrives) {
    Start();
    for (const char* id : {"BLD_flowers_1", "BLD_gone_1"}) {
        NotificationTO reward = Notification(NotificationType::BonusBundleReward);
        reward.bonusBundleReward.Ensure().buildingTemplateId = id;
        reward.bonusBundleReward->timeDays = 3;
        Live({reward});
    }
    // Each failed lookup logs a line, so counting the lines counts the lookups. The lambda reads
    // the log afresh at every call.
    const auto misses = [this] {
        return std::ranges::count_if(log->Texts(), [](const std::string& line) {
            return line.find("BuildingTemplate Not found: BLD_gone_1") != std::string::npos;
        });
    };
    ASSERT_EQ(profile().unclaimedRewards.size(), 2u);
    // The miss is logged before anything asks for the name or picture, which places the lookup at
    // arrival. The reward is held all the same.
    EXPECT_EQ(misses(), 1);
    std::vector<const BuildingTemplate*> buildings;
    for (const auto& [key, reward] : profile().unclaimedRewards) {
        // The results are dropped on purpose: these calls are made to see whether they look the
        // building up again, which would log a second miss.
        reward->GetRewardName();
        reward->GetRewardDesc();
        buildings.push_back(reward->GetImage().building);
        EXPECT_EQ(reward->RewardNeedsToCloseTab(), buildings.back() != nullptr);
    }
    EXPECT_THAT(buildings, testing::UnorderedElementsAre(config().getBuildingTemplate("BLD_flowers_1"), nullptr));
    EXPECT_EQ(misses(), 1);
}

TEST_F(RewardNotifications, AFreeUpgradeFinishesAtOnce) {
    Start();
    NotificationTO reward = Notification(NotificationType::BuildingUpgradeReward);
    // This names a type, not a template: it matches the level-1 castle that the fixture provides,
    // which becomes "BLD_castle_2".
    reward.buildingUpgradeRewardTO.Ensure().buildingType = "castle";
    Live({reward});
    Advance(1s);
    EXPECT_EQ(profile().GetCommandCenterLevel(), 2);
    // Searched for rather than taken by position, as the list can also hold changes other than the
    // claim.
    const auto* claim =
        FindIf(audits, [](const BaseAuditChange& change) { return change.processQueuedNotification.IsSet(); });
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->processQueuedNotification->buildingUpgraded->targetRefId, "BLD_castle_2");
}

TEST_F(RewardNotifications, SkillPointsArriveOnlyOnceTheDialogIsRead) {
    // Set before Start, which installs the content. The flag covers the grant but not the respec,
    // so one dialog appears for the two notifications.
    content.Enable(FeatureFlags::AllowAdminGrantSkillPoints);
    Start();
    NotificationTO grant = Notification(NotificationType::AdminSkillPointsAdjust);
    grant.adminSkillPointsAdjustNotification.Ensure().amount = 3;
    Live({grant, Notification(NotificationType::AdminRespec)});
    while (feeds().HasQueuedCanvasDialog()) feeds().PopQueuedCanvasDialog();
    ASSERT_EQ(screen.dialogs.size(), 1u) << "resets are switched off";
    EXPECT_TRUE(audits.empty());

    // The feed is emptied while the dialog is still open, so closing it must pay the points
    // without the feed's help.
    feeds().ClearClan();
    screen.CloseDialog();
    EXPECT_EQ(profile().SkillPoints().SkillPointsAvailable, 3);
    EXPECT_EQ(audits.size(), 1u);
}

}  // namespace

}  // namespace bramble
