/*
 * Moves a healer towards an injured ally and halts it once the ally is near enough. Each update
 * first makes sure of a valid target, then swaps a fully healed one for another injured ally, then
 * stops or steers. The timer decides when searching, swapping and steering are due, while stopping
 * is checked on every update that begins with a valid target.
 */
#include "behaviours/movement/AllyFollowerEntityComponent.h"

#include "behaviours/BehaviourSupport.h"
#include "proto/content/GlobalSettings.pb.h"
#include "world/parameters/TroopEntityParameters.h"
#include "world/pathing/WalkCostNode.h"

namespace bramble {

namespace {

constexpr float kRecalcSeconds = 0.5f;

/// (1, 0) gives (1, 1), which gives (0, 1), and so on round.
TilePosition TurnedByAnEighth(TilePosition step) {
    // Clamping keeps the step to neighbouring tiles: (1, 1) gives (0, 2), which is cut to (0, 1).
    return {Clamp(step.x - step.y, -1, 1), Clamp(step.x + step.y, -1, 1)};
}

}  // namespace

const ITileEntityTarget* AllyFollowerEntityComponent::CurrentTarget() const { return currentTarget; }

void AllyFollowerEntityComponent::Init() {
    RestartTimer();
    speed = parent->Parameters->moveTilePerSec();
    const TroopEntityParameters* troop = parent->TroopParameters();
    const float buffRange = troop ? troop->allyBuffRange() : 0.0f;
    // Half the squared range stops the healer at about 0.71 of the buff range: a range of 4 gives
    // 16 * 0.5 = 8, a distance of about 2.83.
    sqrRange = buffRange * buffRange * 0.5f;
}

void AllyFollowerEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload&) {
    if (msg == TileEntityMessageType::DoneAttacking) parent->SetState(TileEntityState_Idle);
}

void AllyFollowerEntityComponent::Update(float timeDelta) {
    timeSinceRecalc += timeDelta;
    const bool due = timeSinceRecalc > kRecalcSeconds;
    if (!currentTarget || !currentTarget->IsValidTarget()) {
        if (due) Search();
        return;
    }
    if (due) LeaveHealedAlly();

    const Vector2 toAlly = currentTarget->GetPositionForTargetting() - parent->GetFullTilePosition();
    if (toAlly.SqrMagnitude() <= sqrRange) {
        parent->SetVelocity({});
    } else if (due) {
        Steer(toAlly.Normalized());
    }
}

void AllyFollowerEntityComponent::Search() {
    if (TileEntity* ally = GetNewTarget()) {
        currentTarget = ally;
    } else {
        parent->SetVelocity({});
    }
    RestartTimer();
}

// With no other injured ally to go to, the healer stays with the healed one.
void AllyFollowerEntityComponent::LeaveHealedAlly() {
    if (currentTarget->GetHealth() < currentTarget->Parameters->HP()) return;
    if (TileEntity* ally = GetNewTarget()) currentTarget = ally;
}

TileEntity* AllyFollowerEntityComponent::GetNewTarget() const {
    const int entryPoint = BattleRandom().Range(0, 20);
    const TroopEntityParameters* troop = parent->TroopParameters();
    return parent->parentTileMap->GetClosestInjuredAllyToEntity(parent, entryPoint,
                                                                troop ? troop->allyBuffType() : std::string());
}

// Restarts the timer only on the straight course. While a tile change is predicted and a node is
// found, steering stays due and is done again on the next update.
void AllyFollowerEntityComponent::Steer(Vector2 direction) {
    const TilePosition step = parent->PredictTileChange(direction);
    if (const WalkCostNode* node = step == TilePosition() ? nullptr : FindWayAround(step)) {
        const Vector2 aim = node->tilePos.ToVector2() + node->tileOffset;
        parent->SetVelocity((aim - parent->GetFullTilePosition()).Normalized() * speed);
        return;
    }
    parent->SetVelocity(direction * speed);
    RestartTimer();
}

// The first of three tiles that is free or a wall to jump; failing that, the third all the same.
const WalkCostNode* AllyFollowerEntityComponent::FindWayAround(TilePosition step) const {
    const WalkCostNode* node = nullptr;
    for (int attempt = 0; attempt < 3; ++attempt, step = TurnedByAnEighth(step)) {
        node = parent->parentTileMap->GetNodeAtPosition(parent->tilePos + step);
        // A missing node uses up an attempt. If the third is missing, null is returned and the
        // caller heads straight for the ally.
        if (!node) continue;
        if (node->traversalCost <= parent->Settings().emptyTileWalkCost ||
            node->GetDistanceToTarget(EntityType_Wall) == 0)
            break;
    }
    return node;
}

// Starting at a random point varies the wait: a start at 0.3 leaves 0.2 seconds until the next
// recalculation.
void AllyFollowerEntityComponent::RestartTimer() { timeSinceRecalc = BattleRandom().Range(0.0f, kRecalcSeconds); }

}  // namespace bramble
