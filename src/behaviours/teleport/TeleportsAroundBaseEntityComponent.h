/*
 * Fixes the order of a teleport cycle in private methods and leaves its choices to virtual ones. A
 * subclass must supply the target, the spot near it and the action there, and may replace the
 * side, the offset, the clamping and the random spot. The cycle's state is private, so subclasses
 * influence it through these hooks and RequestChooseNewTarget.
 */
#pragma once

#include <vector>

#include "behaviours/ITargetingEntity.h"
#include "foundation/Vector.h"
#include "world/TileEntityComponent.h"

namespace bramble {

// The cycle runs Preparing, Teleporting, Resting, Idle. Targets are chosen, checked and acted on
// only in Idle.
enum class TeleportStage { Idle, Preparing, Teleporting, Resting };
enum class TeleportToSide { Left, Above, Right, Bellow };

/// A troop that does not walk: it vanishes, glides along a curve to a spot beside its target, reappears and rests.
class TeleportsAroundBaseEntityComponent : public TileEntityComponent, public ITargetingEntity {
public:
    void Init() override;
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;
    const ITileEntityTarget* CurrentTarget() const override;

    Vector3 FacingDirection() const { return _facingDirection; }
    // Also true while preparing and resting, not just during the glide.
    bool IsTeleporting() const { return _teleportStage != TeleportStage::Idle; }
    TileEntity* GetTargetEntity() const { return _currentTarget; }
    // Takes effect in the next Idle update, which sees the null target and calls FindTarget.
    void RequestChooseNewTarget() { _currentTarget = nullptr; }

protected:
    // May return null, which sends the troop to a random position instead.
    virtual TileEntity* FindTarget() = 0;
    virtual Vector2 GetTargetTeleportPosition(const TileEntity& target, TeleportToSide sideToTeleport) = 0;
    // Called on each Idle update with a valid target in range, after OnStartDoingSomethingAtTarget
    // on the first.
    virtual void DoSomethingAtTarget(float deltaTime) = 0;
    virtual void OnStartDoingSomethingAtTarget() {}
    virtual TeleportToSide GetSideOfTargetToTeleportTo(const TileEntity* target);
    // The cycle does not order attacks itself; a subclass calls this from its own action.
    virtual void AttackTarget();
    virtual Vector2 GetRandomTeleportPositionInMap();
    virtual Vector2 GetTeleportPositionAdjustedByAccuracy(Vector2 position) const;
    virtual Vector2 ClampToTileMapBounds(Vector2 position) const;

    /// One battle draw of a point between the first and the last of `tiles` tiles in a row.
    static float DrawAlong(int tiles);
    static bool IsTargetValid(const TileEntity* entity);
    static std::vector<TileEntity*> FilterToValidTargets(std::vector<TileEntity*> entities);
    TileEntity* FindClosestUnit() const;

private:
    bool IsReadyToAttack() const;
    bool NeedsNewTarget() const;
    bool IsTargetInRange() const;
    void ActAtTarget(float timeDelta);
    void UpdateTeleport(float timeDelta);
    void StartTeleportPrepare();
    void StartTeleporting();
    void UpdateTeleportTeleporting();
    void StartResting();
    void chooseNewTargetAndTeleportLocation();
    void UpdateTeleportTargetPosition();
    Vector2 GetTeleportPosition();
    Vector2 GetClosestValidTeleportToPosition(Vector2 position) const;

    TileEntity* _currentTarget = nullptr;
    float _preTeleportTimeInSeconds = 1;
    float _postTeleportTimeInSeconds = 1;
    float _maxTeleportRange = 0;
    float _maxTeleportRangeSquared = 0;
    // Seconds left in Preparing or Resting; 0 during the glide.
    float _teleportStageTimeRemaining = 0;
    TeleportStage _teleportStage = TeleportStage::Idle;
    Vector2 _teleportTargetPosition;
    int _teleportToLeftOffsetX = 0;
    int _teleportToAboveOffsetY = 0;
    // Kept between jumps, so following the same target uses the same side.
    TeleportToSide _nextTeleportToSide = TeleportToSide::Left;
    Vector3 _facingDirection;
    bool _isDoingSomethingAtTarget = false;
    Vector2 _teleportStartPosition;
};

}  // namespace bramble
