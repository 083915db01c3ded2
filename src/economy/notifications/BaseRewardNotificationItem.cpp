/*
 * Holds what rewards have in common: expiry, the claim, the profile's list of unclaimed rewards,
 * overflow warnings and the placing of a building. AddToUnclaimed enters a waiting reward under
 * its key, and StartClaim acknowledges it and takes it off the list. A building may be placed
 * ahead of the claim; the item remembers it, so that RecordPlacedBuilding can write it into the
 * audit record. Without a profile nothing is listed, checked for overflow or placed.
 */
#include "economy/notifications/BaseRewardNotificationItem.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "economy/EconomyPresenter.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/notifications/ContestRewardItem.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "social/feed/FeedCollection.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

void WarnOfMissingKey(const char* verb) {
    Logger::WarnCh(LogChannels::Notifications,
                   std::string("Couldn't ") + verb + " unclaimed reward as its sequenced timestamp was null or empty.");
}

}  // namespace

std::string RewardImageUtils::ImageForResourceType(ResourceTypes type) {
    const GlobalSettings& settings = GameManager::gameConfig()->globalSettings();
    switch (type) {
        case ResourceTypes::Solid: return settings.solidRewardImage;
        case ResourceTypes::Liquid: return settings.liquidRewardImage;
        case ResourceTypes::Premium: return "jpgs/misc/diamond";
        case ResourceTypes::Gas: return "jpgs/misc/onyx_pile";
        case ResourceTypes::Gold: return "jpgs/misc/ingot_x3";
        default: Logger::Warn("Unsupported resource type '" + ResourceTypesUtil::GetName(type) + "'."); return {};
    }
}

void BaseRewardNotificationItem::SetExpiry(std::int64_t expiry) {
    // The item then keeps the expiry it had, which is none by default.
    if (expiry < 1) return;
    Expires = true;
    ExpiryTime = DateTime::FromUnixMs(expiry);
}

bool BaseRewardNotificationItem::IsNotExpired() const { return !Expires || ExpiryTime > ServerTime::Now(); }

void BaseRewardNotificationItem::StartClaim() {
    if (Claimed) return;
    // The list of unclaimed rewards may be this item's last owner.
    const FeedItemPtr self = shared_from_this();
    Acknowledge();
    Claimed = true;
    if (!Profile) return;
    // AddToUnclaimed refuses an item without a key too, so it has made no entry that would have to
    // go.
    if (Key().empty()) return WarnOfMissingKey("remove");
    Profile->unclaimedRewards.erase(Key());
}

void BaseRewardNotificationItem::AddToUnclaimed(const char* verb) {
    if (!Profile) return;
    if (Key().empty()) return WarnOfMissingKey(verb);
    // An earlier entry with the same key is replaced.
    Profile->unclaimedRewards[Key()] = SharedAs<BaseRewardNotificationItem>();
}

std::optional<ResourceOverflowWarning> BaseRewardNotificationItem::CheckOverflow(ResourceTypes type, int amount) const {
    if (!Profile) return std::nullopt;
    const int cap = Profile->GetResourceCap(type);
    const int held = Profile->GetResource(type);
    // The sum is taken in 64 bits so that a large reward cannot overflow it. A cap of 0 or less
    // gives no warning. With a cap of 1000, 900 held and a reward of 250, the space is 100 and the
    // loss 150.
    if (cap <= 0 || cap >= std::int64_t{held} + amount) return std::nullopt;
    return ResourceOverflowWarning{.type = type, .space = cap - held, .rewardAmount = amount};
}

bool BaseRewardNotificationItem::HasOtherRewardsInQueue() const {
    if (!Feeds) return false;
    // Only items behind this one in the feed count, and an item that is not in the feed finds
    // none.
    bool passedThis = false;
    for (const FeedItemPtr& item : Feeds->FeedItems) {
        const auto* reward = dynamic_cast<const ContestRewardItem*>(item.get());
        if (passedThis && reward && !reward->Claimed) return true;
        if (item.get() == this) passedThis = true;
    }
    return false;
}

bool BaseRewardNotificationItem::PlaceBuilding(const std::string& templateId, int days) {
    // One that was placed for a claim which never followed must not be placed twice.
    if (!building && Profile)
        building = GameConfigHelper::AddTimedBuildingAutoPlace(*Profile, templateId, static_cast<float>(days));
    return building.Get() != nullptr;
}

void BaseRewardNotificationItem::RecordPlacedBuilding(ProcessQueuedNotificationAuditChange& record) const {
    if (building) record.buildingAdded = building->ToTransferObject();
}

void BaseRewardNotificationItem::OnClaimClicked() const {
    if (IsLastUnclaimed()) Presenter<EconomyPresenter>().OpenRewardsTab();
}

}  // namespace bramble
