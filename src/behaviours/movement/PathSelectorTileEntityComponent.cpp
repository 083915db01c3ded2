/*
 * Plans a ground troop's route, feeds it to the mover node by node and starts the attack on the
 * building that the route leads to. FindNextNode is the hub: it drops a stale route, calculates a
 * new one when the nodes are used up, and moves on once the current node is reached. The mover's
 * progress comes back as ArrivedAtTile, which asks for the next node. Other code requests a new
 * plan by setting routeInvalidated, which is acted on when the walk map isn't being rebuilt.
 */
#include "behaviours/movement/PathSelectorTileEntityComponent.h"

#include <cmath>

#include "config/BuildingTemplate.h"
#include "foundation/Logger.h"
#include "proto/content/GlobalSettings.pb.h"
#include "world/IsoUtils.h"
#include "world/TileMap.h"
#include "world/pathing/WalkCostNode.h"

namespace bramble {

namespace {

// A troop that reaches further than this follows a range field, which ignores the walls it can shoot over.
constexpr float kMeleeRange = 2.0f;

}  // namespace

void PathSelectorTileEntityComponent::Init() {
    targetEntityType = parent->targetType;
    realRange = parent->Template()->attackRangeTiles();
    // Half a tile of margin is added for planning and attacking; GetNextTargetOnPath compares with
    // the bare realRange.
    range = realRange + 0.5f;
    sqrRange = range * range;
    routeInvalidated = true;
    currentTargetNode = parent->parentTileMap->GetCurrentNodeForEntity(parent);
}

void PathSelectorTileEntityComponent::Update(float timeDelta) {
    if (switchingTarget) {
        thinkingTime -= timeDelta;
        if (thinkingTime > 0) return;
        switchingTarget = false;
    }

    const bool fightingUnit =
        parent->state == TileEntityState_PursuingUnit || parent->state == TileEntityState_AttackDefensiveUnit;
    if (parent->parentTileMap->IsRegeneratingWalkMap() || fightingUnit) {
        // Marking the route at each tick makes the replanning happen at the first tick after the
        // rebuild or the fight is over.
        routeInvalidated = true;
    } else if (routeInvalidated) {
        Replan();
    }

    if (parent->state != TileEntityState_Idle && parent->state != TileEntityState_Walking) return;
    if (nextTarget && nextTarget->IsAlive() && currentTargetNode) {
        AttackIfInRange();
    } else {
        routeInvalidated = true;
        FindNextNode(true);
    }
}

// Plans without dispatching at first, because a changed target must end the running attack before
// the node goes out: the mover ignores nodes while the troop is attacking. If the target stays the
// same, the attack simply goes on.
void PathSelectorTileEntityComponent::Replan() {
    const TileEntity* previousTarget = nextTarget;
    nextTarget = nullptr;
    FindNextNode(false);
    if (nextTarget != previousTarget && parent->state == TileEntityState_Attacking)
        parent->HandleMessage(TileEntityMessageType::DoneAttacking);
    SendTargetNode();
}

void PathSelectorTileEntityComponent::AttackIfInRange() {
    // A coarse test on the map's stored distance saves the loop over tiles. Rounding up keeps it
    // from being too strict: a range of 1.5 passes nodes up to 2 away.
    if (currentTargetNode->GetDirectDistanceToTarget(nextTarget->entityType) > std::ceil(range)) return;

    const BuildingTemplate* building = nextTarget->AsBuildingTemplate();
    const float edge = building ? building->walkableEdgeSize() : 0.0f;
    const Vector2 position = parent->GetFullTilePosition();
    for (int i = 0; i < nextTarget->tileSize.x; ++i) {
        for (int j = 0; j < nextTarget->tileSize.y; ++j) {
            const Vector2 tile = (nextTarget->tilePos + TilePosition(i, j)).ToVector2();
            // One tile of the footprint in reach is enough. The walkable edge is added to the
            // squared distance, so the troop must come closer to such a building: with a range of
            // 1.5, an edge of 0.5 leaves 2.25 - 0.5 = 1.75 for the squared distance.
            if ((position - tile).SqrMagnitude() + edge < sqrRange) {
                parent->HandleMessage(TileEntityMessageType::Attack, nextTarget);
                return;
            }
        }
    }
}

void PathSelectorTileEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    if (msg == TileEntityMessageType::ArrivedAtTile) {
        OnArrivedAtTile(payload.MoveResult());
    } else if (msg == TileEntityMessageType::DoneAttacking && parent->state != TileEntityState_PursuingUnit) {
        parent->SetState(TileEntityState_Idle);
        FindNextNode(true);
    }
}

void PathSelectorTileEntityComponent::OnArrivedAtTile(const TileEntityMoveResult* result) {
    if (result && !result->success) {
        // After a failed move, a short-range troop keeps its route unless it is stuck. Longer
        // ranges, and stuck troops, plan again from where they stand.
        if (!result->stuck && range <= kMeleeRange) return;
        DropRoute();
        FindNextNode(true);
    } else if (currentTargetNode && parent->IsAtNode(currentTargetNode)) {
        FindNextNode(true);
    } else {
        SendTargetNode();
    }
}

