/*
 * Connects the game's features to their screens by running one installer after another. Fonts, the
 * source of the screen offsets and sound come first, followed by the screens of the single
 * features. StartClient calls this before it loads a scene.
 */
#include "main/Features.h"

#include "app/screens/AppScreens.h"
#include "battle_ui/BattleScreens.h"
#include "campaign/screens/CampaignScreens.h"
#include "clans/screens/ClanScreens.h"
#include "config/screens/LangFontResolver.h"
#include "contests/screens/ContestScreens.h"
#include "economy/screens/EconomyScreens.h"
#include "platform/widgets/ScreenAnchor.h"
#include "profile/screens/LoginScreens.h"
#include "services/device/BrambleDevice.h"
#include "services/screens/SoundEngine.h"
#include "social/screens/SocialScreens.h"
#include "telemetry/screens/TelemetryScreens.h"
#include "triggers/screens/TriggersScreens.h"
#include "village/screens/VillageScreens.h"
#include "wars/screens/WarScreens.h"

namespace bramble {
namespace {

// The braces fill NotchOffsets by position, so the order left, right, top, bottom must match that
// type's fields.
NotchOffsets OffsetsOfThisDevice() {
    const auto offsets = BrambleDevice::Offsets();
    return {offsets.SafeRegionLeftOffset, offsets.SafeRegionRightOffset, offsets.SafeRegionTopOffset,
            offsets.SafeRegionBottomOffset};
}

}  // namespace

// One line a feature. The hub does not exist yet, and none of these may make it.
void InstallFeatures() {
    LangFontResolver::Install();
    // Hands over the function and not its result, so the offsets are read when the source is
    // called rather than during installation.
    NotchOffsets::SetSource(&OffsetsOfThisDevice);
    SoundEngine::Install();
    InstallAppScreens();
    InstallLoginScreens();
    InstallTelemetryScreens();
    InstallCampaignScreens();
    InstallTriggersScreens();
    InstallBattleScreens();
    InstallVillageScreens();
    InstallEconomyScreens();
    InstallClanScreens();
    InstallContestScreens();
    InstallWarScreens();
    InstallSocialScreens();
}

}  // namespace bramble
