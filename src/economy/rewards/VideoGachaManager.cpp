/*
 * Offers adverts for prizes and limits how many the player may watch. Init links the manager to
 * the advert service's VideoWatched event; a finished advert then stores a watch time in the
 * profile and sends a claim. The cap counts those stored times, so it belongs to the profile and
 * not to this object. Without a linked service, no videos are offered and PlayVideo does nothing.
 */
#include "economy/rewards/VideoGachaManager.h"

#include "app/GameManager.h"
#include "app/InitializeGameServiceStartupStep.h"
#include "config/GameConfig.h"
#include "economy/EconomyPresenter.h"
#include "economy/rewards/GachaCommands.h"
#include "economy/rewards/VideoAdGameService.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"

#include <iterator>

namespace bramble {

std::vector<std::int64_t>* VideoGachaCap::GetVideoGachaClaimTimes() {
    UserProfile* profile = GameManager::profile();
    return profile ? &profile->VideoGachaClaimTimes : nullptr;
}

void VideoGachaCap::RecordVideoWatched() {
    // Without a profile the watch is not counted.
    if (auto* times = GetVideoGachaClaimTimes()) times->push_back(ServerTime::NowMs());
}

bool VideoGachaCap::CanUserViewMoreVideos() const {
    const auto* times = GetVideoGachaClaimTimes();
    if (!times) return false;
    // Old times matter only once the list reaches the cap, so pruning waits until then. With a cap
    // of 3 in 24 hours and watches 30, 20 and 2 hours ago, the oldest is dropped and 2 remain,
    // which leaves room for one more.
    if (std::ssize(*times) >= AmountOfVideos) ValidateGachaClaimTimes();
    return std::ssize(*times) < AmountOfVideos;
}

void VideoGachaCap::ValidateGachaClaimTimes() const {
    // The hours may be a fraction: 0.5 becomes a window of 30 minutes.
    const TimeSpan window = TimeSpan::FromMinutes(static_cast<double>(OverPeriodOfHour * 60.0f));
    const std::int64_t windowStart = (ServerTime::Now() - window).ToUnixMs();
    // The method is const but shortens the profile's own list. A time exactly at the start of the
    // window is kept.
    if (auto* times = GetVideoGachaClaimTimes())
        std::erase_if(*times, [&](std::int64_t time) { return time < windowStart; });
}

VideoGachaManager::VideoGachaManager() {
    const VideoGachaTemplate& gacha = GameManager::gameConfig()->videoGacha().OrDefault();
    VideoCap = {gacha.amountOfVideos, gacha.overPeriodOfHours};
}

void VideoGachaManager::Init() {
    const GameConfig& config = *GameManager::gameConfig();
    if (config.IsVideoGachaEnabled()) {
        // Linked twice, one advert would be claimed twice.
        Unlink();
        videoAdGameService = GameServiceManager::GetService<VideoAdGameService>();
        if (videoAdGameService) videoAdGameService->VideoWatched.Add(this, &VideoWatchedHandler);
    }
    const int group = config.globalSettings().adNetworkABGroup;
    Analytics::TrackEvent("Video.ABGroup",
                          {{"group", group}, {"attributes", "bramble.test_latched." + std::to_string(group)}});
}

void VideoGachaManager::Unlink() {
    // The listener must be removed while the reference is still held; after the reset the event
    // could not be reached.
    if (videoAdGameService) videoAdGameService->VideoWatched.Remove(this);
    videoAdGameService.Reset();
}

void VideoGachaManager::EnableVideos(bool enable) {
    if (enable) {
        // This starts the service's startup step; the link to VideoWatched is made in Init.
        InitializeGameServiceStartupStep::VideoAds();
    } else {
        Unlink();
    }
}

bool VideoGachaManager::AreThereAnyVideosToWatch() const {
    // The order matters: the service is checked before it is used, and the cap, which may prune
    // the profile's list, is asked last.
    return videoAdGameService && videoAdGameService->AdvertsAvailable() && VideoCap.CanUserViewMoreVideos();
}

void VideoGachaManager::DisplayDialog() {
    if (const auto& gacha = GameManager::gameConfig()->videoGacha())
        Presenter<EconomyPresenter>().ShowVideoAdvertPanel(*gacha);
}

void VideoGachaManager::PlayVideo() {
    if (videoAdGameService) videoAdGameService->PlayVideoAdvert();
}

void VideoGachaManager::VideoWatchedHandler() {
    // The time is stored before the claim goes out and without waiting for an answer, so the watch
    // counts towards the cap from this moment.
    VideoGachaCap::RecordVideoWatched();
    std::make_shared<ClaimVideoAdRewardCommand>()->execute();
}

}  // namespace bramble
