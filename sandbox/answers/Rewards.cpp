/*
 * Answers chest claims and video ad claims with a prize drawn by weight from the content's gacha
 * rewards. Both go through the same draw, which passes over prizes the player can no longer win,
 * and the same grant. The response or an announcement names the prize, and a separate notification
 * then carries the goods.
 */
#include <random>

#include "contests/ContestRewardHelper.h"
#include "economy/Cost.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Containers.h"
#include "sandbox/Answers.h"

namespace bramble::sandbox {
namespace {

// Only a winOnce prize can be spent. A player without profile data counts as having claimed
// nothing.
bool IsSpent(const Realm& realm, const GachaRewardTemplate& prize) {
    const auto& data = realm.player.profileData;
    return prize.winOnce && data && Contains(data->claimedGachaRewardIds, prize.id);
}

// By weight. Null for a chest that has nothing left.
const GachaRewardTemplate* DrawPrize(Realm& realm, const std::string& gachaId) {
    std::vector<const GachaRewardTemplate*> prizes;
    std::vector<int> weights;
    for (const GachaRewardTemplate& prize : realm.content.gachaRewards) {
        // Prizes and weights are filled in step, since the index drawn from the weights picks the
        // prize. Weights of 1 and 3 give the second prize three times in four.
        if (prize.gachaId != gachaId || prize.probabilityPoints < 1 || IsSpent(realm, prize)) continue;
        prizes.push_back(&prize);
        weights.push_back(prize.probabilityPoints);
    }
    // A distribution without weights still yields index 0, which would read past the end of the
    // empty list.
    if (prizes.empty()) return nullptr;
    // The count keeps draws made at the same clock reading from sharing a seed.
    std::mt19937_64 dice(static_cast<std::uint64_t>(realm.Now() + realm.Count("prizes")));
    return prizes[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(dice)];
}

// The client only shows a prize; having it takes a notification.
void Grant(Realm& realm, const GachaRewardTemplate& prize) {
    NotificationTO gift;
    if (prize.rewardType == ContestRewardHelper::BUILDING) {
        gift.notificationType = NotificationType::BuildingReward;
        gift.buildingRewardNotificationTO.Ensure().buildingRefId = prize.rewardObject;
        gift.buildingRewardNotificationTO->expiresDays = prize.rewardTimeDays;
    } else if (const auto resource = ResourceTypesUtil::TryParse(prize.rewardObject)) {
        gift.notificationType = NotificationType::ResourceReward;
        gift.resourceRewardNotification.Ensure().resource =
            Cost(prize.rewardQuantity, *resource).ToResourceTransferObject();
    } else {
        return;
    }
    realm.Notify(std::move(gift));
}

void ClaimGacha(Realm& realm, const BaseReq& request, BaseResp& response) {
    const GachaRewardTemplate* prize = DrawPrize(realm, request.reqClaimGacha->gachaId);
    if (!prize) {
        response.status = ReqRepStatus::NOT_FOUND;
        return;
    }
    response.respClaimGacha.Ensure().gachaRewardTemplateId = prize->id;
    Grant(realm, *prize);
}

void ClaimVideoAdReward(Realm& realm, const BaseReq&, BaseResp& response) {
    response.respClaimVideoAdReward.Ensure();
    const auto& show = realm.content.videoGacha;
    const GachaRewardTemplate* prize = show ? DrawPrize(realm, show->gachaRewardGroupId) : nullptr;
    // With no show or no prize left, the client still gets its empty answer and no error status.
    if (!prize) return;
    NotificationTO announcement;
    announcement.notificationType = NotificationType::VideoReward;
    announcement.videoReward.Ensure().rewardId = prize->id;
    realm.Notify(std::move(announcement));
    Grant(realm, *prize);
}

}  // namespace

void AddRewardAnswers(Answers& answers) {
    answers.On(ReqRepType::ClaimGacha, &ClaimGacha);
    answers.On(ReqRepType::ClaimVideoAdReward, &ClaimVideoAdReward);
}

}  // namespace bramble::sandbox
