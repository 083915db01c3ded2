/*
 * Runs a defending troop through a cycle of searching, walking and attacking. Update searches at
 * intervals while there is no valid target, and Search picks an opponent and sets the troop
 * walking. Once the target is within reach, DoAttack raises a flag, and the next active Update
 * passes the target on in an Attack message and forgets it. DoneAttacking then makes a new search
 * due at once.
 */
#include "behaviours/defence/DefensiveUnitEntityComponent.h"

#include <limits>

#include "behaviours/BehaviourSupport.h"
#include "behaviours/buffs/BuffStatusFlags.h"
#include "behaviours/movement/Steering.h"

namespace bramble {

namespace {

constexpr float kSearchSeconds = 0.5f;

// Starts the search timer at a random point so that troops do not all search in the same step. A
// draw of 0.3 leaves a little over 0.2 seconds to wait.
float DrawHeadStart() { return BattleRandom().Range(0.0f, kSearchSeconds); }

}  // namespace

void DefensiveUnitEntityComponent::Init() { timeSinceRecalc = DrawHeadStart(); }

bool DefensiveUnitEntityComponent::ShouldUpdateDefensiveAI() const {
    return parent->IsAlive() && !parent->IsFallingOver() && !parent->HasStatus(BuffStatusFlags::stun);
}

void DefensiveUnitEntityComponent::Update(float timeDelta) {
    if (!ShouldUpdateDefensiveAI()) return;
    // Comes after the check above, so a stun or a fall delays the attack without cancelling it.
    if (goToAttackStateNextFrame) {
        HandOverTarget();
        return;
    }

    // Runs on while the troop walks or attacks, so a target lost after more than half a second is
    // replaced without further waiting.
    timeSinceRecalc += timeDelta;
    if (parent->IsAttackingOrCoolingDown()) {
        parent->SetVelocity({});
    } else if (currentTarget && currentTarget->IsValidTarget()) {
        // A valid target is kept even if a nearer opponent turns up. In mid-jump the attack waits
        // until the troop has landed.
        if (!parent->IsMidJump() &&
            Steering::IsWithinReach(*parent, parent->GetFullTilePosition(), currentTarget->GetFullTilePosition()))
            DoAttack();
    } else if (timeSinceRecalc > kSearchSeconds) {
        Search();
    }
}

void DefensiveUnitEntityComponent::Search() {
    currentTarget = GetNewTarget();
    // The target is told as soon as it is chosen, and again by DoAttack once it is within reach.
    if (currentTarget) currentTarget->HandleMessage(TileEntityMessageType::AttackedByDefensiveUnit, parent);
    SetVelocity();
    timeSinceRecalc = DrawHeadStart();
}

// The nearest hunted troop at any distance; else one within a random limit, settling for the first that is close.
TileEntity* DefensiveUnitEntityComponent::GetNewTarget() const {
    // The limit is drawn on every call, even if a hunted troop wins in the end, so each call
    // advances the random sequence.
    const bool hunts = !parent->Parameters->HuntTargetsWithHuntTags().empty();
    float limit = Steering::DrawSearchLimit();
    float huntedDistance = std::numeric_limits<float>::max();
    TileEntity* hunted = nullptr;
    TileEntity* nearby = nullptr;
    for (TileEntity* opponent : parent->parentTileMap->getAllEntitiesByOwnerType(parent->GetOppositeOwner())) {
        if (!opponent->IsTargetableEntityType() || !opponent->IsTargetableByDefensiveTroops()) continue;
        const float distance = TileMap::GetRoughDistance(parent, opponent);
        if (hunts && distance < huntedDistance && parent->IsHuntedTarget(opponent)) {
            hunted = opponent;
            huntedDistance = distance;
        }
        // `limit` is both the search radius and the best distance so far. If kCloseEnough were 3
        // and the limit 10, opponents at 6, 2 and 1 would give the one at 2: it brings the limit
        // below 3, and the one at 1 is no longer considered. The hunt above still goes through the
        // whole list.
        if (limit >= Steering::kCloseEnough && distance < limit) {
            nearby = opponent;
            limit = distance;
        }
    }
    return hunted ? hunted : nearby;
}

void DefensiveUnitEntityComponent::SetVelocity() { Steering::WalkOverWalls(*parent, currentTarget, prevTile); }

void DefensiveUnitEntityComponent::DoAttack() {
    goToAttackStateNextFrame = true;
    currentTarget->HandleMessage(TileEntityMessageType::AttackedByDefensiveUnit, parent);
}

void DefensiveUnitEntityComponent::HandOverTarget() {
    goToAttackStateNextFrame = false;
    if (!currentTarget) return;
    parent->HandleMessage(TileEntityMessageType::Attack, currentTarget);
    currentTarget = nullptr;
}

void DefensiveUnitEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    if (msg == TileEntityMessageType::StunEnd) {
        // Another stun may still be running, and then the troop must stay where it is.
        if (!parent->HasStatus(BuffStatusFlags::stun)) SetVelocity();
        return;
    }
    if (!ShouldUpdateDefensiveAI()) return;
    if ((msg == TileEntityMessageType::ArrivedAtTile && IsSuccessfulMove(payload)) ||
        msg == TileEntityMessageType::RanOutOfBounds) {
        SetVelocity();
    } else if (msg == TileEntityMessageType::DoneAttacking) {
        // Overdue, so that the next step searches at once.
        timeSinceRecalc = 1;
        // Leaves the attack state, so that Update can get past its standing-still branch to the
        // search.
        parent->SetState(TileEntityState_Idle);
    }
}

}  // namespace bramble
