/*
 * Times a troop's hits on one target and decides when that target is finished with. A message
 * supplies the target and puts the entity into an attacking state; each update then runs the
 * timers and either hits, cools down or lets the target go. The hit timer runs in every state, so
 * a cooldown is added to it as well as to its own timer. When the target is done, a troop that was
 * fighting a defending unit first looks for another one nearby, and only if there is none is
 * DoneAttacking sent.
 */
#include "behaviours/attack/AttackTileEntityComponent.h"

#include "behaviours/BehaviourSupport.h"
#include "config/TroopTemplate.h"
#include "proto/content/GlobalSettings.pb.h"
#include "world/parameters/TroopEntityParameters.h"

namespace bramble {

namespace {

// How far a troop that has beaten a defending unit looks for the next one.
constexpr float kNextDefenderRange = 5.0f;

}  // namespace

void AttackTileEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    if (msg != TileEntityMessageType::Attack && msg != TileEntityMessageType::AttackDefensiveBlocker) return;
    // A message without a target is ignored and leaves the present target in place.
    if (const Target newTarget = payload.AsTarget())
        TakeTarget(newTarget, msg == TileEntityMessageType::AttackDefensiveBlocker);
}

// Also used to resume the same target after a cooldown. The hit timer then keeps its value, while
// the state and the swing duration start afresh.
void AttackTileEntityComponent::TakeTarget(const Target& newTarget, bool isBlocker) {
    // A new target always waits a whole period for its first hit.
    if (newTarget != target) timeToNextHit = std::max(timeToNextHit, parent->Parameters->secondsPerAttack());
    target = newTarget;

    if (isBlocker) {
        parent->SetState(TileEntityState_AttackDefensiveBlocker);
    } else if (target->GetEntityType() == EntityType_Unit && parent->owner == Owner_Offence) {
        parent->SetState(TileEntityState_AttackDefensiveUnit);
    } else {
        parent->SetState(TileEntityState_Attacking);
    }
    _attackDuration = 0;
}

void AttackTileEntityComponent::Update(float timeDelta) {
    // Attack speed stretches time itself: at a multiplier of 2 a step of 0.1 takes 0.2 off the hit
    // timer and off a cooldown alike.
    const float scaledTime = timeDelta * parent->GetAttackSpeedMultiplier();
    if (timeToNextHit > 0) timeToNextHit -= scaledTime;

    if (parent->state == TileEntityState_AttackCooldown) {
        UpdateCooldown(scaledTime);
    } else if (parent->IsAttacking()) {
        UpdateAttack(scaledTime);
    }
}

void AttackTileEntityComponent::UpdateCooldown(float scaledTime) {
    attackCooldownTimer -= scaledTime;
    if (attackCooldownTimer > 0) return;
    if (NeedToReAquireTarget()) {
        TriggerDoneAttacking();
    } else {
        TakeTarget(target, false);
    }
}

void AttackTileEntityComponent::UpdateAttack(float scaledTime) {
    _attackDuration += scaledTime;
    if (!target) {
        OnTargetDestroyed();
    } else if (!target->IsAlive()) {
        // The troop finishes its swing first.
        if (_attackDuration >= GetMinimumAttackDuration()) OnTargetDestroyed();
    } else if (target->GetEntityType() == EntityType_Unit && !IsTargetInRoughRange()) {
        TriggerDoneAttacking();
    } else if (timeToNextHit <= 0) {
        DoAttack();
        // Set before CoolDownAfterHit, which adds to it; the other way round the added time would
        // be overwritten.
        timeToNextHit = parent->Parameters->secondsPerAttack();
        CoolDownAfterHit();
    }
}

void AttackTileEntityComponent::DoAttack() {
    parent->HandleMessage(TileEntityMessageType::DoingAttack, target.Entity());
    parent->DoDamageToEntity(target.Entity());
}

