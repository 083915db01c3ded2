/*
 * Applies grants of resources, honour and advert prizes, and shows the dialogs that announce them.
 * Resource top-ups are read from the notification, then claimed at once or left to be collected,
 * and processLocally adds them to the profile. The honour adjustment changes the profile in
 * processLocally as well, whereas the advert prize does its work when its dialog is shown.
 */
#include "economy/notifications/GrantNotifications.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "economy/EconomyPresenter.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/rewards/GachaPrizes.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"

namespace bramble {
namespace {

// The caller formats the amount together with its unit; this only wraps it in the sentence.
void ShowAdminGift(const std::string& topup) {
    Presenter<AppPresenter>().ShowDialog(
        {.message = Lang::GetString("AdminTopupReceived", {{"topup", topup}}, "Received " + topup + " from admin")});
}

}  // namespace

ResourceTopupNotification::ResourceTopupNotification(const NotificationTO& notification) {
    const ResourceRewardNotificationTO& reward = *notification.resourceRewardNotification;
    amount = reward.resource->amount;
    // Converted through the enum's text, so the message's enum and the game's need not share
    // numeric values.
    type = ResourceTypesUtil::ResourceFromString(EnumText(reward.resource->resourceType));
    autoConsume = reward.autoConsume;
    SetExpiry(notification.expiry);
}

bool ResourceTopupNotification::Process(bool) {
    if (autoConsume) {
        StartClaim();
    } else {
        AddToUnclaimed("add");
    }
    return true;
}

void ResourceTopupNotification::processLocally(ProcessQueuedNotificationAuditChange&) {
    // Tracked under the name that the subclass supplies, whether or not there is a profile to
    // credit.
    Analytics::TrackResourceReward(type, amount, getRewardSourceForAnalytics());
    if (Profile) Profile->AddResource(type, amount, true);
}

std::string ResourceTopupNotification::GetRewardName() const {
    return Lang::GetString("ResourceReward", {{"quantity", StringUtils::AddCommasToNumber(amount)},
                                              {"resource", ResourceTypesUtil::GetLocalizedResourceName(type)}});
}

void AdminTopupNotification::ShowCanvasDialog() {
    ShowAdminGift(ResourceTypesUtil::GetLocalizedResourceAmount(type, amount));
}

AuditChangeType AdminTrophyAdjustNotification::getAuditChangeType() const {
    return AuditChangeType::ProcessClanRelatedNotificationType;
}

void AdminTrophyAdjustNotification::processLocally(ProcessQueuedNotificationAuditChange&) {
    // A negative amount takes honour away: 50 with an amount of -20 leaves 30.
    if (Profile) Profile->honour += amount;
}

void AdminTrophyAdjustNotification::ShowCanvasDialog() {
    // The sign is kept, so an amount of -20 is shown with its minus.
    ShowAdminGift(std::to_string(amount) + " " + GameConfig::GetHonorText());
}

VideoRewardNotification::VideoRewardNotification(const NotificationTO& notification)
    : rewardId(notification.videoReward->rewardId) {
    Logger::DebugCh(LogChannels::Video, "VideoRewardNotification PopulateFromTO");
}

void VideoRewardNotification::ShowCanvasDialog() {
    const VideoGachaTemplate* gacha = GameManager::gameConfig()->videoGacha().Get();
    if (!gacha) return;
    // The prize is recorded here rather than in processLocally, so calling this method does more
    // than display. A null prize shows nothing.
    const GachaRewardTemplate* prize = RecordGachaPrize(gacha->gachaRewardGroupId, rewardId, "Video.VideoGachaClaim");
    if (prize) Presenter<EconomyPresenter>().ShowVideoPrize(*gacha, *prize);
}

}  // namespace bramble
