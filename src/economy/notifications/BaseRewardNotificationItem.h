#pragma once

#include "economy/ResourceTypes.h"
#include "social/feed/InGameNotification.h"

#include <optional>

namespace bramble {

class BuildingTemplate;
class TileEntity;

/// A reward that does not fit into the storages.
struct ResourceOverflowWarning {
    int lossAmount() const { return rewardAmount - space; }

    ResourceTypes type = ResourceTypes::Solid;
    int space = 0;
    int rewardAmount = 0;
};

/// What a reward's picture shows. At most one of the members is set.
struct RewardImage {
    std::string path{};
    const BuildingTemplate* building = nullptr;
    const ContestRewardTemplate* contestReward = nullptr;
};

struct RewardImageUtils {
    /// Empty when the content names no picture.
    static std::string ImageForResourceType(ResourceTypes type);
};

/// A notification that grants something: at once, or when the player collects it on the rewards tab, until when it
/// waits in the profile's `unclaimedRewards`.
class BaseRewardNotificationItem : public InGameNotification {
public:
    /// Places the reward's building, if it has one, ahead of the claim. False when there is no room.
    virtual bool GenerateBuildingReward() { return true; }
    /// The player should see the village after collecting it.
    virtual bool RewardNeedsToCloseTab() const = 0;
    /// How long the reward lasts; zero for ever.
    virtual TimeSpan GetRewardTimespan() const = 0;
    virtual std::string GetRewardName() const { return {}; }
    virtual std::string GetRewardDesc() const { return {}; }
    virtual std::string GetRewardSubHeading() const { return {}; }
    virtual RewardImage GetImage() const { return {}; }
    virtual std::optional<ResourceOverflowWarning> GetOverflowWarning() const { return std::nullopt; }
    /// False when the content no longer has what it grants.
    virtual bool IsNotBroken() const { return true; }

    /// Unix milliseconds; 0 or less is never.
    void SetExpiry(std::int64_t expiry);
    bool IsNotExpired() const;
    DateTime SortCompare() const { return Expires ? ExpiryTime : DateTime::MaxValue(); }
    /// Grants the reward and tells the server, once.
    void StartClaim();

    bool Claimed = false;
    bool Expires = false;
    DateTime ExpiryTime;

protected:
    /// Lists the reward on the rewards tab. `verb` completes the warning for one that has no key.
    void AddToUnclaimed(const char* verb);
    std::optional<ResourceOverflowWarning> CheckOverflow(ResourceTypes type, int amount) const;
    /// An unclaimed contest reward follows this item in the feed, and will offer the rewards tab in its turn.
    bool HasOtherRewardsInQueue() const;
    bool IsLastUnclaimed() const { return !Claimed && !HasOtherRewardsInQueue(); }
    /// The button of the reward's dialog: the last of a run of them leads to the rewards tab.
    void OnClaimClicked() const;

    /// False when the village has no room.
    bool PlaceBuilding(const std::string& templateId, int days);
    void RecordPlacedBuilding(ProcessQueuedNotificationAuditChange& record) const;

private:
    Ref<TileEntity> building;
};

}  // namespace bramble
