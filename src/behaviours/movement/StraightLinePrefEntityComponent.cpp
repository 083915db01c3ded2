/*
 * Drives a ram at a building of its preferred kind, one neighbouring tile at a time, and damages
 * what stops it. FindTarget picks the target and the main heading, and SetVelocity picks the next
 * tile and sets the course. Each successful arrival calls SetVelocity again, while failed moves go
 * to OnBlocked. The target must be found before the velocity is set, because SetVelocity does
 * nothing without one.
 */
#include "behaviours/movement/StraightLinePrefEntityComponent.h"

#include "behaviours/BehaviourSupport.h"
#include "behaviours/movement/Steering.h"
#include "config/EntityTemplate.h"
#include "world/IsoUtils.h"
#include "world/pathing/WalkCostNode.h"

namespace bramble {

namespace {

constexpr float kSearchRange = 20.0f;

TileEntity* BuildingAt(const TileMap& map, TilePosition tile) {
    const WalkCostNode* node = map.GetNodeAtPosition(tile);
    return node ? node->containedEntity : nullptr;
}

}  // namespace

const ITileEntityTarget* StraightLinePrefEntityComponent::CurrentTarget() const { return currentTarget; }

void StraightLinePrefEntityComponent::Init() {
    speed = parent->Parameters->moveTilePerSec();
    const float range = parent->Template()->attackRangeTiles();
    // The margin is added to the square: a range of 1 gives 1.5, a reach of about 1.22 tiles.
    sqrRange = range * range + 0.5f;
    FindTarget();
    SetVelocity();
}

void StraightLinePrefEntityComponent::Update(float) {
    if (!currentTarget || !currentTarget->IsAlive()) {
        // Must be cleared first, since FindTarget keeps the target it holds when nothing lies in
        // line.
        currentTarget = nullptr;
        FindTarget();
        SetVelocity();
    } else if (SqrDistance(parent->GetFullTilePositionForCentre(), currentTarget->GetPositionForTargetting()) <=
               sqrRange) {
        // At every tick: a ram is meant to die of its own blow.
        DoAttack(currentTarget);
    }
}

void StraightLinePrefEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    const TileEntityMoveResult* move = payload.MoveResult();
    if (msg != TileEntityMessageType::ArrivedAtTile || !move) return;
    if (move->success) {
        stuck = false;
        SetVelocity();
    } else {
        OnBlocked(move->newTile);
    }
}

// The target itself and buildings of the preferred kind are hit at the first failed move. Any
// other building is hit only at the second failure in a row, which leaves one more try to get
// past. If the second failure finds no building to hit, the troop destroys itself. A successful
// move clears the flag.
void StraightLinePrefEntityComponent::OnBlocked(TilePosition tile) {
    if (currentTarget && tile == currentTarget->tilePos) {
        stuck = false;
        DoAttack(currentTarget);
        return;
    }
    TileEntity* building = BuildingAt(*parent->parentTileMap, tile);
    if (building && (stuck || building->entityType == parent->targetType)) {
        DoAttack(building);
    } else if (!building && stuck) {
        parent->SelfDestruct(false);
    }
    stuck = true;
}

void StraightLinePrefEntityComponent::DoAttack(TileEntity* victim) { parent->DoDamageToEntity(victim); }

// Tries the current heading, then all directions, then the target already held, and last the
// nearest of the kind within the search range. If all fail, the troop destroys itself and
// currentTarget stays null.
void StraightLinePrefEntityComponent::FindTarget() {
    const TileMap& map = *parent->parentTileMap;
    TileEntity* inLine = map.GetStraightLineToTargetIgnoringBlockers(parent->tilePos, parent->targetType, currentDir);
    if (!inLine && currentDir != TileDirection::NotDefined) {
        inLine =
            map.GetStraightLineToTargetIgnoringBlockers(parent->tilePos, parent->targetType, TileDirection::NotDefined);
    }
    if (inLine) currentTarget = inLine;
    if (!currentTarget) currentTarget = FindNearestOfPreferredKind();
    if (!currentTarget) {
        parent->SelfDestruct(false);
        return;
    }
    currentTarget->BeenTargeted();
    // The heading is fixed here and serves as the reference for TrackDeviation, not as the
    // direction of each step.
    currentDir = IsoUtils::DirectionFromPositionChange(currentTarget->tilePos - parent->tilePos);
    parent->SetState(TileEntityState_Walking);
}

TileEntity* StraightLinePrefEntityComponent::FindNearestOfPreferredKind() const {
    TileEntity* nearest = nullptr;
    float best = 0;
    for (TileEntity* opponent : parent->parentTileMap->GetPotentialTargetsForEntityWithRange(parent, kSearchRange)) {
        if (opponent->entityType != parent->targetType) continue;
        const float distance =
            SqrDistance(opponent->GetFullTilePositionForCentre(), parent->GetFullTilePositionForCentre());
        // On equal distances the first in the map's list stays.
        if (nearest && !(distance < best)) continue;
        nearest = opponent;
        best = distance;
    }
    return nearest;
}

void StraightLinePrefEntityComponent::SetVelocity() {
    if (!currentTarget) return;
    const TilePosition here = parent->tilePos;
    const Vector2 aim = currentTarget->GetPositionForTargetting();
    // The tile just left is barred, so the troop goes round an obstacle instead of swinging back
    // and forth before it.
    const auto next = Steering::NearestNeighbour(
        here, aim, [this](TilePosition tile) { return tile != prevTile && IsTileValid(tile); });
    parent->SetVelocity(Steering::Heading(*parent, next, aim) * speed);
    // Without a free neighbour the troop pushes straight at the target, and the failed move that
    // follows is handled by OnBlocked.
    if (!next) return;
    prevTile = here;
    // Heading clamps the tile to the grid too, so the direction compared is that of the tile
    // really aimed at.
    TrackDeviation(IsoUtils::DirectionFromPositionChange(ClampToGrid(*parent->parentTileMap, *next) - here));
}

// Back on its heading after a detour, the troop is on another row or column, which may hold a better target.
void StraightLinePrefEntityComponent::TrackDeviation(TileDirection step) {
    if (step == TileDirection::NotDefined || currentDir == TileDirection::NotDefined) return;
    // For a troop heading along a row, a step aside sets the flag, and the next step along the row
    // clears it and searches again. A new target takes effect on the velocity at the next
    // SetVelocity, as the current step is already under way.
    if (step != currentDir) {
        deviated = true;
    } else if (deviated) {
        deviated = false;
        FindTarget();
    }
}

bool StraightLinePrefEntityComponent::IsTileValid(TilePosition tilePos) const {
    // The target blocks its own tile, so it needs this exception for the troop to run into it.
    return !parent->parentTileMap->IsPositionBlocked(tilePos) ||
           BuildingAt(*parent->parentTileMap, tilePos) == currentTarget;
}

}  // namespace bramble
