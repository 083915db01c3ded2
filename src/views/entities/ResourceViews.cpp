/*
 * Shows how full a storage is, and adds the running water of a shrine and the bucket of a
 * converter. A change in the stored amount leads to UpdateFill, which turns the fill into one of
 * four frames and calls SetResourceFrame when that frame differs from the last. The shrine
 * overrides SetResourceFrame to control its flow as well. The converter stands apart: it follows a
 * conversion state through events and a slow poll.
 */
#include "views/entities/ResourceViews.h"

#include "config/EntityTemplate.h"
#include "foundation/MathUtils.h"
#include "foundation/Time.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/KeyframePlayer.h"
#include "platform/scene/XmlTemplate.h"
#include "views/ViewSupport.h"
#include "views/entities/StructureViewComponent.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/TileViewUtils.h"
#include "views/world/WorldView.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

constexpr int kFullFrame = 3;

// Adds one for each threshold passed, giving 0 to 3. The comparisons are strict: exactly 0.25 is
// still frame 0, 0.6 is frame 2 and 0.8 is frame 3.
int FrameForFill(float percent) { return (percent > 0.25f) + (percent > 0.5f) + (percent > 0.75f); }

}  // namespace

// ---- Storages ----

BRAMBLE_COMPONENT(ResourceAnimationView);

void ResourceAnimationView::Describe(ComponentType<ResourceAnimationView>& type) {
    type.Field("OverlayTiltControlled", &ResourceAnimationView::OverlayTiltControlled);
    type.Field("LevelledSparkle", &ResourceAnimationView::LevelledSparkle);
    type.Field("SparkleTiltAmount", &ResourceAnimationView::SparkleTiltAmount);
    type.Handler("PrepareForPortrait", &ResourceAnimationView::PrepareForPortrait);
    type.Handler("OnVisualsSetup", &ResourceAnimationView::OnVisualsSetup);
}

void ResourceAnimationView::WhenCreated() {
    // Taken at creation, before SetResourceFrame moves the sparkle, as later heights are measured
    // from it.
    if (LevelledSparkle) SparkleTileStart = LevelledSparkle->LocalPosition().y;
}

void ResourceAnimationView::Start() {
    if (!EntityView()) return;
    for (const auto& body : EntityView()->BaseAnimations) {
        // The frames of the body show the fill, so the clip must not run by itself.
        if (body) body->Pause();
    }
    TileEntity* storage = GetTileEntity();
    if (!storage) return;
    storage->OnResourceAmountChanged.Add(this,
                                         [this](TileEntity*, const Cost& cost) { OnResourceAmountChanged(cost); });
    // One resource is shown: the liquid if the storage has room for it, otherwise the solid.
    resourceType = storage->GetResourceCap(ResourceTypes::Liquid) > 0 ? ResourceTypes::Liquid : ResourceTypes::Solid;
    SetUpOverlay(*storage->Template());
    UpdateFill();
}

// A portrait shows a full storage. The frame is remembered so that OnVisualsSetup can put it back.
void ResourceAnimationView::PrepareForPortrait(const EntityTemplate* shown) {
    if (!shown || !EntityView()) return;
    SetUpOverlay(*shown);
    stateFrame = kFullFrame;
    SetResourceFrame(kFullFrame, 1);
}

// In a portrait the building view comes second, and has just put the clip back to its first frame.
void ResourceAnimationView::OnVisualsSetup() {
    if (stateFrame >= 0 && !GetTileEntity()) SetResourceFrame(stateFrame, 1);
}

// The first entry names the overlay's sprite. The second can be a lift in pixels, read when
// OverlayTiltControlled is set, and text that is not a number counts as 0. Without entries the
// overlays are destroyed. The lift is added to the present position, so a second call would raise
// the overlay again.
void ResourceAnimationView::SetUpOverlay(const EntityTemplate& storage) {
    const std::vector<std::string> entries = storage.GetOverlaySprites();
    if (entries.empty()) {
        for (Ref<Node>& overlay : EntityView()->Overlays) views::DestroyAndForget(overlay);
        return;
    }
    for (Ref<Node>& overlay : EntityView()->Overlays) {
        // Keeps the first animator found among the overlays.
        if (overlay && !overlayAnimation) overlayAnimation = overlay->Get<SpriteAnimator>();
    }
    if (!overlayAnimation) return;
    overlaySpriteName = entries.front();
    const double lift = OverlayTiltControlled && entries.size() >= 2 ? ToNumber(entries[1]).value_or(0) : 0;
    overlayAnimation->node().MoveBy(overlayAnimation->node().Up() * (static_cast<float>(lift) / pixelsPerUnit));
}

void ResourceAnimationView::UpdateFill() {
    const TileEntity& storage = *GetTileEntity();
    const auto cap = static_cast<float>(storage.GetResourceCapForDisplay(resourceType));
    // A cap of zero counts as empty, which avoids a division by zero.
    const float percent = cap > 0 ? static_cast<float>(storage.GetResourceAmountForDisplay(resourceType)) / cap : 0;
    const int frame = FrameForFill(percent);
    // With 600 of 1000 the frame is 2; at 700 it is still 2, so nothing is redrawn.
    if (std::exchange(stateFrame, frame) != frame) SetResourceFrame(frame, percent);
}

void ResourceAnimationView::SetResourceFrame(int frame, float /*percent*/) {
    if (overlayAnimation)
        TileViewUtils::SetAnimationClipName(*overlayAnimation, overlaySpriteName + "_" + std::to_string(frame));
    for (const auto& body : EntityView()->BaseAnimations) {
        if (body) body->SetFrame(frame);
    }
    // Frame 1 is the recorded height. Frame 0 puts the sparkle a third of SparkleTiltAmount to the
    // other side of it, and frame 3 two thirds along.
    if (LevelledSparkle)
        LevelledSparkle->SetLocalY(SparkleTileStart + SparkleTiltAmount * static_cast<float>(frame - 1) / kFullFrame);
}

