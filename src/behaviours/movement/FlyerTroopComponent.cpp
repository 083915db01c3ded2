#include "behaviours/movement/FlyerTroopComponent.h"

#include "behaviours/BehaviourSupport.h"
#include "behaviours/movement/Steering.h"

namespace bramble {

namespace {

constexpr float kSecondsPerAimPoint = 4.0f;
// How strongly the old heading resists the sideways pull.
constexpr float kInertia = 1.25f;

}  // namespace

void FlyerTroopComponent::Init() {
    targetEntityType = parent->targetType;
    // The content has no field for a turn rate; flyers hunt nothing, so they borrow this one.
    turnSpeed = parent->Parameters->HuntTargetDamageMultiplier() * 0.1f;
}

bool FlyerTroopComponent::ShouldUpdateAI() const { return parent->IsAlive(); }

void FlyerTroopComponent::Update(float timeDelta) {
    if (!ShouldUpdateAI()) return;
    if (!currentTarget || !currentTarget->IsValidTarget()) {
        currentTarget = GetNewTarget();
        return;
    }
    SetVelocity(timeDelta);
    if (parent->IsAttackingOrCoolingDown()) return;
    if (Steering::IsWithinReach(*parent, parent->GetFullTilePosition(), currentTarget->GetFullTilePositionForCentre()))
        DoAttack();
}

void FlyerTroopComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload&) {
    if (msg == TileEntityMessageType::DoneAttacking && ShouldUpdateAI()) parent->SetState(TileEntityState_Idle);
}

void FlyerTroopComponent::SetNewPreferredTarget(EntityType targetType) {
    targetEntityType = targetType;
    currentTarget = nullptr;
}

TileEntity* FlyerTroopComponent::GetNewTarget() {
    targetPos = {};
    return Steering::FindTargetWithinRandomRadius(*parent, targetEntityType);
}

void FlyerTroopComponent::ChooseTargetPos() {
    timeSinceUpdateTarget = 0;
    targetPos = currentTarget->GetFullTilePositionForCentre() + DrawOffset(-1.0f, 1.0f);
}

// It turns by the same angle at every step, to the side its point lies on, and so weaves there and then circles.
void FlyerTroopComponent::SetVelocity(float timeDelta) {
    timeSinceUpdateTarget += timeDelta;
    if (targetPos == Vector2{} || timeSinceUpdateTarget > kSecondsPerAimPoint) ChooseTargetPos();

    const Vector2 wanted = (targetPos - parent->GetFullTilePositionForCentre()).Normalized();
    if (prevVel == Vector2{}) prevVel = wanted;

    const bool counterClockwise = prevVel.x * wanted.y - prevVel.y * wanted.x > 0;
    const Vector2 side = counterClockwise ? Vector2{-prevVel.y, prevVel.x} : Vector2{prevVel.y, -prevVel.x};
    prevVel = (prevVel * kInertia + side.Normalized() * turnSpeed).Normalized();
    parent->SetVelocity(prevVel * parent->Parameters->moveTilePerSec());
}

void FlyerTroopComponent::DoAttack() {
    parent->HandleMessage(TileEntityMessageType::Attack, currentTarget);
    currentTarget = nullptr;
}

}  // namespace bramble
