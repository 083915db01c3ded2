/*
 * Adds chance events to the village while the player is idle or looking on: earthquakes, football
 * matches, ghosts and fireworks. Earthquakes and fireworks are registered with the
 * InactivityDetectionComponent under an id, each with a period, an action and a condition, and
 * StopAmbience removes them by the same ids. Football and ghosts are decided by a single roll when
 * their method is called. Feature flags gate all four, and slow devices get neither football nor
 * ghosts.
 */
#include "app/GameManager.h"
#include "app/InactivityDetectionComponent.h"
#include "config/GameConfig.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "hud/village/CanvasHUD.h"
#include "profile/UserProfile.h"
#include "services/device/BrambleDevice.h"
#include "services/screens/SoundEngine.h"
#include "views/effects/ShakeEffects.h"
#include "views/world/TileViewUtils.h"
#include "views/world/WorldView.h"
#include "village/ambience/FireworksUtil.h"
#include "village/screens/VillageScreens.h"
#include "world/GameWorld.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

constexpr float kEarthquakePeriod = 8;
constexpr int kEarthquakeCastleLevel = 4;
// A probability from 0 to 1, as are the two below: 0.2 lets one roll in five succeed on average.
constexpr float kEarthquakeChance = 0.2f;
constexpr float kFootballChance = 0.1f;
constexpr float kGhostChance = 0.02f;
constexpr float kFireworkHeight = 30;
constexpr int kFireworkRange = 40;

bool Happens(float chance) { return NonBattleRandomGenerator::GetInstance().RandomBool(chance); }

}  // namespace

void CanvasHUD::ConsiderStartingEarthquakeInactivity() {
    InactivityDetectionComponent* watchdog = InactivityDetectionComponent::Current();
    if (!watchdog || !IsOn(FeatureFlags::CanvasEarthquake)) return;
    watchdog->AddInactivityAction(EARTHQUAKE_SHAKE_ID, kEarthquakePeriod, &DoEarthquakeShake,
                                  &ShouldShowEarthquakeShake);
}

// The cheap tests come before the roll, so a player at level 3 never gets as far as the random
// generator. A HUD must also exist at that moment.
bool CanvasHUD::ShouldShowEarthquakeShake() {
    const UserProfile* player = GameManager::profile();
    return player && player->GetCommandCenterLevel() >= kEarthquakeCastleLevel && Happens(kEarthquakeChance) &&
           Current();
}

void CanvasHUD::DoEarthquakeShake() {
    const WorldView* view = WorldView::current();
    if (view && view->ScreenShaker) view->ScreenShaker->Shake(0.3f, 2);
    // The profile isn't tested here; the condition registered together with this action has
    // already required one.
    GameManager::profile()->TellVillagersToFallOver();
    SoundEngine::PostEvent("earthquake_deploy");
}

void CanvasHUD::ConsiderStartingFootballGame() {
    if (!userProfile->world || BrambleDevice::IsLowPerformance()) return;
    if (!IsOn(FeatureFlags::VillageFootball) || !Happens(kFootballChance)) return;
    // Any match still going is ended first, so that a repeated call doesn't start one on top of
    // another.
    userProfile->world->tilemap->EndFootballMatch();
    userProfile->world->tilemap->StartFootballMatch();
}

void CanvasHUD::ConsiderSpawningGhost() {
    const WorldView* view = WorldView::current();
    if (!IsOn(FeatureFlags::CanvasGhost) || BrambleDevice::IsLowPerformance() || !view || !view->world()) return;
    // A debug user skips the roll of one in fifty, but not the flag, device and view tests above.
    if (GameManager::instance().debugUser || Happens(kGhostChance)) view->world()->SpawnGhost();
}

bool CanvasHUD::CanSpawnFireworks() {
    const UserProfile* player = GameManager::profile();
    return player && IsOn(FeatureFlags::Fireworks) && player->HasRewardToken(FireworksUtil::GetTokenRequired());
}

void CanvasHUD::SpawnFirework() {
    Node* firework = GetFireworkObject();
    if (!firework) return;
    const int x = NonBattleRandomGenerator::GetInstance().Range(0, kFireworkRange);
    const int z = NonBattleRandomGenerator::GetInstance().Range(0, kFireworkRange);
    firework->SetPosition({static_cast<float>(x), kFireworkHeight, static_cast<float>(z)});
    // Turned after it has been placed, since the direction to the camera can depend on the
    // position.
    TileViewUtils::FaceToWorldCamera(*firework);
}

void CanvasHUD::ToggleFireworks() {
    // The flag flips even without a watchdog. A first press from false registers the spawning
    // action, and the next one removes it.
    fireworksActive = !fireworksActive;
    InactivityDetectionComponent* watchdog = InactivityDetectionComponent::Current();
    if (!watchdog) return;
    if (!fireworksActive) return watchdog->RemoveInactivityAction(FIREWORK_EFFECT_ID);
    watchdog->AddInactivityAction(FIREWORK_EFFECT_ID, FireworksUtil::GetSecondsPerSpawn(), &SpawnFirework,
                                  [] { return Happens(FireworksUtil::GetChanceOfSpawn()); });
}

void CanvasHUD::StopAmbience() {
    InactivityDetectionComponent* watchdog = InactivityDetectionComponent::Current();
    if (!watchdog) return;
    watchdog->RemoveInactivityAction(EARTHQUAKE_SHAKE_ID);
    watchdog->RemoveInactivityAction(FIREWORK_EFFECT_ID);
}

}  // namespace bramble
