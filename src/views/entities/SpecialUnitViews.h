#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/tween/Tween.h"
#include "views/entities/BaseWorldComponent.h"
#include "views/world/TileViewUtils.h"

namespace bramble {

class VillagerEntityComponent;
class ViewAsset;
struct ConeDamageSettings;

/// A flyer's sounds, wing beats and breath, timed by the events on its clips.
class DragonViewComponent : public BaseWorldComponent {
public:
    static void Describe(ComponentType<DragonViewComponent>& type);

    /// These follow the template's sound prefix.
    std::string TeleportOutSoundName, TeleportInSoundName, FlapSoundName;
    Ref<Node> FlapEffectHolder;
    const ViewAsset* FlapEffect = nullptr;
    /// Nodes with emitters.
    std::vector<Ref<Node>> AttackEffects;

protected:
    void Start() override;

private:
    void OnMessage(TileEntityMessageType type);
    void OnAnimationEventTriggered(const std::string& event);
    void ActivateAttackEffects() const;

    Ref<Node> _flapEffect;
};

/// Flames that shrink with the unit's power, and go out while it is frozen.
class FireDemonViewComponent : public BaseWorldComponent {
public:
    static void Describe(ComponentType<FireDemonViewComponent>& type);

    void SetFireActive(bool active) const;
    float GetPowerPercentage() const;

    Ref<Node> FireHigh, FireMedium, FireLow;

protected:
    void Start() override;
    void FrameStep() override { SetFireActive(fireEnabled); }

private:
    bool fireEnabled = true;
};

/// An aura that shows in a fight, until the unit dies.
class NecromanderViewComponent : public BaseWorldComponent {
public:
    static void Describe(ComponentType<NecromanderViewComponent>& type);

    bool ShouldShowAmbientEffect() const {
        return IsWorldMode(TileWorldMode::Battle) || IsWorldMode(TileWorldMode::Replay);
    }

    Ref<Node> AmbientEffect;

protected:
    void Start() override;
};

/// The mishaps of a villager.
class VillagerViewComponent : public BaseWorldComponent {
public:
    static void Describe(ComponentType<VillagerViewComponent>& type);

    void SetVillagerEntityComponent(VillagerEntityComponent& villager);
    bool IsOnFire() const { return onFire; }
    void GoOnFire();
    void PutOutFire();
    void SpawnSnowAngel();

private:
    void Squash(const std::array<float, 3>& heights);

    bool onFire = false;
    Ref<Node> fire;
    Tween squashing;
};

/// The build-up and the blast of a unit that explodes when it dies, placed by the way it faces.
class ExplosiveDyingViewComponent : public BaseWorldComponent {
public:
    static void Describe(ComponentType<ExplosiveDyingViewComponent>& type);

    bool HasExploded() const { return haveExplode; }

    const ViewAsset* BuildUpEffect = nullptr;
    Ref<Node> BuildUpEffectHolder, BuildUpEffectHolderLeft, BuildUpEffectHolderRight;
    const ViewAsset* ExplosiveDeathEffect = nullptr;
    Ref<Node> ExplosiveDeathEffectHolder, ExplosiveDeathEffectHolderLeft, ExplosiveDeathEffectHolderRight;
    /// A whole event name.
    std::string ExplosiveDeathSoundName;

protected:
    void Start() override;

private:
    void OnBuildUp();
    void OnExplosiveDeath();
    Node& ChooseHolderBasedOnFacingDirection(const Ref<Node>& centre, const Ref<Node>& left,
                                             const Ref<Node>& right) const;

    bool haveExplode = false;
    FacingDirections facingDirection = FacingDirections::Up;
};

/// Effects turned along a cone-shaped attack.
class ConeDamageViewComponent : public BaseWorldComponent {
public:
    static void Describe(ComponentType<ConeDamageViewComponent>& type);

    std::vector<const ViewAsset*> ConeDamageEffect;
    Ref<Node> ConeDamageHolder;

    /// The angle of (x, y) in radians, 0 for the zero vector whatever the signs of its zeros.
    static float DoAtan2(float y, float x);

protected:
    void Start() override;

private:
    void OnConeDamage(const ConeDamageSettings& settings);
};

}  // namespace bramble
