/*
 * Each update stops the troop while it attacks or cools down, finds a target and heads for it, or
 * orders an attack once that target is within reach. Messages keep the walk going in between: the
 * velocity is set again on arrival at a tile, on leaving the bounds and when a stun or knockback
 * ends. The target is held until it stops being valid, has been attacked or is cleared by a change
 * of preferred type.
 */
#include "behaviours/movement/WallJumperTroopComponent.h"

#include "behaviours/BehaviourSupport.h"
#include "behaviours/buffs/BuffStatusFlags.h"
#include "behaviours/movement/Steering.h"

namespace bramble {

void WallJumperTroopComponent::Init() { targetEntityType = parent->targetType; }

bool WallJumperTroopComponent::ShouldUpdateAI() const {
    return parent->IsAlive() && !parent->IsFallingOver() && !parent->HasStatus(BuffStatusFlags::stun) &&
           parent->state != TileEntityState_BeingKnockedBack;
}

void WallJumperTroopComponent::Update(float) {
    if (!ShouldUpdateAI()) return;

    if (parent->IsAttackingOrCoolingDown()) {
        parent->SetVelocity({});
    } else if (!currentTarget || !currentTarget->IsValidTarget()) {
        currentTarget = GetNewTarget();
        SetVelocity();
    } else if (!parent->IsMidJump() && Steering::IsWithinReach(*parent, parent->GetFullTilePosition(),
                                                               currentTarget->GetFullTilePositionForCentre())) {
        DoAttack();
    }
}

void WallJumperTroopComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    if (msg == TileEntityMessageType::StunEnd || msg == TileEntityMessageType::DoneKnockedBack) {
        // A knockback can end while a stun is still running; the walk then resumes on the later
        // StunEnd.
        if (!parent->HasStatus(BuffStatusFlags::stun)) SetVelocity();
        return;
    }
    if (!ShouldUpdateAI()) return;
    if ((msg == TileEntityMessageType::ArrivedAtTile && IsSuccessfulMove(payload)) ||
        msg == TileEntityMessageType::RanOutOfBounds) {
        SetVelocity();
    } else if (msg == TileEntityMessageType::DoneAttacking) {
        parent->SetState(TileEntityState_Idle);
    }
}

void WallJumperTroopComponent::SetNewPreferredTarget(EntityType targetType) {
    targetEntityType = targetType;
    currentTarget = nullptr;
}

TileEntity* WallJumperTroopComponent::GetNewTarget() const {
    return Steering::FindTargetWithinRandomRadius(*parent, targetEntityType);
}

void WallJumperTroopComponent::SetVelocity() { Steering::WalkOverWalls(*parent, currentTarget, prevTile); }

void WallJumperTroopComponent::DoAttack() {
    parent->HandleMessage(TileEntityMessageType::Attack, currentTarget);
    // Forgetting the target makes a later Update search again and set a new velocity, which the
    // attack branch had zeroed.
    currentTarget = nullptr;
}

}  // namespace bramble
