/*
 * Draws a clan's flag as a world sprite in a building's view and keeps it up to date. In a
 * village, the owner's profile leads to a clan, which Follow listens to. In a portrait,
 * PrepareForPortrait draws the player's own clan once instead. Both ways end in
 * SetUpFlagForSettings, which replaces the sprite and its texture.
 */
#include "clans/screens/flags/ClanFlagView.h"

#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/flags/ClanFlagTextureGenerator.h"
#include "foundation/Rounding.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/scene/ComponentType.h"
#include "profile/UserProfile.h"
#include "services/device/BrambleDevice.h"
#include "services/screens/RenderTexturePool.h"
#include "views/entities/TileEntityViewComponent.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr float kTextureSize = 64;

}  // namespace

BRAMBLE_COMPONENT(ClanFlagView);

void ClanFlagView::Describe(ComponentType<ClanFlagView>& type) {
    type.Field("FlagSpriteHolder", &ClanFlagView::FlagSpriteHolder);
    type.Field("FlagScale", &ClanFlagView::FlagScale);
    type.Handler("PrepareForPortrait", &ClanFlagView::PrepareForPortrait);
}

void ClanFlagView::Start() {
    if (isPortrait) return;
    if (const GameWorld* world = getWorld()) profile = world->ownersProfile.get();
    if (!profile) return MakeRandomFlag();
    Follow(profile->clan);
}

void ClanFlagView::FrameStep() {
    // Compared on every frame, so joining, leaving or switching clans is picked up here;
    // HandleOnClanFlagChanged covers edits within the same clan.
    if (profile && profile->clan != clan) Follow(profile->clan);
}

void ClanFlagView::Follow(ClanPtr followed) {
    // The old clan has to let go first, or its later flag changes would still call this view.
    if (clan) clan->OnClanFlagChanged.Remove(this);
    clan = std::move(followed);
    if (clan) clan->OnClanFlagChanged.Add(this, [this] { HandleOnClanFlagChanged(); });
    // No clan, or one without settings, takes the flag down.
    SetUpFlagForSettings(clan && clan->ClanSettings ? &clan->ClanSettings->flagSetting : nullptr);
}

void ClanFlagView::HandleOnClanFlagChanged() {
    if (clan && clan->ClanSettings) SetUpFlagForSettings(&clan->ClanSettings->flagSetting);
}

void ClanFlagView::MakeRandomFlag() {
    FlagSettings settings;
    RandomizeClanFlag(settings);
    SetUpFlagForSettings(&settings);
}

void ClanFlagView::PrepareForPortrait() {
    // Start leaves at once when this is already set, so the portrait then takes no profile and
    // follows no clan.
    isPortrait = true;
    const ClanPtr own = PlayersClan();
    if (!own) return MakeRandomFlag();
    SetUpFlagForSettings(own->ClanSettings ? &own->ClanSettings->flagSetting : nullptr);
}

void ClanFlagView::SetUpFlagForSettings(const FlagSettings* settings) {
    if (!FlagSpriteHolder) return;
    FlagSpriteHolder->SetActive(false);
    CleanupSprite();
    if (!settings) return;

    const float detail = BrambleDevice::IsLowPerformance() ? 0.5f : 1;
    flagTexture = ClanFlagTextureGenerator::GenerateForClan(settings, RoundHalfAwayToInt(detail * kTextureSize));

    Node& flag = FlagSpriteHolder->Parent()->AddChild("flag");
    sprite = &flag;
    flag.SetLocalPosition(FlagSpriteHolder->LocalPosition());
    flag.SetLocalRotation(FlagSpriteHolder->LocalRotation());
    // Makes up for the smaller texture: at detail 0.5 it is 32 pixels at scale 1.8 / 0.5 = 3.6, at
    // detail 1 it is 64 at 1.8, and both come to 115.2.
    flag.SetLocalScale(Vector3{1, 1, 1} * (FlagScale / detail));
    flag.Add<WorldSprite>().SetTexture(flagTexture, {0.5f, 0.5f});
    // Under the body, so that it bounces and hides with it.
    if (EntityView() && EntityView()->BaseAnimation) flag.SetParent(&EntityView()->BaseAnimation->node());
}

void ClanFlagView::CleanupSprite() {
    if (sprite) sprite->DestroyNow();
    CleanUpTexture();
}

// The field is emptied as the texture goes to the pool, so a later call cannot hand the same one
// back twice.
void ClanFlagView::CleanUpTexture() { RenderTexturePool::Release(std::exchange(flagTexture, nullptr)); }

}  // namespace bramble
