#pragma once

#include "views/entities/BaseWorldComponent.h"

namespace bramble {

class EntityTemplate;
class JadeLionBuildingEntityComponent;
class KeyframePlayer;
class ProjectileTurretTileEntityComponent;
class SpriteAnimator;
class TroopTemplate;
class TroopViewComponent;
enum class ClipWrap;

/// Aims a barrel whose clip has 13 frames, one for each 15 degrees of a half turn. The other half is mirrored.
class CannonAnimationView : public BaseWorldComponent {
public:
    static void Describe(ComponentType<CannonAnimationView>& type);

    /// 0 is straight down the screen, 90 to the right.
    void SetAngle(float newangle);
    void Shoot();
    void PrepareForPortrait(const EntityTemplate* shown);

    /// Turns with the aim, so that the recoil below it runs along the barrel.
    Ref<Node> Roter;
    Ref<SpriteAnimator> CannonAnimation;
    Ref<KeyframePlayer> ShootingAnimation;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void SetUpBarrel(const EntityTemplate& cannon);
    void AimAt(Vector3 target);
    void Idle();
    bool IsFrozen() const;

    Ref<ProjectileTurretTileEntityComponent> targetting;
    float idleTimer = 0.5f;
    float degree = -1;
    float scale = 1;
};

/// The first overlay is an archer, worked as a puppet; the others are plain sprites.
class ArcherTowerView : public BaseWorldComponent {
public:
    static void Describe(ComponentType<ArcherTowerView>& type);

    void PrepareForPortrait(const EntityTemplate* shown);

protected:
    void Start() override;

private:
    void ShowOverlaySprites(const std::vector<std::string>& names) const;
    void SetUpArcher(const TroopTemplate* archer);

    Ref<TroopViewComponent> TroopView;
};

/// A statue that stirs now and then at home, and is gone once what it holds has come out.
class JadeLionView : public BaseWorldComponent {
public:
    static void Describe(ComponentType<JadeLionView>& type);

    float MinWait = 2, MaxWait = 5;

protected:
    void FrameStep() override;

private:
    void OnVisualsSetup();
    void OnStateChanged(TileEntityStateType state);
    void PlayActiveClip(ClipWrap wrap);
    void WaitForNextMove();

    Ref<SpriteAnimator> statue;
    /// Negative while no move is due.
    float timeTillNextMove = -1;
    Ref<JadeLionBuildingEntityComponent> _lionBuildingComp;
    bool hasHidden = false;
};

}  // namespace bramble
