#pragma once

#include <string>
#include <vector>

#include "views/entities/BaseWorldComponent.h"
#include "world/Target.h"

namespace bramble {

class GiantBoulderTroopComponent;
class ParticleEmitter;
class ViewAsset;

/// Plays a projectile's clip, and turns it along its flight or spins it.
class ProjectileViewComponent : public BaseWorldComponent {
protected:
    void WhenCreated() override;
    void Start() override;
    void FrameStep() override;

private:
    void StartSpinning(const TileEntity& projectile);

    bool shouldRotate = false;
    /// Degrees a second.
    float rotationPerSec = 0;
    /// How far a shuriken has spun.
    float rotation = 0;
};

/// Leaves a projectile's particles and trail to fade where it ends, and sets off its explosion.
class ProjectileAnimationView : public BaseWorldComponent {
public:
    static void Describe(ComponentType<ProjectileAnimationView>& type);

    void OnEntityDestroy();

    std::vector<Ref<ParticleEmitter>> ParticleEmitters;
    const ViewAsset* ExplosionViewAsset = nullptr;
    bool persistentTrail = true;
    bool persistentParticleSystems = true;
};

class GiantBoulderView : public BaseWorldComponent {
public:
    /// Degrees a second.
    static constexpr float GIANT_BOULDER_ROLL_SPEED = 200;

    static void Describe(ComponentType<GiantBoulderView>& type);

    void Explode();

    Ref<Node> GiantBoulder;
    const ViewAsset* BounceEffect = nullptr;
    const ViewAsset* TrailEffect = nullptr;
    const ViewAsset* ExplosionEffect = nullptr;
    Ref<Node> TrailEffectHolder;
    Ref<Node> RollingOverlay;
    /// Both follow the template's sound prefix.
    std::string BounceSound, ExplosionSound;
    /// Active while the rumble should be heard.
    Ref<Node> RollingSoundTrigger;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void SetRolling(bool rolling);
    void SpawnBeside(const ViewAsset* effect) const;
    void OnCollide();
    void OnLand();
    void OnHitEdgeOfMap();

    Ref<GiantBoulderTroopComponent> _giantBoulder;
    Ref<Node> _trailViewObject;
};

/// A bolt from `Source` to `TargetPos`. It goes when its parts have, and after `animationTime` at the latest.
class LighteningView : public Component {
public:
    static void Describe(ComponentType<LighteningView>& type);

    Vector3 GetEndPosition() const { return {TargetPos.x, EndHeight, TargetPos.y}; }

    Ref<TileEntity> Source;
    bramble::Target Target;
    Vector2 TargetPos;
    float EndHeight = 0.2f;
    std::vector<Ref<Node>> StartPoints, EndPoints;
    /// One unit long, hanging down from its origin.
    Ref<Node> Line;
    float animationTime = 6;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void Stretch();

    /// Kept apart from `Source` and `Target`, which may be gone before the bolt is.
    std::optional<Vector3> startingPosition;
    bool hasTarget = false;
    float timeSoFar = 0;
};

/// On the asset of a projectile that is a bolt.
class LightningSpawner : public BaseWorldComponent {
public:
    static void Describe(ComponentType<LightningSpawner>& type);

    const bramble::ViewAsset* ViewAsset = nullptr;

protected:
    void Start() override { Strike(); }

private:
    void Strike();

    bool hasStruck = false;
};

/// A prop that spins ever faster.
class RollingRock : public Component {
public:
    static void Describe(ComponentType<RollingRock>& type);

    /// Radians a second, each second.
    float rollTorque = 0;

protected:
    void FixedStep() override;

private:
    float angularVelocity = 0;
};

}  // namespace bramble