void ResourceAnimationView::OnResourceAmountChanged(const Cost& cost) {
    auto* building = node().Get<StructureViewComponent>();
    const bool seen = WorldView::current() && !WorldView::current()->PausedRendering;
    // The spring effect is for gains that the player can see, in a resource this building stores.
    // The fill below is updated in every case, so withdrawals and changes made while rendering is
    // paused still count.
    if (building && seen && cost.amount > 0 && GetTileEntity()->IsResourceStorage(cost.resource)) {
        building->DoResourceSpringEffect(cost, "store");
    }
    UpdateFill();
}

// ---- The shrine ----

BRAMBLE_COMPONENT(EssenceShrineView);

void EssenceShrineView::Describe(ComponentType<EssenceShrineView>& type) {
    type.Field("BambooSprite", &EssenceShrineView::BambooSprite);
    type.Field("BambooAnimation", &EssenceShrineView::BambooAnimation);
    type.Field("SplashAnimation", &EssenceShrineView::SplashAnimation);
    type.Field("Particles", &EssenceShrineView::Particles);
}

void EssenceShrineView::Start() {
    if (const TileEntity* shrine = GetTileEntity()) {
        const std::vector<std::string> entries = shrine->Template()->GetOverlaySprites();
        if (BambooSprite && entries.size() >= 2) BambooSprite->SetSprite(entries[1]);
        randPlayDelay = views::Chance().Range(0.0f, 2.0f);
        SetFlowing(false);
    }
    // Comes last because it reaches SetResourceFrame through UpdateFill, and that needs
    // randPlayDelay to be drawn already. The SetFlowing(false) above would also come too late to
    // set the state at rest.
    ResourceAnimationView::Start();
}

void EssenceShrineView::SetResourceFrame(int frame, float percent) {
    ResourceAnimationView::SetResourceFrame(frame, percent);
    if (Approximately(percent, 1) || !IsWorldFriendly()) {
        SetFlowing(false);
        // A negative delay cancels a start that is still pending, so FrameStep does not turn the
        // water on afterwards.
        playDelay = -1;
    } else if (playDelay <= 0) {
        // A countdown already under way is left alone, so further changes of frame do not put the
        // start off.
        playDelay = randPlayDelay;
    }
}

void EssenceShrineView::FrameStep() {
    if (playDelay <= 0) return;
    playDelay -= Time::Delta();
    if (playDelay <= 0) SetFlowing(true);
}

void EssenceShrineView::SetFlowing(bool flowing) {
    views::SetActive(Particles, flowing);
    for (const auto& animation : {BambooAnimation, SplashAnimation}) {
        // A later change of frame can run the delay again while the water is flowing. The
        // IsPlaying check keeps that from restarting the clips.
        if (animation && flowing && !animation->IsPlaying()) animation->Play();
        if (animation && !flowing) animation->Stop();
    }
}

// ---- The converter ----

BRAMBLE_COMPONENT(OnyxConverterBuildingView);

void OnyxConverterBuildingView::Describe(ComponentType<OnyxConverterBuildingView>& type) {
    type.Field("Bucket", &OnyxConverterBuildingView::Bucket);
    type.Field("Onyx", &OnyxConverterBuildingView::Onyx);
    type.Field("BucketUpPos", &OnyxConverterBuildingView::BucketUpPos);
    type.Field("BucketDownPos", &OnyxConverterBuildingView::BucketDownPos);
}

void OnyxConverterBuildingView::Start() {
    const bool isCanvas = IsWorldMode(TileWorldMode::Canvas);
    views::SetActive(Bucket, isCanvas);
    if (isCanvas && GetTileEntity())
        conversionComponent = GetTileEntity()->FindComponentType<ConversionBuildingComponent>();
    // Outside the canvas mode the component stays null, so there is neither a callback nor any
    // polling.
    if (!conversionComponent) return;
    conversionComponent->OnStateChanged.Add(this, [this] { CheckState(false); });
    // Forced, because the first state may equal the initial value of prevState and the bucket
    // would then not be placed.
    CheckState(true);
}

// A conversion ends by the clock, with no event.
void OnyxConverterBuildingView::FrameStep() {
    constexpr float kPollSeconds = 2;
    updateFreq += Time::Delta();
    if (updateFreq <= kPollSeconds) return;
    updateFreq = 0;
    // Polled while a conversion runs, since other changes arrive through OnStateChanged. The end
    // can therefore show about two seconds late.
    if (conversionComponent && prevState == ConversionState::conversionInProgress) CheckState(false);
}

void OnyxConverterBuildingView::CheckState(bool force) {
    const ConversionState state = conversionComponent->GetConversionState();
    // The exchange comes first, so the new state is recorded on a forced call too.
    if (std::exchange(prevState, state) == state && !force) return;
    views::SetActive(Onyx, state == ConversionState::readyToCollect);
    MoveBucketTo(state == ConversionState::conversionInProgress ? BucketDownPos : BucketUpPos);
}

void OnyxConverterBuildingView::MoveBucketTo(const Ref<Node>& marker) {
    // Finishes a move still under way, so that two tweens do not pull at the bucket together.
    tween.Complete();
    if (!Bucket || !marker) return;
    // Position and scale are copied as local values, so the markers line up with the bucket when
    // they share its parent.
    tween = Tweens::To(*Bucket, 0.5f)
                .LocalPosition(marker->LocalPosition())
                .Scale(marker->LocalScale())
                .Ease(EaseType::EaseOutCubic);
}

}  // namespace bramble
