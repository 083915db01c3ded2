#pragma once

#include "behaviours/ITargetingEntity.h"
#include "world/TileEntityComponent.h"

namespace bramble {

/// The hit cycle of a troop. A movement component sends `Attack`; this one times the hits, the salvos and the
/// cooldowns, and sends `DoneAttacking` when the target is finished with.
class AttackTileEntityComponent : public TileEntityComponent, public ITargetingEntity {
public:
    /// Added to the attack range before a target counts as having got away.
    static constexpr float AttackRangeFudgeDistance = 1.0f;

    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;
    const ITileEntityTarget* CurrentTarget() const override { return target.Get(); }

    float TimeToAttack() const { return timeToNextHit; }

protected:
    virtual void DoAttack();

private:
    void TakeTarget(const Target& newTarget, bool isBlocker);
    void UpdateCooldown(float scaledTime);
    void UpdateAttack(float scaledTime);
    void CoolDownAfterHit();
    void DoCooldown(float time);
    void OnTargetDestroyed();
    void TriggerDoneAttacking();
    TileEntity* FindDefensiveUnitToAttack();
    static bool IsValidDefensiveUnitToAttack(const TileEntity* entity);
    float GetMinimumAttackDuration() const;
    float Reach() const;
    bool IsAnyPartOfTargetInRange() const;
    bool IsTargetInRoughRange() const;
    bool NeedToReAquireTarget() const;

    float timeToNextHit = 0;
    Target target;
    float attackCooldownTimer = 0;
    int salvoAttacksCounter = 0;
    float _attackDuration = 0;
};

}  // namespace bramble
