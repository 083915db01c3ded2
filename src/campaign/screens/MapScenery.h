#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace bramble {

class CloudPusher;
class DynamicSpriteKitSprite;
class IsoCamera;
class UserProfile;

/// The painted land, as a row of sections of which at most one is loaded in a frame.
class MapBackground : public Component {
public:
    static constexpr float sizePerSection = 14.826087f;

    static void Describe(ComponentType<MapBackground>& type);

    /// Of the section under the camera.
    int GetCurrentIndex() const;
    /// Loads a neighbour of that section. A weak device lets go of the others.
    void SetVisibleRange(int index);

    /// Loads every section at once, from the built-in pictures, for a look at the whole.
    bool RunInEditor = false;
    Ref<IsoCamera> Camera;
    std::string LocalMapSectionPathPrefix = "ab/MapSection";
    std::string StreamedMapSectionPathPrefix = "s3/MapSection";
    std::vector<Ref<DynamicSpriteKitSprite>> sections;

protected:
    void Start() override;
    void FrameStep() override;
};

/// The coming or going of a decal. This kind takes no time.
class MapDecalAnimator : public Component {
public:
    static void Describe(ComponentType<MapDecalAnimator>& type);

    void DoAnimation(bool appearing, std::function<void()> done);
    virtual void StartAnimation(bool /*appearing*/) { OnAnimationFinish(); }
    void OnAnimationFinish();

    std::function<void()> callback;
};

/// Shows its own node for a while, and lets the decal change behind it. It must not lie below the decal.
class MapDecalParticleAnimator : public MapDecalAnimator {
public:
    static void Describe(ComponentType<MapDecalParticleAnimator>& type);

    void StartAnimation(bool appearing) override;

    bool playOnAppear = false;
    bool playOnDisappear = false;
    float hideTime = 0;
    float finishTime = 0;

protected:
    void FrameStep() override;

private:
    float finishTimer = 0;
    float hideTimer = 0;
};

/// A decoration that depends on the player's onboarding flags and on the season.
class MapDecalView : public Component {
public:
    static void Describe(ComponentType<MapDecalView>& type);

    void SetFlags(const UserProfile& profile, bool animated);
    bool IsEnabledForFlags(const std::vector<std::string>& flags) const;
    void SetState(bool animated);

    Ref<MapDecalAnimator> animator;
    std::vector<std::string> notFlags, reqFlags;
    /// Any of these outweighs the other two lists.
    std::vector<std::string> overrideFlags;
    std::string RequiredSeason, NotInSeason;
    bool isEnabled = false;

protected:
    void Start() override;
};

/// Keeps its target active only while the camera is near.
class MapPropAutoHide : public Component {
public:
    static void Describe(ComponentType<MapPropAutoHide>& type);

    void SetTargetEnable(bool enabled);
    bool IsTargetEnabled() const { return Target && Target->IsActiveSelf(); }

    Ref<Node> Target;
    float CutOff = 0;

protected:
    void WhenCreated() override { SetTargetEnable(false); }
    void FrameStep() override;
};

/// A right-hand limit of the camera, which may fall when a node is completed.
class MapPanBarrier : public Component {
public:
    static void Describe(ComponentType<MapPanBarrier>& type);

    void MapWasUpdated();

    std::string dismissOnNodeId;
    bool IsLimiting = false;
    /// Marks one that serves as a top or bottom limit.
    bool Vertical = false;

protected:
    void Start() override { MapWasUpdated(); }
};

/// Blows a bank of clouds away the first time that the player sees a node completed; afterwards they are not there.
class TriggerOnNodeCompletion : public Component {
public:
    static void Describe(ComponentType<TriggerOnNodeCompletion>& type);

    void MapWasUpdated();
    bool ShouldPushClouds() const;

    std::string NodeId;
    Ref<CloudPusher> CloudsToPush;

protected:
    void Start() override { MapWasUpdated(); }

private:
    bool pushed = false;
};

}  // namespace bramble
