/*
 * Moves an entity across the tile grid and up and down. A position is a whole tile, tilePos, plus
 * a fraction, tileOffset. UpdatePosition grows the offset by the velocity and turns a large enough
 * offset into a step, which StepOntoTile commits or, if the tile map refuses, holds back at the
 * border. For jumpers the new tile sets targetJumpHeight, and UpdateJump then moves verticalHeight
 * towards it frame by frame. Flights bypass that and write the height directly from the ground
 * distance still to cover.
 */
#include <cmath>

#include "battle/BattleRandomGenerator.h"
#include "behaviours/attack/AttackTileEntityComponent.h"
#include "behaviours/defence/ProjectileTurretTileEntityComponent.h"
#include "behaviours/village/CanvasUnitEntityComponent.h"
#include "config/TroopTemplate.h"
#include "foundation/Rounding.h"
#include "foundation/Trig.h"
#include "world/GameWorld.h"
#include "world/pathing/WalkCostNode.h"

namespace bramble {
namespace {

/// Keeps entities of one row in a stable drawing order. Cones measure with it, so it is part of a battle's result.
constexpr float depthBiasPerColumn = 0.00005f;
constexpr float jumpTilesPerSecond = 5.0f;
constexpr float hopShareOfJump = 0.05f;

// Judges the axes separately, so the step may be diagonal, but it is at most one tile per axis
// however large the offset is.
TilePosition TileChangeOf(Vector2 offset) {
    const auto change = [](float value) {
        return value > TileEntity::changeOffsetLow ? 1 : value < -TileEntity::changeOffsetLow ? -1 : 0;
    };
    return {change(offset.x), change(offset.y)};
}

template <typename Aimer>
Target TargetOf(const TileEntity& entity) {
    const Aimer* aimer = entity.FindComponentType<Aimer>();
    return aimer ? Target(aimer->CurrentTarget()) : Target();
}

// Weights the two heights by the distance left: with length 10, 4 remaining, start 1 and end 6
// this is (4 * 1 + 6 * 6) / 10 = 4. A flight of no length answers 0, not its start height.
float StraightHeight(float length, float remaining, float startHeight, float endHeight) {
    if (length == 0.0f) return 0.0f;
    return (remaining * startHeight + (length - remaining) * endHeight) / length;
}

}  // namespace

Vector3 TileEntity::GetRenderPosition(TilePosition pos) const {
    return GetRenderPosition(pos, verticalHeight + additionalVerticalHeight);
}

Vector3 TileEntity::GetRenderPosition(TilePosition pos, float height) const {
    const Vector2 centre = pos.ToVector2() + tileOffset + renderTileSizeOffset;
    return {centre.x, height, centre.y + static_cast<float>(pos.x) * depthBiasPerColumn};
}

// Reverses GetRenderPosition. The column bias needs no correction, as rounding absorbs it until
// column 10,000, where it reaches half a tile.
TilePosition TileEntity::GePositionFromRender(Vector3 renderPosition) const {
    const Vector2 corner = renderPosition.XZ() - (tileOffset + renderTileSizeOffset);
    return {TvMath::RoundToInt(corner.x), TvMath::RoundToInt(corner.y)};
}

// Leaves tileOffset out and rounds before subtracting: with a size offset of 1.5, a render x of
// 10.5 rounds to the even 10 and gives 9.
TilePosition TileEntity::GetModelPositionFromRenderPosition(Vector3 renderPosition) const {
    return TilePosition(RoundHalfEvenToInt(renderPosition.x), RoundHalfEvenToInt(renderPosition.z)) -
           TilePosition(FloorToInt(renderTileSizeOffset.x), FloorToInt(renderTileSizeOffset.y));
}

bool TileEntity::IsAtNode(const WalkCostNode* node) const { return node && node->tilePos == tilePos; }

// A refusal by the map leaves tile and offset as they were. Success clears the offset, so a caller
// that wants one must set it afterwards.
bool TileEntity::SetTilePosition(TilePosition pos, bool dontUpdateTileMap) {
    if (parentTileMap && !dontUpdateTileMap && !parentTileMap->MoveEntity(this, tilePos, pos)) return false;
    tilePos = pos;
    tileOffset = {};
    return true;
}

// A position off the map goes to the nearest edge tile and the rest into the offset: on a map 50
// wide, x = 53 becomes tile 49 with offset 4.
void TileEntity::SetInitialTilePosition(const TileMap* map, TilePosition pos) {
    const TilePosition nearest(Clamp(pos.x, 0, map->size.x - 1), Clamp(pos.y, 0, map->size.y - 1));
    SetTilePosition(nearest);
    if (nearest != pos) tileOffset = (pos - nearest).ToVector2();
}

// Both numbers come from the shared battle generator, x first; another order or count of draws
// would change what later callers get.
void TileEntity::RandomiseTileOffset() {
    BattleRandomGenerator& random = BattleRandomGenerator::GetInstance();
    tileOffset.x = random.Range(-0.4f, 0.4f);
    tileOffset.y = random.Range(-0.4f, 0.4f);
}

Vector3 TileEntity::GetRenderVelocity() const {
    if (World() && World()->IsPaused()) return {};
    return Vector3{_velocity.x, verticalVelocity, _velocity.y} *
           MultiplyByBuffs(1.0f, &BuffTemplate::walkSpeedMultiplier);
}

// A turret's target goes before an attack target; with neither, the entity faces the way it moves.
// CalculateOffsetOfSpawnedEntity uses this direction too.
Vector2 TileEntity::CalculateFacing() const {
    Target target = TargetOf<ProjectileTurretTileEntityComponent>(*this);
    if (!target) target = TargetOf<AttackTileEntityComponent>(*this);
    if (!target) return _velocity.Normalized();
    return (target->GetPositionForTargetting() - GetFullTilePositionForCentre()).Normalized();
}

void TileEntity::UpdatePosition(float timeDelta) {
    if (state == TileEntityState_PostBattle || IsBuildingType() || !parentTileMap) return;
    const TilePosition change = CalculateTileChange(timeDelta);
    // The offset has already grown by this point, so a step off the map is reported with the tile
    // unchanged and the jump not advanced.
    if (!parentTileMap->DoesPositionExist(tilePos + change)) {
        HandleMessage(TileEntityMessageType::RanOutOfBounds);
        return;
    }
    if (change != TilePosition()) StepOntoTile(change);
    if (canJump) UpdateJump(timeDelta);
}

TilePosition TileEntity::CalculateTileChange(float timeDelta) {
    tileOffset += _velocity * timeDelta;
    // Walkers overshoot the border a little first, so that one following a border does not flicker between two tiles.
    const bool nearCentre = std::abs(tileOffset.x) <= changeOffsetHigh && std::abs(tileOffset.y) <= changeOffsetHigh;
    // Passing the outer limit on one axis is enough to have both judged by the inner one. If the
    // limits were 0.5 and 0.6, an offset of (0.65, 0.55) would step diagonally.
    return nearCentre && !canJump ? TilePosition() : TileChangeOf(tileOffset);
}

// Applies just the inner limit and changes nothing, so it can foresee a step that
// CalculateTileChange still holds back for a walker.
TilePosition TileEntity::PredictTileChange(Vector2 movement) const { return TileChangeOf(tileOffset + movement); }

void TileEntity::StepOntoTile(TilePosition change) {
    // Must run before tilePos changes, because it looks for the wall from the old tile.
    CheckJumperLogic(change);

    TileEntityMoveResult result;
    result.newTile = tilePos + change;
    result.success = CanWalkThroughBlockages || parentTileMap->MoveEntity(this, tilePos, result.newTile);
    if (result.success) {
        tilePos = result.newTile;
        // Taking the step off the offset keeps the entity where it stands: tile 7 with offset 0.6
        // becomes tile 8 with offset -0.4.
        tileOffset -= change.ToVector2();
    } else {
        const float limit = canJump ? changeOffsetLow : changeOffsetHigh;
        // A walker counts as stuck when both axes have reached the limit; held on one axis, it can
        // still slide along the other.
        result.stuck = !canJump && std::abs(tileOffset.x) >= limit && std::abs(tileOffset.y) >= limit;
        tileOffset = {Clamp(tileOffset.x, -limit, limit), Clamp(tileOffset.y, -limit, limit)};
    }

    if (canJump) {
        CalculateJumpForNewTile();
        // Sent for each step that ends on a blocked tile to be jumped, so it can come again while
        // the jumper is in the air.
        if (targetJumpHeight > 0.0f) HandleMessage(TileEntityMessageType::JumpStart);
    }
    // Sent after a refused step as well; receivers must look at result.success.
    HandleMessage(TileEntityMessageType::ArrivedAtTile, result);
}

// Squares a jumper up to a thin wall, so that it goes over it and not along its top.
void TileEntity::CheckJumperLogic(TilePosition change) {
    if (!canJump || verticalHeight > 0.0f) return;
    const TilePosition wall = tilePos + change;
    if (!parentTileMap->IsPositionBlocked(wall)) return;

    // The cosine is not clamped: just above 1 the angle is not a number, and the jumper is left alone.
    const float degrees = Trig::Acos(Vector2::Dot(_velocity.Normalized(), change.ToVector2().Normalized())) * kRadToDeg;
    // Three blocked tiles in a row are too thick; one or two can be crossed.
    const bool tooThick =
        parentTileMap->IsPositionBlocked(wall + change) && parentTileMap->IsPositionBlocked(wall + change + change);
    // Moving by (2, 1) towards a wall at (1, 0) is about 27 degrees off and gets straightened; (1,
    // 2) is about 63 degrees off and keeps its course.
    if (degrees < 45.0f && !tooThick) SetVelocity(change.ToVector2() * Parameters->moveTilePerSec());
}

void TileEntity::CalculateJumpForNewTile() {
    targetJumpHeight = 0.0f;
    if (_isGhost || !parentTileMap->IsPositionBlocked(tilePos)) return;

    // Village figures jump walls, but only hop through buildings.
    const bool hops = World()->IsFriendlyMode() && FindComponentType<CanvasUnitEntityComponent>() &&
                      !parentTileMap->IsDefensiveEntityOfTypeAtPosition(EntityType_Wall, tilePos);
    targetJumpHeight = hops ? MaxJumpHeight * hopShareOfJump : MaxJumpHeight;
    if (targetJumpHeight > 0.001f && _config->HasTag(EntityTemplateTags::suppressJumps)) targetJumpHeight = 0.0f;
}

// Both directions stop exactly at the target: falling from 0.3 to 0 with a timeDelta of 0.1 would
// reach -0.2 and is set to 0. JumpEnd marks reaching the ground, not sinking to a lower jump
// height.
void TileEntity::UpdateJump(float timeDelta) {
    if (targetJumpHeight > verticalHeight) {
        verticalHeight = std::min(verticalHeight + jumpTilesPerSecond * timeDelta, targetJumpHeight);
    } else if (targetJumpHeight < verticalHeight) {
        verticalHeight -= jumpTilesPerSecond * timeDelta;
        if (verticalHeight >= targetJumpHeight) return;
        verticalHeight = targetJumpHeight;
        if (targetJumpHeight == 0.0f) HandleMessage(TileEntityMessageType::JumpEnd);
    }
}

void TileEntity::UpdateLinearFlight(Vector2 current, Vector2 start, Vector2 end, float timeDelta, float startHeight,
                                    float endHeight) {
    FlyToHeight(StraightHeight((end - start).Magnitude(), (end - current).Magnitude(), startHeight, endHeight),
                timeDelta);
}

void TileEntity::UpdateParabola(Vector2 current, Vector2 start, Vector2 end, float focusHeight, float timeDelta,
                                float startHeight, float endHeight) {
    const float length = (end - start).Magnitude();
    // focusHeight is the height halfway along. Unless it lies above both ends there is no arc to
    // fit, and the flight goes straight.
    if (focusHeight == 0.0f || focusHeight <= startHeight || focusHeight <= endHeight || length == 0.0f) {
        UpdateLinearFlight(current, start, end, timeDelta, startHeight, endHeight);
        return;
    }
    const float travelled = length - (end - current).Magnitude();
    // With length 10, both ends at 0 and focusHeight 5 this gives (-0.2, 2, 0); after 5 tiles the
    // height is -5 + 10 = 5.
    const Vector3 curve = CalcParabolaEquasion({0.0f, startHeight}, {length / 2.0f, focusHeight}, {length, endHeight});
    FlyToHeight(curve.x * travelled * travelled + curve.y * travelled + curve.z, timeDelta);
}

// A chained shot inherits the height, so the rounding matters. With the middle point halfway, as in every flight, the
// weights scale exactly and this is 2 (a - 2b + c) / L² and (4b - 3a - c) / L to the last bit.
Vector3 TileEntity::CalcParabolaEquasion(Vector2 p1, Vector2 p2, Vector2 p3) {
    // p1 and p3 must differ in x, and p2 must share its x with neither, or the divisions below are
    // by zero.
    const float length = p3.x - p1.x;
    const float middle = (p2.x - p1.x) / length;
    const float spread = middle * (1.0f - middle);
    const float bend = ((1.0f - middle) * p1.y - p2.y + middle * p3.y) / spread / (length * length);
    const float slope = (p2.y - (1.0f - middle * middle) * p1.y - middle * middle * p3.y) / spread / length;
    // Bend and slope are measured from p1; this shifts them to x = 0, giving a, b and c of ax² +
    // bx + c.
    return {bend, slope - 2.0f * bend * p1.x, p1.y - (slope - bend * p1.x) * p1.x};
}

void TileEntity::FlyToHeight(float height, float timeDelta) {
    // Needs the old height, so it comes before the assignment. With no time passed the velocity is
    // 0, yet the height is still set.
    verticalVelocity = timeDelta > 0.0f ? (height - verticalHeight) / timeDelta : 0.0f;
    verticalHeight = height;
}

}  // namespace bramble
