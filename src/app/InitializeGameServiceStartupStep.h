#pragma once

namespace bramble {

struct InitializeGameServiceStartupStep {
    /// Makes the game services anew, after a profile sync. Never throws: the game can be played without them.
    static void InitializeGameSystems();
    /// Also for when the player switches video adverts on.
    static void VideoAds();
};

}  // namespace bramble