// The delay follows every hit and the salvo cooldown comes on top of it. With salvos of 3, a
// cooldown of 2 and a delay of 0.5, the first two hits are followed by 0.5 and the third by 2.5.
void AttackTileEntityComponent::CoolDownAfterHit() {
    const TroopEntityParameters* troop = parent->TroopParameters();
    if (!troop) return;

    float cooldown = 0;
    const float salvoSize = troop->salvoAttacksCount();
    if (salvoSize > 0 && static_cast<float>(++salvoAttacksCounter) >= salvoSize) {
        salvoAttacksCounter = 0;
        cooldown = troop->salvoCooldown();
    }
    if (const float delay = troop->delayBetweenAttacks(); delay > kSmallestPositiveFloat) cooldown += delay;
    if (cooldown > 0) DoCooldown(cooldown);
}

void AttackTileEntityComponent::DoCooldown(float time) {
    parent->SetState(TileEntityState_AttackCooldown);
    // A shorter cooldown does not cut a longer one. The hit timer grows by the same amount because
    // it also runs down during the cooldown: with a period of 1 and a cooldown of 2 the next hit
    // comes after 3.
    if (time > attackCooldownTimer) {
        attackCooldownTimer = time;
        timeToNextHit += time;
    }
}

void AttackTileEntityComponent::OnTargetDestroyed() {
    parent->HandleMessage(TileEntityMessageType::AttackDonePreCooldown);
    // With no target left, the end of the cooldown leads to TriggerDoneAttacking rather than to
    // another attack.
    target = nullptr;
    if (parent->state == TileEntityState_AttackDefensiveUnit) {
        TriggerDoneAttacking();
        return;
    }
    // Random, so that a crowd does not turn away from a ruin in step.
    const GlobalSettings& settings = parent->Settings();
    DoCooldown(BattleRandom().Range(settings.attackCooldownLow, settings.attackCooldownHigh));
}

void AttackTileEntityComponent::TriggerDoneAttacking() {
    // DoneAttacking is held back when another unit is found, because the fight goes on with that
    // one.
    if (parent->state == TileEntityState_AttackDefensiveUnit && FindDefensiveUnitToAttack()) return;
    parent->HandleMessage(TileEntityMessageType::DoneAttacking);
}

// The first hunted unit; else the first unit for a troop that hunts nothing, and the last for one that does.
TileEntity* AttackTileEntityComponent::FindDefensiveUnitToAttack() {
    const bool hunts = !parent->Parameters->HuntTargetsWithHuntTags().empty();
    TileEntity* chosen = nullptr;
    for (TileEntity* opponent :
         parent->parentTileMap->GetPotentialTargetsForEntityWithRange(parent, kNextDefenderRange)) {
        if (!IsValidDefensiveUnitToAttack(opponent)) continue;
        chosen = opponent;
        if (!hunts || parent->IsHuntedTarget(opponent)) break;
    }
    if (!chosen) return nullptr;

    parent->HandleMessage(TileEntityMessageType::AttackDonePreCooldown);
    parent->SetState(TileEntityState_AttackCooldown);
    // This component does not react to AttackDefensiveUnit itself. It takes the unit as its target
    // once an Attack message names it.
    parent->HandleMessage(TileEntityMessageType::AttackDefensiveUnit, chosen);
    return chosen;
}

bool AttackTileEntityComponent::IsValidDefensiveUnitToAttack(const TileEntity* entity) {
    return entity && entity->entityType == EntityType_Unit && entity->IsAlive();
}

float AttackTileEntityComponent::GetMinimumAttackDuration() const {
    const TroopTemplate* troop = parent->AsTroopTemplate();
    // Anything that is not a troop has no swing to finish and drops a dead target at once.
    return troop ? troop->MinimumAttackDuration() : 0.0f;
}

float AttackTileEntityComponent::Reach() const {
    return parent->Parameters->attackRangeTiles() + AttackRangeFudgeDistance;
}

bool AttackTileEntityComponent::IsAnyPartOfTargetInRange() const {
    return DistanceUtils::IsAnyPartInRange(parent, Reach(), target.Get());
}

bool AttackTileEntityComponent::IsTargetInRoughRange() const {
    return DistanceUtils::IsInRange(parent, Reach(), target.Get());
}

// A target that is a mere position has no entity and so counts as lost here.
bool AttackTileEntityComponent::NeedToReAquireTarget() const {
    const TileEntity* entity = target.Entity();
    return !entity || !entity->IsAlive() || !IsAnyPartOfTargetInRange();
}

}  // namespace bramble
