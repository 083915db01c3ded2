/*
 * Replaces the game services with new ones and initialises them, keeping errors away from the
 * caller by logging them. Registration and initialisation are guarded separately, so a failure in
 * the first still lets the services registered until then come up. VideoAds can also be called
 * alone later, when Register initialises a new service at once.
 */
#include "app/InitializeGameServiceStartupStep.h"

#include "app/GameManager.h"
#include "app/GameServiceManager.h"
#include "config/GameConfig.h"
#include "economy/rewards/VideoAdGameService.h"
#include "economy/rewards/VideoGachaManager.h"
#include "economy/rewards/ViralsGameService.h"
#include "foundation/Logger.h"

namespace bramble {
namespace {

// Takes a plain function pointer, so a lambda passed here cannot capture anything.
void LoggingFailure(void (*step)()) {
    try {
        step();
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::GameServices, ErrorCode::GAME_SERVICE_GENERAL_ERROR,
                        std::string("Error initializing the game services. ") + error.what());
    }
}

}  // namespace

// Made on first use and held by the GameManager, not by the service registry, so Destroy does not
// touch it.
VideoGachaManager* GameManager::videoGacha() {
    if (!videoGachaManager) videoGachaManager = std::make_shared<VideoGachaManager>();
    return videoGachaManager.get();
}

void InitializeGameServiceStartupStep::InitializeGameSystems() {
    LoggingFailure([] {
        // Has to come first: Register refuses a type it already holds, so the old services would
        // otherwise stay.
        GameServiceManager::Destroy();
        GameServiceManager::RegisterService(std::make_shared<ViralsGameService>());
        VideoAds();
    });
    LoggingFailure(&GameServiceManager::InitializeServices);
}

void InitializeGameServiceStartupStep::VideoAds() {
    if (!GameManager::gameConfig()->IsVideoGachaEnabled()) {
        Logger::DebugCh(LogChannels::GameServices,
                        "Skipping the video advert game service as its feature is disabled.");
        return;
    }
    // Switched off in the settings, the service stays registered and only the reward manager lets go of it, so
    // switching back on links the same one again.
    if (!GameServiceManager::HasService<VideoAdGameService>())
        GameServiceManager::RegisterService(std::make_shared<VideoAdGameService>());
    // Runs after the registration and on each call, also when the service was there before.
    GameManager::instance().videoGacha()->Init();
}

}  // namespace bramble
