#pragma once

#include "foundation/Ref.h"
#include "foundation/Tracked.h"

#include <cstdint>
#include <vector>

namespace bramble {

class VideoAdGameService;

// At most so many adverts in any window of so many hours. The window slides; nothing resets at midnight.
struct VideoGachaCap {
    // The profile's list; null without a profile.
    static std::vector<std::int64_t>* GetVideoGachaClaimTimes();
    static void RecordVideoWatched();
    bool CanUserViewMoreVideos() const;
    // Drops the watch times that have left the window.
    void ValidateGachaClaimTimes() const;

    int AmountOfVideos = 0;
    float OverPeriodOfHour = 0.0f;
};

// A prize for watching an advert. The client only reports the watching; the prize arrives later as a notification.
class VideoGachaManager : public Tracked {
public:
    VideoGachaManager();

    void Init();
    // The player's switch in the settings.
    void EnableVideos(bool enable);
    bool AreThereAnyVideosToWatch() const;
    void DisplayDialog();
    // Does nothing while adverts are off.
    void PlayVideo();

private:
    void Unlink();
    static void VideoWatchedHandler();

    Ref<VideoAdGameService> videoAdGameService;
    VideoGachaCap VideoCap;
};

}  // namespace bramble
