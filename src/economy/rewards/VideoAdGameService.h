#pragma once

#include "app/GameServiceManager.h"
#include "foundation/Event.h"
#include "foundation/Tracked.h"
#include "platform/system/VideoAdverts.h"

namespace bramble {

// The game's side of the advert network.
class VideoAdGameService : public IGameService, public Tracked {
public:
    void Initialize() override;
    void PostInitialize() override {}

    bool AdvertsAvailable() const { return VideoAdverts::Get().IsReady(); }
    void PlayVideoAdvert();

    // Only for an advert that was watched to its end.
    Event<> VideoWatched;

private:
    void HandleShowResult(VideoAdverts::ShowResult result);
};

}  // namespace bramble
