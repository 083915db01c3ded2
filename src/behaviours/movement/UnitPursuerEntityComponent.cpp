/*
 * Makes a troop chase and fight defending units, breaking through a building in the way if that is
 * worth it. Messages about defenders lead through HandleNewTarget to StartPursuingTarget, which
 * attacks at once, refuses, or enters the PursuingUnit state. Update then moves the troop at each
 * tick until the blocker or the target is in range. When the target is lost it looks for another
 * defender, and failing that sends DoneAttacking, which lets the path selector take over again.
 */
#include "behaviours/movement/UnitPursuerEntityComponent.h"

#include "behaviours/BehaviourSupport.h"
#include "config/EntityTemplate.h"
#include "foundation/Rounding.h"
#include "proto/content/GlobalSettings.pb.h"
#include "world/pathing/WalkCostMap.h"
#include "world/pathing/WalkCostNode.h"

namespace bramble {

namespace {

// What a direct walk would meet: the first building in the way, if there is one, and the summed
// walk cost.
struct StraightLine {
    TileEntity* firstBuilding = nullptr;
    int walkCost = 0;
};

// Samples the line at steps of one tile, beginning one step away from the start. The length is
// rounded up, so 2.3 takes 3 samples and the last may lie beyond the end. Points without a node
// add no cost.
StraightLine SurveyLine(const TileMap& map, Vector2 point, Vector2 step, float length) {
    StraightLine line;
    for (int steps = CeilToInt(length); steps > 0; --steps) {
        point += step;
        const WalkCostNode* node = map.GetNodeAtPosition({TvMath::RoundToInt(point.x), TvMath::RoundToInt(point.y)});
        if (!node) continue;
        TileEntity* building = node->containedEntity;
        if (!line.firstBuilding) line.firstBuilding = building;
        const int cost = building ? WalkCostMap::CalculateWalkCost(building) : map.Settings().emptyTileWalkCost;
        line.walkCost = WrappingAdd(line.walkCost, cost);
    }
    return line;
}

bool IsValid(const TileEntity* target) { return target && target->IsValidTarget(); }

}  // namespace

void UnitPursuerEntityComponent::Init() {
    // The two have always shared this setting, and stored replays depend on it.
    PURSUE_RANGE = parent->Settings().varrowTroopMax;
    range = parent->Template()->attackRangeTiles() + 0.5f;
    sqrRange = range * range;
    speed = parent->Parameters->moveTilePerSec();
}

bool UnitPursuerEntityComponent::StartPursuingTarget(TileEntity* target) {
    if (!target) return false;

    const Vector2 centre = parent->GetFullTilePositionForCentre();
    const Vector2 toTarget = target->GetFullTilePositionForCentre() - centre;
    // The distance still to be walked before the target is in range; zero or less means that it
    // can be attacked from here.
    const float gap = toTarget.Magnitude() - range;
    if (gap <= 0) {
        currentTarget = target;
        parent->HandleMessage(TileEntityMessageType::Attack, target);
        return true;
    }

    const StraightLine line = SurveyLine(*parent->parentTileMap, centre, toTarget.Normalized(), gap);
    if (line.firstBuilding) {
        const WalkCostNode* node = parent->parentTileMap->GetCurrentNodeForEntity(parent);
        // A line through a building is taken only if it costs no more than the way to the
        // preferred target: a line of 40 against a route of 30 is refused. A refusal leaves the
        // current target and state as they were. A line without buildings skips this comparison.
        if (!node || node->GetDistanceToTarget(parent->targetType) < line.walkCost) return false;
    }
    currentTarget = target;
    // Null when the line is free, which also clears the blocker of an earlier pursuit.
    currentBlocker = line.firstBuilding;
    parent->SetState(TileEntityState_PursuingUnit);
    return true;
}

void UnitPursuerEntityComponent::Update(float) {
    handledMessageThisFrame = false;

    if (parent->state == TileEntityState_PursuingUnit) {
        if (IsValid(currentTarget)) {
            Pursue();
        } else if (!FindAnotherDefenderToAttack()) {
            // The state must change before the message, because the path selector ignores
            // DoneAttacking while the troop is pursuing.
            parent->SetState(TileEntityState_Idle);
            parent->HandleMessage(TileEntityMessageType::DoneAttacking);
        }
    } else if (parent->state == TileEntityState_AttackDefensiveBlocker && !IsValid(currentTarget)) {
        parent->HandleMessage(TileEntityMessageType::DoneAttacking);
    }
}

void UnitPursuerEntityComponent::Pursue() {
    // The blocker comes first; once it is no longer valid, the same pursuit turns to the target
    // itself.
    const bool blocked = IsValid(currentBlocker);
    TileEntity* aim = blocked ? currentBlocker : currentTarget;
    const Vector2 toAim = aim->GetPositionForTargetting() - parent->GetFullTilePosition();
    if (toAim.SqrMagnitude() <= sqrRange) {
        parent->HandleMessage(blocked ? TileEntityMessageType::AttackDefensiveBlocker : TileEntityMessageType::Attack,
                              aim);
    } else {
        // Set anew at each tick, so the troop follows a target that moves.
        parent->SetVelocity(toAim.Normalized() * speed);
    }
}

bool UnitPursuerEntityComponent::FindAnotherDefenderToAttack() {
    const EntityList units =
        parent->parentTileMap->GetPotentialUnitTargetsForEntityWithRange(parent, static_cast<float>(PURSUE_RANGE));
    // Only the first unit in the list is tried; if that pursuit is refused, the search counts as
    // failed.
    return !units.empty() && StartPursuingTarget(units.front());
}

void UnitPursuerEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    if (!parent->IsAlive()) return;

