#pragma once

#include <limits>
#include <vector>

#include "platform/scene/Component.h"

namespace bramble {

class ParticleEmitter;

class DestroyAfterTime : public Component {
public:
    static void Describe(ComponentType<DestroyAfterTime>& type);

    float DestroyTime = 2;

protected:
    void FrameStep() override;
};

/// Destroys its node once a check, made at intervals even while the node is inactive, says that it is done.
class DestroyWhenDone : public Component {
protected:
    explicit DestroyWhenDone(float interval) : interval(interval) {}
    virtual bool IsDone() const = 0;
    void Start() override;

private:
    static Routine Watch(Ref<DestroyWhenDone> self, float interval);

    float interval;
};

class DestroyOnEmpty : public DestroyWhenDone {
public:
    DestroyOnEmpty() : DestroyWhenDone(0.25f) {}

private:
    bool IsDone() const override { return node().Children().empty(); }
};

class DestroyOnEndAnimation : public DestroyWhenDone {
public:
    DestroyOnEndAnimation() : DestroyWhenDone(0.1f) {}

private:
    bool IsDone() const override;
};

class DestroyWhenParticleEffectsAreFinished : public Component {
protected:
    void Start() override;
    void FrameStep() override;

private:
    std::vector<Ref<ParticleEmitter>> particleSystems;
};

/// For decoration that a weak device does without.
class DiabledOnLowPerformance : public Component {
protected:
    void WhenCreated() override;
};

/// For parts that only help to author an asset.
class RemoveOnStart : public Component {
protected:
    void WhenCreated() override { node().Destroy(); }
};

class ClearTrailRenderer : public Component {
protected:
    void Start() override;
};

/// Sets the emitters on and below its node free, so that their particles outlive it.
class PersistentParticleEffect : public Component {
protected:
    void Start() override;
};

/// Activates its targets (by default its children) after a fuse, and later stops their particles.
class TimeEnabler : public Component {
public:
    static void Describe(ComponentType<TimeEnabler>& type);

    float fuseSeconds = 5;
    /// 0 lets them run on.
    float disableEmitterSeconds = 1;
    std::vector<Ref<Node>> targets;

protected:
    void WhenCreated() override;
    void Start() override;

private:
    static Routine Burn(Ref<TimeEnabler> self);
};

/// Activates parts that the asset leaves inactive, so that they show in the game but not in portraits.
class ActiveIfRunning : public Component {
public:
    static void Describe(ComponentType<ActiveIfRunning>& type);

    std::vector<Ref<Node>> targets;

protected:
    void Start() override;
};

/// Switches its targets off for one frame now and again, which restarts their particles and animations.
class RefreshViewObject : public Component {
public:
    static void Describe(ComponentType<RefreshViewObject>& type);

    std::vector<Ref<Node>> TargetViewObjects;
    float DelayBetweenRefreshSeconds = 0;

protected:
    void FrameStep() override;

private:
    double timeOfLastRefresh = std::numeric_limits<float>::lowest();
};

}  // namespace bramble