// With a time of 0 the state is left alone and the next Update already replans. Clearing
// hasIndicatedFirstTarget lets the new target be told that it has been targeted.
void PathSelectorTileEntityComponent::SetNewPreferredTarget(EntityType targetType, float time) {
    thinkingTime = time;
    targetEntityType = targetType;
    switchingTarget = true;
    routeInvalidated = true;
    hasIndicatedFirstTarget = false;
    if (time != 0) parent->SetState(TileEntityState_Idle);
}

void PathSelectorTileEntityComponent::FindNextNode(bool dispatch) {
    if (!hasCalculated) {
        // Set before the search, so that the look for defenders happens once, whether or not it
        // finds one.
        hasCalculated = true;
        if (TryPursuingDefender()) return;
    }

    // While the field is being rebuilt the old route is the better guide.
    if (routeInvalidated && !parent->parentTileMap->IsRegeneratingWalkMap()) {
        DropRoute();
        routeInvalidated = false;
    }
    // True both for an empty route (0 of 0) and for one whose nodes have all been handed out.
    if (nodesTaken == calculatedRoute.size()) CalculateRoute();
    if ((!currentTargetNode || parent->IsAtNode(currentTargetNode)) && nodesTaken < calculatedRoute.size()) {
        currentTargetNode = calculatedRoute[nodesTaken++];
    }
    if (!currentTargetNode) Logger::LogCh("gamelogic", "Couldn't find target for " + parent->ToString());

    if (dispatch) SendTargetNode();
    if (nextTarget && !hasIndicatedFirstTarget) {
        hasIndicatedFirstTarget = true;
        nextTarget->BeenTargeted();
    }
}

void PathSelectorTileEntityComponent::DropRoute() {
    calculatedRoute.clear();
    nodesTaken = 0;
    currentTargetNode = nullptr;
}

void PathSelectorTileEntityComponent::SendTargetNode() {
    // The node may be null, which makes the mover stop the troop.
    parent->HandleMessage(TileEntityMessageType::TargetNodeSelected, currentTargetNode);
}

void PathSelectorTileEntityComponent::CalculateRoute() {
    WalkCostNode* node = parent->parentTileMap->GetCurrentNodeForEntity(parent);
    if (!node) return;

    const bool wantsAny =
        targetEntityType == EntityType_AnyNonWallBuilding || targetEntityType == EntityType_AnyBuilding;
    // The fallback overwrites the preference, so later plans also go for any building but walls.
    if (!wantsAny && !parent->parentTileMap->TargetExists(targetEntityType))
        targetEntityType = EntityType_AnyNonWallBuilding;

    if (range > kMeleeRange) {
        const bool longRange = range >= static_cast<float>(parent->Settings().longRangeMapThreshold);
        calculatedRoute = node->GetRangedNodeRoute(targetEntityType, longRange);
    } else {
        calculatedRoute = node->GetNodeRoute(targetEntityType, EntityType_AnyNonWallBuilding, EntityType_AnyBuilding);
    }
    nodesTaken = 0;
    nextTarget = GetNextTargetOnPath();
    // The troop's own node stands in for an empty route, so that there is a node to work with. It
    // is added after the target is chosen, so a building on it isn't taken as the target.
    if (calculatedRoute.empty()) calculatedRoute.push_back(node);
}

// The first wanted building on the route, or what blocks the way at a point from which none can be hit.
TileEntity* PathSelectorTileEntityComponent::GetNextTargetOnPath() const {
    const int emptyTileCost = parent->Settings().emptyTileWalkCost;
    TileEntity* candidate = nullptr;
    for (const WalkCostNode* node : calculatedRoute) {
        if (!node->containedEntity) continue;
        candidate = node->containedEntity;
        if (IsoUtils::EntityTypeMatchesCriteria(candidate->entityType, targetEntityType)) break;
        // A costly tile is an obstacle to be attacked only if the wanted building can't be hit
        // from there. With a real range of 3, a wall 5 away from it ends the search, while one 2
        // away is passed over. If nothing ends the loop, the last building on the route is
        // returned.
        if (node->traversalCost > emptyTileCost && node->GetDirectDistanceToTarget(targetEntityType) > realRange) break;
    }
    return candidate;
}

bool PathSelectorTileEntityComponent::TryPursuingDefender() {
    TileEntity* unit = FindDefensiveTroopToAttack();
    if (!unit) return false;
    nextTarget = unit;
    // Update needs both a live target and a node to check the range, so the troop's own node is
    // used while no route exists.
    currentTargetNode = parent->parentTileMap->GetCurrentNodeForEntity(parent);
    hasIndicatedFirstTarget = true;
    unit->BeenTargeted();
    return true;
}

// Takes the first unit in the map's list, not the nearest by any measure of its own. The troop is
// made idle before it gets the order to attack.
TileEntity* PathSelectorTileEntityComponent::FindDefensiveTroopToAttack() {
    for (TileEntity* opponent : parent->parentTileMap->GetPotentialTargetsForEntityWithRange(parent, INITIAL_RANGE)) {
        if (opponent->entityType != EntityType_Unit) continue;
        parent->SetState(TileEntityState_Idle);
        parent->HandleMessage(TileEntityMessageType::AttackDefensiveUnit, opponent);
        return opponent;
    }
    return nullptr;
}

}  // namespace bramble