    if (msg == TileEntityMessageType::ArrivedAtTile) {
        // A pursuit that runs into something is given up. Idle lets the path selector plan again.
        if (IsFailedMove(payload) && parent->state == TileEntityState_PursuingUnit)
            parent->SetState(TileEntityState_Idle);
    } else if (msg == TileEntityMessageType::AttackDefensiveUnit) {
        // Several allies may raise the alert in one tick. The first alert is handled and the rest
        // are dropped until Update clears the flag.
        if (handledMessageThisFrame || !payload.AsTarget()) return;
        // No range, so that an alert spreads one step only.
        HandleNewTarget(payload.Entity(), 0);
        handledMessageThisFrame = true;
    } else if (msg == TileEntityMessageType::AttackedByDefensiveUnit) {
        // A troop that is hit itself calls its allies within the pursuit range, and they receive
        // the alert as AttackDefensiveUnit.
        HandleNewTarget(payload.Entity(), static_cast<float>(PURSUE_RANGE));
    }
}

void UnitPursuerEntityComponent::HandleNewTarget(TileEntity* target, float alertRange) {
    if (!target) return;

    const bool fightingUnit =
        parent->state == TileEntityState_AttackDefensiveUnit || parent->state == TileEntityState_PursuingUnit;
    // A troop already fighting a unit switches only to a closer one, but the allies below are
    // alerted either way.
    if (!fightingUnit || NewTargetIsCloserThanCurrentTarget(*target)) StartPursuingTarget(target);

    if (alertRange <= kSmallestPositiveFloat) return;
    for (TileEntity* ally : parent->parentTileMap->GetPotentialAlliesForEntityWithRange(parent, alertRange)) {
        ally->HandleMessage(TileEntityMessageType::AttackDefensiveUnit, target);
    }
}

bool UnitPursuerEntityComponent::NewTargetIsCloserThanCurrentTarget(const TileEntity& target) const {
    if (!currentTarget || !currentTarget->IsAlive()) return true;
    const Vector2 position = parent->GetFullTilePosition();
    // At equal distance the current target is kept.
    return SqrDistance(position, target.GetFullTilePosition()) <
           SqrDistance(position, currentTarget->GetPositionForTargetting());
}

}  // namespace bramble
