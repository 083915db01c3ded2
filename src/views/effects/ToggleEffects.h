#pragma once

#include <string>
#include <vector>

#include "views/effects/EntityListeners.h"
#include "views/entities/BaseWorldComponent.h"
#include "views/world/TileViewUtils.h"

namespace bramble {

class KeyframePlayer;
class ParticleEmitter;
class SpriteAnimator;

/// Switches something on and off by the entity's messages.
class MessageToggle : public EntityMessageListener {
public:
    static void Describe(ComponentType<MessageToggle>& type);

    bool StartEnabled = false;
    Messages enableEvents, disableEvents;
    /// The second list switches back on only what the first one switched off.
    Messages disableActiveAndRememberEvents, reenableRememberedEvents;

protected:
    virtual bool IsOn() const = 0;
    virtual void Switch(bool on) = 0;
    void Start() override;
    void OnMessage(TileEntityMessageType type) override;
    /// The enable and disable lists.
    void SwitchByLists(TileEntityMessageType type);
    /// The remember and re-enable lists.
    void SwitchByMemory(TileEntityMessageType type);

private:
    bool remembered = false;
};

class ToggleViewObjectActiveOnEvent : public MessageToggle {
public:
    static void Describe(ComponentType<ToggleViewObjectActiveOnEvent>& type);

    Ref<Node> targetViewObject;

private:
    bool IsOn() const override { return targetViewObject && targetViewObject->IsActiveSelf(); }
    void Switch(bool on) override;
};

class ToggleParticleOnEvent : public MessageToggle {
public:
    static void Describe(ComponentType<ToggleParticleOnEvent>& type);

    Ref<Node> particleEntity;
    std::vector<Ref<Node>> particleEntityList;
    Messages clearParticlesEvents;

private:
    std::vector<ParticleEmitter*> Emitters() const;
    bool IsOn() const override;
    void Switch(bool on) override;
    void OnMessage(TileEntityMessageType type) override;
};

/// Switches its own node by the way a unit faces. A facing in neither list changes nothing.
class ToggleViewObjectOnFacingDirection : public Component {
public:
    static void Describe(ComponentType<ToggleViewObjectOnFacingDirection>& type);

    Ref<Node> ViewObjectToCheckFacing;
    bool StartEnabled = false;
    std::vector<FacingDirections> EnabledFacingDirections, DisabledFacingDirections;

protected:
    void Start() override;

private:
    void OnChangeFacing(FacingDirections facing);
};

/// Its node is active only in one state of the entity.
class ActiveOnStateView : public EntityStateListener {
public:
    static void Describe(ComponentType<ActiveOnStateView>& type);

    void PrepareForPortrait() { OnStateChanged(TileEntityState_Idle); }

    TileEntityStateType state = TileEntityState_Idle;

private:
    void Start() override;
    void OnStateChanged(TileEntityStateType current) override { node().SetActive(current == state); }
};

/// Plays keyframe clips of its node when the entity enters and leaves a state.
class AnimationOnStateView : public EntityStateListener {
public:
    static void Describe(ComponentType<AnimationOnStateView>& type);

    TileEntityStateType State = TileEntityState_Idle;
    std::string Animation;
    /// Follows `Animation`.
    std::string AnimationAfter;
    /// On leaving the state.
    std::string AnimationAfterState;

private:
    void OnStateChanged(TileEntityStateType current) override;

    bool isOnState = false;
};

class AnimationOnAttack : public BaseWorldComponent {
public:
    static void Describe(ComponentType<AnimationOnAttack>& type);

    Ref<KeyframePlayer> Animation;

protected:
    void Start() override;
};

/// Stills and hides parts of a view in battles and replays.
class PausedOnUnfriendly : public BaseWorldComponent {
public:
    static void Describe(ComponentType<PausedOnUnfriendly>& type);

    std::vector<Ref<SpriteAnimator>> PauseList;
    std::vector<Ref<Node>> HideList;

protected:
    void Start() override;
};

}  // namespace bramble
