/*
 * Connects the game to the advert player. Initialize picks the game id for the platform,
 * PlayVideoAdvert shows an advert if one is ready, and HandleShowResult turns the outcome into a
 * log line and an analytics event. A finished advert also raises VideoWatched, which is how
 * listeners learn that a reward is due.
 */
#include "economy/rewards/VideoAdGameService.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Guarded.h"
#include "foundation/Logger.h"
#include "platform/system/Device.h"
#include "telemetry/Analytics.h"

namespace bramble {

void VideoAdGameService::Initialize() {
    const GlobalSettings& settings = GameManager::gameConfig()->globalSettings();
    // The match is exact: any platform name other than "Android" gets the iOS id.
    const std::string& gameId =
        Device::Get().info.platform == "Android" ? settings.engineAdsAndroid : settings.engineAdsIos;
    VideoAdverts::Get().Initialize(gameId, false);
    Logger::DebugCh(LogChannels::Video, "Initialize ", gameId);
}

void VideoAdGameService::PlayVideoAdvert() {
    if (!AdvertsAvailable()) {
        Logger::DebugCh(LogChannels::Video, "No Adverts available");
        // Nothing is raised or tracked here, so a caller that must know beforehand has to ask
        // AdvertsAvailable.
        return;
    }
    Logger::DebugCh(LogChannels::Video, "Play video");
    VideoAdverts::Get().Show(Guarded(this, [this](VideoAdverts::ShowResult result) { HandleShowResult(result); }));
}

void VideoAdGameService::HandleShowResult(VideoAdverts::ShowResult result) {
    const auto report = [](const char* logText, const char* eventName) {
        Logger::DebugCh(LogChannels::Video, logText);
        Analytics::TrackEvent(eventName);
    };
    switch (result) {
        case VideoAdverts::ShowResult::Failed: report("ERROR", "Video.VideoError"); break;
        case VideoAdverts::ShowResult::Skipped: report("CLOSE_ABORTED", "Video.VideoCancel"); break;
        case VideoAdverts::ShowResult::Finished:
            report("CLOSE_FINISHED", "Video.VideoWatched");
            // Listeners run after the analytics event has been tracked. Failed and skipped adverts
            // do not get here, so they lead to no claim.
            VideoWatched.Raise();
            break;
    }
}

}  // namespace bramble
