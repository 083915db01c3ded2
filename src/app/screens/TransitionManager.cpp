/*
 * Keeps one cover over the screen from ToBamboo until the animation started by TransitionOut has
 * finished. FrameStep then removes it and gives UI input back; removeAnimationWhenFinished marks a
 * cover that is on its way out.
 */
#include "app/screens/TransitionManager.h"

#include "foundation/Logger.h"
#include "platform/scene/KeyframePlayer.h"
#include "platform/scene/ViewAsset.h"
#include "ui/root/RootUI.h"

namespace bramble {
namespace {

constexpr char kCover[] = "Transitions/DoorTransition";
constexpr char kOutAnimation[] = "DoorOut";

}  // namespace

BRAMBLE_COMPONENT(TransitionManager);

void TransitionManager::ToBamboo() {
    if (!PrepareForNextTransition()) return;
    DisableUiCamera();
    Logger::LogCh(LogChannels::UI, fmt::format("Transition Load: {}", kCover));
    transitionGO = Instantiate(kCover);
    transitionGO->survivesSceneLoads = true;
}

bool TransitionManager::PrepareForNextTransition() {
    // A cover on its way out is replaced by a new one, while one that is staying is kept.
    if (removeAnimationWhenFinished) RemoveCover();
    return !HasTransition();
}

void TransitionManager::TransitionOut() {
    if (!HasTransition()) return;
    Logger::LogCh(LogChannels::UI, "Transition: Out");
    // Repeated calls do not restart the animation, since only the first finds the flag unset.
    if (!std::exchange(removeAnimationWhenFinished, true)) Animation()->Play(kOutAnimation);
}

bool TransitionManager::IsPlaying() const { return HasTransition() && Animation()->IsPlaying(); }

Routine TransitionManager::WaitForTransition() const {
    while (IsPlaying()) co_await NextFrame();
}

void TransitionManager::DisableUiCamera() {
    blockUI = true;
    RootUI::DisableUIInteraction();
}

void TransitionManager::EnableUiCamera() {
    blockUI = false;
    RootUI::EnableUIInteraction();
}

void TransitionManager::FrameStep() {
    // Every frame, because a new scene brings a new UI root, whose input is on.
    if (blockUI) RootUI::DisableUIInteraction();
    // Without a cover IsPlaying is false, so input returns even if the cover was destroyed on its
    // way out.
    if (!removeAnimationWhenFinished || IsPlaying()) return;
    Logger::LogCh(LogChannels::UI, "Transition: Finished");
    RemoveCover();
    EnableUiCamera();
}

void TransitionManager::RemoveCover() {
    // Destroyed at once, because PrepareForNextTransition asks HasTransition straight afterwards.
    if (transitionGO) transitionGO->DestroyNow();
    removeAnimationWhenFinished = false;
}

// Needs a cover; callers test HasTransition first.
KeyframePlayer* TransitionManager::Animation() const { return transitionGO->GetInChildren<KeyframePlayer>(); }

}  // namespace bramble
