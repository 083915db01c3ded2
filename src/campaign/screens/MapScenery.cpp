/*
 * Brings the campaign map's surroundings to life: land that loads as the camera moves, decals,
 * props, camera limits and clouds. Land and props look at the camera's position in each frame.
 * Decals listen to the profile's flag changes, while barriers and clouds re-check a node's
 * completion at start and on each MapWasUpdated. A decal first decides whether it should be shown,
 * then may hand the change to an animator, whose callback applies the final state.
 */
#include "campaign/screens/MapScenery.h"

#include "app/GameManager.h"
#include "campaign/NodeProgression.h"
#include "campaign/screens/MapView.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "foundation/Rounding.h"
#include "foundation/Time.h"
#include "profile/UserProfile.h"
#include "services/device/BrambleDevice.h"
#include "ui/Ui.h"
#include "views/camera/IsoCamera.h"
#include "views/effects/SpriteEffects.h"
#include "views/shaders/DynamicSpriteKitSprite.h"

namespace bramble {
namespace {

// Without a profile nothing counts as completed, so a barrier with a node id keeps limiting and
// the clouds are left alone.
bool HasCompleted(const std::string& nodeId) {
    const UserProfile* player = GameManager::profile();
    return player && player->NodeProgression().HasCompletedNode(nodeId);
}

/// True in the frame in which a running timer reaches 0.
bool RunsOut(float& timer) {
    // A timer at 0 or below is idle, so the end is reported once: from 0.03 with frames of 0.02 it
    // gives false at 0.01, true at -0.01, then false again. A timer set to 0 does not report at
    // all, so a particle animator that plays needs a finishTime above 0.
    if (timer <= 0) return false;
    timer -= Time::Delta();
    return timer <= 0;
}

}  // namespace

BRAMBLE_COMPONENT(MapBackground);
BRAMBLE_COMPONENT(MapDecalAnimator);
BRAMBLE_COMPONENT(MapDecalParticleAnimator);
BRAMBLE_COMPONENT(MapDecalView);
BRAMBLE_COMPONENT(MapPropAutoHide);
BRAMBLE_COMPONENT(MapPanBarrier);
BRAMBLE_COMPONENT(TriggerOnNodeCompletion);

// ---- The land ----

void MapBackground::Describe(ComponentType<MapBackground>& type) {
    type.Field("RunInEditor", &MapBackground::RunInEditor);
    type.Field("Camera", &MapBackground::Camera);
    type.Field("LocalMapSectionPathPrefix", &MapBackground::LocalMapSectionPathPrefix);
    type.Field("StreamedMapSectionPathPrefix", &MapBackground::StreamedMapSectionPathPrefix);
}

void MapBackground::Start() {
    const GlobalSettings& settings = GameManager::gameConfig()->globalSettings();
    for (int i = 0; i < settings.numberOfMapSections; ++i) {
        // With 3 bundled sections, index 2 gives "ab/MapSection3" and index 3 gives
        // "s3/MapSection4": the index counts from 0, the names from 1.
        const bool local = i < settings.bundledMapSections || RunInEditor;
        const std::string path =
            (local ? LocalMapSectionPathPrefix : StreamedMapSectionPathPrefix) + std::to_string(i + 1);
        Node& holder = node().AddChild(path);
        holder.SetLocalX(static_cast<float>(i) * sizePerSection);
        auto& section = holder.Add<DynamicSpriteKitSprite>();
        section.AutoLoad = RunInEditor;
        section.SetPath(path, RunInEditor);
        // The order must match the places along x, because GetCurrentIndex turns a camera position
        // straight into an index of this list.
        sections.emplace_back(section);
    }
    // Only the section under the camera is requested here; FrameStep brings in its neighbours
    // later.
    if (!sections.empty()) sections[static_cast<std::size_t>(GetCurrentIndex())]->Load();
}

int MapBackground::GetCurrentIndex() const {
    // The check for an empty list also protects the clamp below, whose upper bound would otherwise
    // be -1.
    if (!Camera || sections.empty()) return 0;
    const float along = (Camera->node().Position().x - node().Position().x) / sizePerSection;
    // The shift by 0.25 moves the change of section from halfway to three quarters of a section's
    // width: at 0.7 widths 0.45 rounds to 0, at 0.8 widths 0.55 rounds to 1. Positions beyond
    // either end get the first or last section.
    return std::clamp(RoundHalfEvenToInt(along - 0.25f), 0, static_cast<int>(sections.size()) - 1);
}

void MapBackground::FrameStep() {
    if (sections.empty()) return;
    const int index = GetCurrentIndex();
    DynamicSpriteKitSprite& current = *sections[static_cast<std::size_t>(index)];
    // Neighbours have to wait until the section under the camera is loaded, so what the player
    // looks at comes first.
    current.Loaded ? SetVisibleRange(index) : current.Load();
}

void MapBackground::SetVisibleRange(int index) {
    const bool thrifty = BrambleDevice::IsLowMemory() || BrambleDevice::IsLowPerformance();
    for (int i = 0; const auto& section : sections) {
        const bool near = std::abs(i++ - index) <= 1;
        // Returning after one request spreads the loading over frames, left neighbour first. At
        // index 3 a missing section 2 is requested now, and 4 is looked at only in a later frame;
        // so is the unloading of sections further right.
        if (near && !section->Loaded) return section->Load();
        if (!near && thrifty) section->Unload();
    }
}

// ---- Decals ----

void MapDecalAnimator::Describe(ComponentType<MapDecalAnimator>& type) {
    type.Handler("OnAnimationFinish", &MapDecalAnimator::OnAnimationFinish);
}

void MapDecalAnimator::DoAnimation(bool appearing, std::function<void()> done) {
    // Stored before the start, since an animator that takes no time calls OnAnimationFinish from
    // within StartAnimation.
    callback = std::move(done);
    StartAnimation(appearing);
}

void MapDecalAnimator::OnAnimationFinish() {
    // Runs a copy, so the function stays alive even if it sets a new callback. The member is not
    // cleared, so a further finish would call it again.
    if (const auto done = callback) done();
}

void MapDecalParticleAnimator::Describe(ComponentType<MapDecalParticleAnimator>& type) {
    type.Field("playOnAppear", &MapDecalParticleAnimator::playOnAppear);
    type.Field("playOnDisappear", &MapDecalParticleAnimator::playOnDisappear);
    type.Field("hideTime", &MapDecalParticleAnimator::hideTime);
    type.Field("finishTime", &MapDecalParticleAnimator::finishTime);
}

void MapDecalParticleAnimator::StartAnimation(bool appearing) {
    // A direction that has no effect to play finishes at once, so the decal still changes.
    if (!(appearing ? playOnAppear : playOnDisappear)) return OnAnimationFinish();
    node().SetActive(true);
    hideTimer = hideTime;
    finishTimer = finishTime;
}

void MapDecalParticleAnimator::FrameStep() {
    // Checked before hiding, so when both timers end in the same frame the decal changes while the
    // effect's node is still active.
    if (RunsOut(finishTimer)) OnAnimationFinish();
    if (RunsOut(hideTimer)) node().SetActive(false);
}

void MapDecalView::Describe(ComponentType<MapDecalView>& type) {
    type.Field("animator", &MapDecalView::animator);
    type.Field("notFlags", &MapDecalView::notFlags);
    type.Field("reqFlags", &MapDecalView::reqFlags);
    type.Field("overrideFlags", &MapDecalView::overrideFlags);
    type.Field("RequiredSeason", &MapDecalView::RequiredSeason);
    type.Field("NotInSeason", &MapDecalView::NotInSeason);
}

void MapDecalView::Start() {
    UserProfile* profile = GameManager::profile();
    if (!profile) return;
    // The first state is applied without animation; only later flag changes may animate. The
    // season is read at these same moments, not in between.
    SetFlags(*profile, false);
    profile->OnFlagsChanged.Add(this, [this, profile] { SetFlags(*profile, true); });
}

void MapDecalView::SetFlags(const UserProfile& profile, bool animated) {
    const GameConfig& content = *GameManager::gameConfig();
    const bool shown = IsEnabledForFlags(profile.GetOnboardingFlags()) &&
                       (RequiredSeason.empty() || content.isSeasonActive(RequiredSeason)) &&
                       (NotInSeason.empty() || !content.isSeasonActive(NotInSeason));
    // Animates only a real change. A flag change that leaves the result as it was applies the
    // state directly, even if an animation is still running.
    const bool changed = std::exchange(isEnabled, shown) != shown;
    SetState(animated && changed);
}

bool MapDecalView::IsEnabledForFlags(const std::vector<std::string>& flags) const {
    const auto isHeld = [&](const std::string& flag) { return Contains(flags, flag); };
    // With reqFlags A and B and notFlags C, holding A and B shows the decal and holding all three
    // hides it, unless an override flag is held too. Three empty lists show it. The season
    // conditions in SetFlags apply even to an override.
    return std::ranges::any_of(overrideFlags, isHeld) ||
           (std::ranges::none_of(notFlags, isHeld) && std::ranges::all_of(reqFlags, isHeld));
}

void MapDecalView::SetState(bool animated) {
    if (!animated || !animator) return node().SetActive(isEnabled);
    // The node keeps its old state until the animator finishes. The callback reads isEnabled only
    // then, so the latest decision wins if the flags changed meanwhile.
    animator->DoAnimation(isEnabled, Guarded(this, [this] { SetState(false); }));
}

// ---- Props, barriers and clouds ----

void MapPropAutoHide::Describe(ComponentType<MapPropAutoHide>& type) {
    type.Field("Target", &MapPropAutoHide::Target);
    type.Field("CutOff", &MapPropAutoHide::CutOff);
}

void MapPropAutoHide::SetTargetEnable(bool enabled) { UIUtils::SetActiveIfExists(Target, enabled); }

void MapPropAutoHide::FrameStep() {
    const MapView* map = MapView::current();
    if (!map || !map->IsoCamera) return;
    // Only the distance along x counts, measured from this node and not from Target. With a CutOff
    // of 20 and the prop at 30, a camera at 50 still keeps the target active.
    SetTargetEnable(std::abs(map->IsoCamera->node().Position().x - node().Position().x) <= CutOff);
}

void MapPanBarrier::Describe(ComponentType<MapPanBarrier>& type) {
    type.Field("dismissOnNodeId", &MapPanBarrier::dismissOnNodeId);
    type.Field("IsLimiting", &MapPanBarrier::IsLimiting);
    type.Field("Vertical", &MapPanBarrier::Vertical);
    type.Handler("MapWasUpdated", &MapPanBarrier::MapWasUpdated);
}

void MapPanBarrier::MapWasUpdated() {
    // With no node id the authored IsLimiting stays in force.
    if (!dismissOnNodeId.empty()) IsLimiting = !HasCompleted(dismissOnNodeId);
}

void TriggerOnNodeCompletion::Describe(ComponentType<TriggerOnNodeCompletion>& type) {
    type.Field("NodeId", &TriggerOnNodeCompletion::NodeId);
    type.Field("CloudsToPush", &TriggerOnNodeCompletion::CloudsToPush);
    type.Handler("MapWasUpdated", &TriggerOnNodeCompletion::MapWasUpdated);
}

bool TriggerOnNodeCompletion::ShouldPushClouds() const {
    // Reads the profile unchecked, so call it only when there is one; MapWasUpdated makes sure
    // through HasCompleted. With no record of what the player saw, the completion counts as new.
    const auto& seen = GameManager::profile()->SeenNodeProgression;
    return !seen || !seen->HasCompletedNode(NodeId);
}

// The map is updated several times as it opens, and a second push would fight the first.
void TriggerOnNodeCompletion::MapWasUpdated() {
    if (!CloudsToPush || !HasCompleted(NodeId) || !GameManager::gameConfig()->GetNodeTemplate(NodeId)) return;
    // Once the seen progress includes the node, the clouds are simply switched off, also on an
    // update that follows a push.
    if (!ShouldPushClouds()) return CloudsToPush->node().SetActive(false);
    if (!std::exchange(pushed, true)) CloudsToPush->PushClouds();
}

}  // namespace bramble
