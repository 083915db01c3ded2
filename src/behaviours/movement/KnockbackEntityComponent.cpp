/*
 * Slides a unit away from the entity that hit it, slows it to a stop, holds it for a moment and
 * then sets it free. A KnockedBack message works out a starting velocity and a duration and
 * changes the parent's state. Update then runs the timer down and sets the parent's velocity from
 * it, and at the end returns the parent to idle. The parent's state links the two halves: Update
 * does nothing while it is anything but BeingKnockedBack.
 */
#include "behaviours/movement/KnockbackEntityComponent.h"

#include <algorithm>

#include "behaviours/BehaviourSupport.h"
#include "behaviours/buffs/Buff.h"
#include "config/TroopTemplate.h"
#include "proto/content/GlobalSettings.pb.h"

namespace bramble {

void KnockbackEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    if (msg == TileEntityMessageType::KnockedBack) {
        if (parent->state != TileEntityState_PursuingUnit && parent->state != TileEntityState_AttackDefensiveUnit)
            StartBeingKnockedBack(payload.Entity());
    } else if (msg == TileEntityMessageType::ArrivedAtTile && IsFailedMove(payload) &&
               parent->state == TileEntityState_BeingKnockedBack) {
        // The slide bounces back after a failed move. The timer is untouched, so the speed goes on
        // falling as before.
        velocity = -velocity;
    }
}

// A buff that shrinks an action time of 1 to practically zero freezes the unit, which then can't
// be pushed either.
bool KnockbackEntityComponent::IsHeldStill() const {
    return std::ranges::any_of(parent->activeBuffs,
                               [](const auto& buff) { return buff->GetActionTime(1) <= kSmallestPositiveFloat; });
}

bool KnockbackEntityComponent::StartBeingKnockedBack(TileEntity* hitter) {
    if (!hitter || IsHeldStill()) return false;
    const Vector2 away = parent->GetPositionForTargetting() - hitter->GetPositionForTargetting();
    // Two entities on the same spot give no direction to push in.
    if (away == Vector2{}) return false;

    velocity = away.Normalized() * hitter->Parameters->knockbackForce();
    knockbackTime = hitter->Parameters->knockbackTime();
    velocity *= BattleRandom().Range(0.9f, 1.1f);
    knockbackTime *= BattleRandom().Range(0.9f, 1.1f);
    if (const TroopTemplate* troop = parent->AsTroopTemplate()) {
        // The time takes the multiplier twice; the troops are balanced around that.
        const float multiplier = troop->knockbackMultiplier();
        velocity *= multiplier;
        // A multiplier of 0.5 halves the speed but leaves a quarter of the time.
        knockbackTime = knockbackTime * multiplier * multiplier;
    }
    if (velocity == Vector2{} || !(knockbackTime > 0)) return false;

    startKnockbackTime = knockbackTime;
    knockbackNoMoveTime = knockbackTime * parent->Settings().knockbackNoMoveRatio;
    parent->SetState(TileEntityState_BeingKnockedBack);
    return true;
}

void KnockbackEntityComponent::Update(float timeDelta) {
    if (parent->state != TileEntityState_BeingKnockedBack) return;

    knockbackTime -= timeDelta;
    if (knockbackTime <= 0) {
        // Idle must be set before the messages, since the path selector answers DoneAttacking by
        // sending a node, which the mover takes only from an idle or walking unit.
        parent->SetState(TileEntityState_Idle);
        parent->HandleMessage(TileEntityMessageType::DoneAttacking);
        parent->HandleMessage(TileEntityMessageType::DoneKnockedBack);
    } else if (knockbackTime <= knockbackNoMoveTime) {
        parent->SetVelocity({});
    } else {
        // Falls evenly from full speed to zero at the start of the standing phase. With a start of
        // 1.0 and a standing time of 0.4, 0.7 left gives 0.3 / 0.6, half the speed. The divisor is
        // positive here, because the time left is above the standing time and not above the start.
        parent->SetVelocity(velocity * (knockbackTime - knockbackNoMoveTime) /
                            (startKnockbackTime - knockbackNoMoveTime));
    }
}

}  // namespace bramble
