/*
 * Turns a contest prize notification into a feed item and pays the prize out. The factories look
 * the reward up in the content and return null when it is missing; the item then keeps its own
 * copy of the template, which the other methods read. Process starts the claim at once or files
 * the reward as unclaimed, and processLocally applies the effect to the profile.
 * ContestRewardHelper decides from the template which kind of reward it is.
 */
#include "economy/notifications/ContestRewardItem.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "contests/ContestHelper.h"
#include "contests/ContestRewardHelper.h"
#include "economy/EconomyEvent.h"
#include "economy/EconomyPresenter.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Guarded.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

// Item is the class to build, so both factories share one lookup and one warning. The notification
// must carry a contestThresholdReward, as it is dereferenced unchecked.
template <class Item>
FeedItemPtr MakeIfRewardIsKnown(const NotificationTO& notification) {
    const std::string& id = notification.contestThresholdReward->rewardRefId;
    if (const ContestRewardTemplate* reward = GameManager::gameConfig()->FindContestRewardById(id)) {
        return std::make_shared<Item>(notification, *reward);
    }
    Logger::WarnCh(LogChannels::Contests, "Failed to find reward " + id);
    return nullptr;
}

// Only meaningful for a currency reward, where rewardObject names a resource; callers establish
// the kind first.
ResourceTypes CurrencyOf(const ContestRewardTemplate& reward) {
    return ResourceTypesUtil::ResourceFromString(reward.rewardObject);
}

}  // namespace

FeedItemPtr ContestRewardItem::CreateFromNotification(const NotificationTO& notification) {
    return MakeIfRewardIsKnown<ContestRewardItem>(notification);
}

FeedItemPtr PersonalTournamentRewardItem::CreateFromNotification(const NotificationTO& notification) {
    return MakeIfRewardIsKnown<PersonalTournamentRewardItem>(notification);
}

// The template is taken by value and moved into the item, so GetImage can hand out a pointer that
// lasts as long as the item does.
ContestRewardItem::ContestRewardItem(const NotificationTO& notification, ContestRewardTemplate reward)
    : rewardTemplate(std::move(reward)) {
    Claimed = notification.contestThresholdReward->claimed;
    SetExpiry(notification.expiry);
}

bool ContestRewardItem::Process(bool) {
    if (!ContestRewardHelper::RewardRequiresManualClaim(rewardTemplate)) {
        StartClaim();
        return true;
    }
    // A reward already filed under this key is not filed twice; false tells the caller that
    // nothing was done.
    if (Profile && Profile->unclaimedRewards.contains(Key())) return false;
    AddToUnclaimed("process");
    return true;
}

void ContestRewardItem::ShowCanvasDialog() {
    // The lambda captures a bare this, which keeps nothing alive, hence the wrapping in Guarded
    // together with the item.
    Presenter<EconomyPresenter>().ShowContestReward(rewardTemplate, IsLastUnclaimed(),
                                                    Guarded(this, [this] { OnClaimClicked(); }));
}

void ContestRewardItem::processLocally(ProcessQueuedNotificationAuditChange& record) {
    EconomyEvent("claim_reward")
        .With("contest_reward_id_param", std::string(rewardTemplate.id))
        .With("contest_reward_type_param", std::string(rewardTemplate.rewardType))
        .Item(rewardTemplate.rewardObject)
        .Quantity(rewardTemplate.rewardQuantity)
        .Track();
    // The event above is tracked even without a profile; everything below needs one.
    if (!Profile) return;
    switch (ContestRewardHelper::GetRewardType(rewardTemplate)) {
        case ContestRewardType::Building: RecordPlacedBuilding(record); break;
        // One token per reward: the quantity plays no part here.
        case ContestRewardType::ContestUnlock: Profile->AddRewardToken(rewardTemplate.rewardObject); break;
        case ContestRewardType::Currency:
            Analytics::TrackResourceReward(CurrencyOf(rewardTemplate), rewardTemplate.rewardQuantity, "ContestReward");
            Profile->AddResource(CurrencyOf(rewardTemplate), rewardTemplate.rewardQuantity);
            break;
        case ContestRewardType::Unknown: break;
    }
}

bool ContestRewardItem::GenerateBuildingReward() {
    // A reward that is no building counts as success without reaching PlaceBuilding.
    return !ContestRewardHelper::IsBuilding(rewardTemplate) ||
           PlaceBuilding(rewardTemplate.rewardObject, rewardTemplate.rewardTimeDays);
}

bool ContestRewardItem::RewardNeedsToCloseTab() const { return ContestRewardHelper::IsBuilding(rewardTemplate); }

TimeSpan ContestRewardItem::GetRewardTimespan() const {
    if (!ContestRewardHelper::IsBuilding(rewardTemplate)) return TimeSpan::Zero();
    return GameConfigHelper::GetTimeThatBuildingLasts(rewardTemplate.rewardObject,
                                                      static_cast<float>(rewardTemplate.rewardTimeDays));
}

std::string ContestRewardItem::GetRewardName() const { return ContestRewardHelper::GetRewardName(rewardTemplate); }

std::string ContestRewardItem::GetRewardDesc() const { return ContestRewardHelper::GetRewardDesc(rewardTemplate); }

std::string ContestRewardItem::GetRewardSubHeading() const {
    const ContestHelper* contest = ContestHelper::FindById(rewardTemplate.contestId);
    return contest ? contest->GetContestName() : "";
}

std::optional<ResourceOverflowWarning> ContestRewardItem::GetOverflowWarning() const {
    // Must come before CurrencyOf, since a building's or token's rewardObject is not a resource
    // name.
    if (!ContestRewardHelper::IsCurrency(rewardTemplate)) return std::nullopt;
    return CheckOverflow(CurrencyOf(rewardTemplate), rewardTemplate.rewardQuantity);
}

}  // namespace bramble
