#pragma once

#include <limits>
#include <string>
#include <vector>

#include "foundation/Event.h"
#include "foundation/Vector.h"
#include "world/TileEntityComponent.h"

namespace bramble {

class ProjectileTemplate;

/// A guided projectile: follows its target, hits it, perhaps chains on, and vanishes if the target dies first.
class ProjectileEntityComponent : public TileEntityComponent {
public:
    void Init() override;
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;

    /// The point flown at; the projectile's own centre once it has no target.
    Vector2 GetTargetPosition() const;
    float GetDistanceFromStartPositionToTarget() const;

    Target currentTarget;
    Vector2 TargetPositionOnDamage;
    /// Raised with intensity and duration when the impact should shake the screen.
    Event<float, float> onShakeScreen;

    // Filled in by the projectile factory.
    TileEntity* projectileParent = nullptr;
    float attackDamage = 0;
    float speed = 0;
    float splashDamage = 0;
    std::string buffId;
    float buffTime = 0;
    float startHeight = 0;
    bool instantHit = false;
    int chainStep = 1;
    float chainRadius = 0;
    float minChainRadius = 0;
    float secondaryChance = 0;
    float secondaryDamage = 0;
    float secondarySplashTiles = 0;

protected:
    virtual void CalculateOffset();
    virtual void CalculateSpreadTilesOffset();
    virtual void UpdateParabola(float timeDelta);
    /// True on arrival.
    virtual bool ProgressTowardsTarget(float timeDelta);
    virtual bool TargetIsValid() const;
    virtual void FinishDoingDamage();
    virtual void DoDamageToTargets();
    virtual void SetTarget(const Target& target);

    const ProjectileTemplate& Template() const;

    Vector2 offset;
    Vector2 spreadOffset;

private:
    struct ChainCandidates {
        std::vector<TileEntity*> distant;
        std::vector<TileEntity*> close;
    };

    void UpdateInstantHit();
    bool ShouldUseParabolaFlight() const;
    void UpdateLinearFlight(float timeDelta);
    template <typename HeightStep>
    void FollowHeightPath(float timeDelta, HeightStep step);
    void DoDamage();
    void ShakeScreen();
    void DoChaining();
    const ProjectileTemplate& ChainTemplate() const;
    ChainCandidates FindChainCandidates() const;
    std::vector<TileEntity*> ChooseChainTargets() const;
    void SpawnUnguidedSpreadedChainProjectiles(const ProjectileTemplate& chained);
    void SpawnChainProjectile(const ProjectileTemplate& chained, float damage, TileEntity& target);

    Vector2 startPosition;
    float focusHeight = 0;
    bool firstUpdate = false;
    float endHeight = 0;
    float lastMag = std::numeric_limits<float>::max();
    bool ignoreWalls = false;
    float initialTileDistanceFromTarget = 0;
};

/// Flies to the spot where its target stood when it was fired, and damages the area there.
class UnguidedProjectileEntityComponent : public ProjectileEntityComponent {
protected:
    void CalculateOffset() override;
    void CalculateSpreadTilesOffset() override;
    bool TargetIsValid() const override { return !damageDone; }
    void FinishDoingDamage() override { damageDone = true; }
    void DoDamageToTargets() override;
    void SetTarget(const Target& target) override;

private:
    bool damageDone = false;
};

/// Drops straight down where its shooter placed it.
class FallFromSkyProjectileEntityComponent : public UnguidedProjectileEntityComponent {
protected:
    void CalculateOffset() override { offset = {}; }
    // The fall itself sets the height.
    void UpdateParabola(float) override {}
    bool ProgressTowardsTarget(float timeDelta) override;
};

}  // namespace bramble
