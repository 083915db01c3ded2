/*
 * Plays out a troop's fall as a sequence driven by messages and then by steps. A Death or FallOver
 * message draws the strength, length and tilt of the push and sets the state. Each Update then
 * slides the troop until knockbackTime runs out. After that a dying troop goes to ConsiderDeath,
 * while a living one lies, gets up and walks on. The draws come from the battle's own generator,
 * so adding, dropping or reordering one shifts the draws that follow it.
 */
#include "behaviours/death/DyingEntityComponent.h"

#include <cmath>

#include "behaviours/BehaviourSupport.h"
#include "behaviours/buffs/BuffStatusFlags.h"
#include "behaviours/spawning/RaisesDeadTroopsEntityComponent.h"
#include "config/TroopTemplate.h"
#include "proto/content/GlobalSettings.pb.h"

namespace bramble {

namespace {

constexpr float kLieSeconds = 0.5f;
constexpr float kGetUpSeconds = 0.8f;
constexpr float kGetUpDegreesPerSecond = 900.0f;
// A troop knocked down by a buff is back on its feet this much sooner.
constexpr float kKnockdownHaste = 4.0f;

}  // namespace

void DyingEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    if (msg == TileEntityMessageType::Death) {
        OnDeath(payload.Entity());
    } else if (msg == TileEntityMessageType::FallOver && payload.Entity()) {
        StartBeingKnockedBack(*payload.Entity(), false);
    } else if (msg == TileEntityMessageType::ArrivedAtTile && parent->state == TileEntityState_Dying &&
               IsFailedMove(payload)) {
        // Only the slide stops here. knockbackTime keeps running, so the troop still dies at the
        // same moment.
        velocity = {};
    }
}

// Without a killer there is no direction to be pushed in, so the troop skips the fall and goes
// straight to ConsiderDeath, as do the two tagged kinds.
void DyingEntityComponent::OnDeath(TileEntity* killer) {
    if (killer) KilledByTarget = killer;
    const EntityTemplate& troop = *parent->Template();
    if (!killer || troop.HasTag(EntityTemplateTags::diesInstantly) || troop.HasTag(EntityTemplateTags::stunOnDeath)) {
        ConsiderDeath();
    } else {
        StartBeingKnockedBack(*killer, true);
    }
}

void DyingEntityComponent::StartBeingKnockedBack(TileEntity& pusher, bool dying) {
    BattleRandomGenerator& random = BattleRandom();
    retardationRate = dying ? random.Range(0.88f, 0.92f) : random.Range(0.7f, 0.85f);
    fallOverRate = static_cast<float>(random.Range(280, 320));
    endRot = random.Range(75.0f, 91.0f);

    Vector2 direction = DirectionAwayFrom(pusher);
    if (parent->HasStatus(BuffStatusFlags::knockdown)) {
        if (random.Range(0, 2) == 0) direction.x = -direction.x;
        if (random.Range(0, 2) == 0) direction.y = -direction.y;
    }

    const GlobalSettings& settings = parent->Settings();
    velocity = direction.Normalized() * (pusher.Parameters->knockbackForce() + settings.deathKnockbackForce);
    velocity *= random.Range(0.9f, 1.1f);
    knockbackTime = settings.deathKnockbackTime * random.Range(0.9f, 1.1f);
    if (const TroopTemplate* troop = parent->AsTroopTemplate()) {
        // Speed and duration are both scaled, so a multiplier of 0.5 gives a push half as fast
        // that also lasts half as long.
        velocity *= troop->knockbackMultiplier();
        knockbackTime *= troop->knockbackMultiplier();
    }
    vertVelocity = 0;
    // Taken after all scaling, because Slide divides by it to learn how much of the push is left.
    startKnockbackTime = knockbackTime;
    parent->SetState(dying ? TileEntityState_Dying : TileEntityState_FallingOver);
}

// When both stand on the same spot, the troop's own velocity gives the direction. A difference of
// (-3, 1) has opposite signs and loses its smaller part, giving (-3, 0), while (2, 5) stays as it
// is.
Vector2 DyingEntityComponent::DirectionAwayFrom(const TileEntity& pusher) const {
    Vector2 away = parent->GetPositionForTargetting() - pusher.GetPositionForTargetting();
    if (away == Vector2{}) away = parent->velocity();
    // A sprite can only tip sideways, so a push along the line of sight is turned onto the nearer axis.
    if ((away.x < 0 && away.y > 0) || (away.x > 0 && away.y < 0))
        (std::abs(away.x) <= std::abs(away.y) ? away.x : away.y) = 0;
    return away;
}

