#pragma once

#include "app/SceneDestination.h"
#include "platform/scene/Component.h"

namespace bramble {

class KeyframePlayer;

/// The cover that hides the screen while a world is fetched and built. UI input is off for as long as it lives.
class TransitionManager : public Component {
public:
    /// A cover that is already up serves the new transition too.
    void ToBamboo();
    // There is one cover for every kind.
    void ToClouds() { ToBamboo(); }
    void ToTransitionType(TransitionType) { ToBamboo(); }
    void TransitionOut();

    bool HasTransition() const { return static_cast<bool>(transitionGO); }
    bool IsPlaying() const;
    Routine WaitForTransition() const;

    void DisableUiCamera();
    void EnableUiCamera();

protected:
    void FrameStep() override;

private:
    /// Tells whether a new cover is needed.
    bool PrepareForNextTransition();
    void RemoveCover();
    KeyframePlayer* Animation() const;

    Ref<Node> transitionGO;
    bool removeAnimationWhenFinished = false;
    bool blockUI = false;
};

}  // namespace bramble