void DyingEntityComponent::Update(float timeDelta) {
    if (parent->state != TileEntityState_Dying && !parent->IsFallingOver()) return;

    knockbackTime -= timeDelta;
    if (knockbackTime > 0) {
        Slide(timeDelta);
    } else if (parent->state == TileEntityState_Dying) {
        ConsiderDeath();
    } else {
        LieAndGetUp(timeDelta);
    }
}

void DyingEntityComponent::Slide(float timeDelta) {
    float& tilt = parent->renderRot.z;
    // The sign of x picks the side to tip to, and y decides only when x is zero. The limit is
    // tested before the turn, so the tilt can pass endRot by up to one step's turn.
    if ((velocity.x != 0 ? velocity.x : velocity.y) < 0) {
        if (tilt < endRot) tilt += fallOverRate * timeDelta;
    } else if (tilt > -endRot) {
        tilt -= fallOverRate * timeDelta;
    }

    parent->SetVelocity(velocity);
    velocity *= retardationRate;

    // It rises at first, and sinks as the push runs out.
    const GlobalSettings& settings = parent->Settings();
    // With deathVertVel 10 and deathVertStop 0 this runs from about 5 down to -5 and crosses zero
    // halfway. With deathVertStop 0.5 the troop already starts to sink when three quarters of the
    // time is left. Slide runs only while knockbackTime is above zero, so the divisor
    // startKnockbackTime is too.
    vertVelocity = settings.deathVertVel * knockbackTime / (startKnockbackTime * (settings.deathVertStop + 1)) -
                   0.5f * settings.deathVertVel;
    parent->verticalHeight += vertVelocity * timeDelta;
    const bool onGround = parent->verticalHeight < 0;
    if (onGround) parent->verticalHeight = 0;
    parent->verticalVelocity = onGround ? 0.0f : vertVelocity;
}

void DyingEntityComponent::LieAndGetUp(float timeDelta) {
    // Haste shortens the two phases to 0.125 and 0.2 seconds but leaves the turning speed alone.
    // In 0.2 seconds the troop can still turn 180 degrees, more than the fall tilts it.
    const float progress = parent->HasStatus(BuffStatusFlags::knockdown) ? kKnockdownHaste * timeDelta : timeDelta;
    parent->SetVelocity({});
    parent->verticalVelocity = 0;

    float& tilt = parent->renderRot.z;
    if (lieTime < kLieSeconds) {
        lieTime += progress;
    } else if (getUpTime < kGetUpSeconds) {
        if (parent->state != TileEntityState_GettingUp) parent->SetState(TileEntityState_GettingUp);
        getUpTime += progress;
        const float turn = kGetUpDegreesPerSecond * timeDelta;
        // The clamp stops the turn at upright: with a turn of 15, a tilt of 10 becomes 0 and a
        // tilt of -40 becomes -25.
        tilt -= Clamp(tilt, -turn, turn);
    } else {
        // Both timers must return to zero, or the next fall would skip lying down and getting up.
        lieTime = 0;
        getUpTime = 0;
        tilt = 0;
        parent->SetState(TileEntityState_Walking);
        ResumeMovement(*parent);
    }
}

void DyingEntityComponent::ConsiderDeath() {
    // This has to come before Destroy, since the search measures from the parent and hands it
    // over.
    if (!parent->Template()->HasTag(EntityTemplateTags::stunOnDeath)) OfferToResurrector();
    parent->Destroy();
}

void DyingEntityComponent::OfferToResurrector() {
    RaisesDeadTroopsEntityComponent* nearest = nullptr;
    float best = 0;
    for (TileEntity* ally :
         parent->parentTileMap->FindAllAlliesWithComponent<RaisesDeadTroopsEntityComponent>(parent)) {
        auto* raiser = ally->FindComponentType<RaisesDeadTroopsEntityComponent>();
        if (!raiser->CanRessurectTroops() || !DistanceUtils::IsAnyPartInRange(parent, raiser->RangeTiles(), ally))
            continue;
        const float distance = TileMap::GetRoughDistance(parent, ally);
        // The first raiser in range is taken whatever its distance, and later ones must be
        // strictly nearer, so a tie keeps the earlier. Only the final choice is asked, and its
        // answer becomes `resurrected`.
        if (nearest && !(distance < best)) continue;
        nearest = raiser;
        best = distance;
    }
    if (nearest) resurrected = nearest->AddTroopToSpawn(parent);
}

}  // namespace bramble
