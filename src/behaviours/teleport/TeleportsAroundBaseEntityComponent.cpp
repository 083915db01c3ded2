/*
 * Runs a troop through a repeating cycle: prepare, glide to a chosen spot, rest, then act on the
 * target if it is in range or teleport again if not. Update drives the cycle, and the stage timer
 * covers preparing and resting, while the glide ends by distance. Subclasses choose the target and
 * the spot and decide what happens on arrival. Without a target the troop keeps teleporting to
 * random spots and searches again after each rest.
 */
#include "behaviours/teleport/TeleportsAroundBaseEntityComponent.h"

#include <algorithm>

#include "behaviours/BehaviourSupport.h"
#include "config/TroopTemplate.h"
#include "foundation/Trig.h"

namespace bramble {

namespace {

constexpr float kGlideSpeed = 10.0f;
constexpr float kArrivalDistance = 0.01f;

}  // namespace

const ITileEntityTarget* TeleportsAroundBaseEntityComponent::CurrentTarget() const { return _currentTarget; }

void TeleportsAroundBaseEntityComponent::Init() {
    if (const TroopTemplate* troop = parent->AsTroopTemplate()) {
        _preTeleportTimeInSeconds = troop->preTeleportTime();
        _postTeleportTimeInSeconds = troop->postTeleportTime();
        _maxTeleportRange = troop->teleportRange();
        // Kept squared so that the range check needs no square root.
        _maxTeleportRangeSquared = _maxTeleportRange * _maxTeleportRange;
        _teleportToLeftOffsetX = troop->teleportToLeftOffsetX();
        _teleportToAboveOffsetY = troop->teleportToAboveOffsetY();
    }
    // Starting in the resting stage makes the troop wait out the post-teleport time before it
    // first looks for a target.
    StartResting();
}

void TeleportsAroundBaseEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload&) {
    if (msg == TileEntityMessageType::DoneAttacking) parent->SetState(TileEntityState_Idle);
}

void TeleportsAroundBaseEntityComponent::Update(float timeDelta) {
    // The stage timer stands still as well while the troop attacks or cools down.
    if (!IsReadyToAttack()) return;
    // Only the glide stage sets a velocity again below, so the troop does not drift while it
    // prepares, rests or acts.
    parent->SetVelocity({});

    if (IsTeleporting()) {
        UpdateTeleport(timeDelta);
    } else if (NeedsNewTarget()) {
        // Lets OnStartDoingSomethingAtTarget run once more for the new target. The out-of-range
        // branch leaves the flag alone, so following the same target does not repeat that call.
        _isDoingSomethingAtTarget = false;
        chooseNewTargetAndTeleportLocation();
        StartTeleportPrepare();
    } else if (IsTargetInRange()) {
        ActAtTarget(timeDelta);
    } else {
        // Target and side stay the same; only the spot is worked out again. A target beyond the
        // teleport range is reached by repeating this branch, one shortened jump at a time.
        UpdateTeleportTargetPosition();
        StartTeleportPrepare();
    }
}

bool TeleportsAroundBaseEntityComponent::IsReadyToAttack() const {
    return !parent->IsAttackingOrCoolingDown() && !parent->WasKilled();
}

bool TeleportsAroundBaseEntityComponent::NeedsNewTarget() const {
    return !_currentTarget || !_currentTarget->IsValidTarget();
}

bool TeleportsAroundBaseEntityComponent::IsTargetInRange() const {
    return DistanceUtils::IsAnyPartInRange(parent, parent->Parameters->attackRangeTiles(), _currentTarget);
}

void TeleportsAroundBaseEntityComponent::ActAtTarget(float timeDelta) {
    if (!_isDoingSomethingAtTarget) {
        _isDoingSomethingAtTarget = true;
        OnStartDoingSomethingAtTarget();
    }
    DoSomethingAtTarget(timeDelta);
}

void TeleportsAroundBaseEntityComponent::AttackTarget() {
    if (_currentTarget) parent->HandleMessage(TileEntityMessageType::Attack, _currentTarget);
}

void TeleportsAroundBaseEntityComponent::UpdateTeleport(float timeDelta) {
    if (_teleportStageTimeRemaining > 0) _teleportStageTimeRemaining -= timeDelta;
    // Checked again after the subtraction, so the stage changes on the very update in which the
    // time runs out. While gliding the timer is 0 and this never returns early.
    if (_teleportStageTimeRemaining > 0) return;

    if (_teleportStage == TeleportStage::Preparing) {
        StartTeleporting();
    } else if (_teleportStage == TeleportStage::Teleporting) {
        UpdateTeleportTeleporting();
    } else {
        _teleportStageTimeRemaining = 0;
        _teleportStage = TeleportStage::Idle;
    }
}

void TeleportsAroundBaseEntityComponent::StartTeleportPrepare() {
    _teleportStageTimeRemaining = _preTeleportTimeInSeconds;
    _teleportStage = TeleportStage::Preparing;
    parent->HandleMessage(TileEntityMessageType::TeleportOut);
}

void TeleportsAroundBaseEntityComponent::StartTeleporting() {
    _teleportStageTimeRemaining = 0;
    _teleportStage = TeleportStage::Teleporting;
    _teleportStartPosition = parent->GetFullTilePosition();
    // The troop cannot be attacked during the glide; StartResting turns this back on at arrival.
    parent->SetCanBeAttacked(false);

    // Faces the target as seen from the landing spot, or the direction of travel when there is no
    // target.
    const Vector2 look = _currentTarget ? _currentTarget->GetPositionForTargetting() - _teleportTargetPosition
                                        : _teleportTargetPosition - parent->GetFullTilePositionForCentre();
    const Vector2 facing = look.Normalized();
    // The map's y axis becomes z in the 3D direction.
    _facingDirection = {facing.x, 0, facing.y};
}

void TeleportsAroundBaseEntityComponent::UpdateTeleportTeleporting() {
    const Vector2 left = _teleportTargetPosition - parent->GetRenderPosition().XZ();
    // Full speed until one unit away, then slower in proportion: at 0.5 units left the pull is 0.5
    // and the direct speed 5 instead of 10.
    const float pull = std::min(left.Magnitude(), 1.0f);
    if (pull < kArrivalDistance) {
        parent->HandleMessage(TileEntityMessageType::TeleportIn);
        StartResting();
        return;
    }

    Vector2 velocity = left.Normalized() * pull * kGlideSpeed;
    // The sideways bend changes along the way, which makes the glide a swoop.
    if (const float sqrLength = SqrDistance(_teleportTargetPosition, _teleportStartPosition); sqrLength > 0) {
        // The argument falls from about 2 at the start to 0 at the target. The sideways vector is
        // the remaining way turned by a right angle, so it shrinks to nothing on arrival. The
        // check on sqrLength prevents a division by zero.
        const float bend = Trig::Cos(2 * left.SqrMagnitude() / sqrLength);
        velocity += Vector2{left.y, -left.x} * bend * 2;
    }
    parent->SetVelocity(velocity);
}

void TeleportsAroundBaseEntityComponent::StartResting() {
    parent->SetCanBeAttacked(true);
    _teleportStageTimeRemaining = _postTeleportTimeInSeconds;
    // Resting still counts as teleporting, so the troop can be attacked but does not act until the
    // timer has run out.
    _teleportStage = TeleportStage::Resting;
}

void TeleportsAroundBaseEntityComponent::chooseNewTargetAndTeleportLocation() {
    _currentTarget = FindTarget();
    // The side must be drawn before the position is updated, because the offset depends on it.
    _nextTeleportToSide = GetSideOfTargetToTeleportTo(_currentTarget);
    UpdateTeleportTargetPosition();
}

void TeleportsAroundBaseEntityComponent::UpdateTeleportTargetPosition() {
    const Vector2 spot = GetTeleportPosition();
    // Drawn in a statement of its own so that the spot's random draws always come first; within
    // one expression the order would be unspecified.
    const Vector2 jitter = DrawOffset(-0.5f, 0.5f);
    _teleportTargetPosition = GetClosestValidTeleportToPosition(spot + jitter);
}

Vector2 TeleportsAroundBaseEntityComponent::GetTeleportPosition() {
    const Vector2 spot = _currentTarget ? GetTargetTeleportPosition(*_currentTarget, _nextTeleportToSide)
                                        : GetRandomTeleportPositionInMap();
    // The clamp follows the side offset, so the offset cannot carry this spot over the map's edge.
    return ClampToTileMapBounds(GetTeleportPositionAdjustedByAccuracy(spot));
}

Vector2 TeleportsAroundBaseEntityComponent::GetClosestValidTeleportToPosition(Vector2 position) const {
    const Vector2 centre = parent->GetFullTilePositionForCentre();
    const Vector2 jump = position - centre;
    // A longer jump keeps its direction and is cut to the range: with range 5, a jump of {6, 8}
    // becomes {3, 4}.
    return jump.SqrMagnitude() > _maxTeleportRangeSquared ? centre + jump.Normalized() * _maxTeleportRange : position;
}

TeleportToSide TeleportsAroundBaseEntityComponent::GetSideOfTargetToTeleportTo(const TileEntity*) {
    // The 4 must match the number of TeleportToSide values, since the drawn index is cast
    // directly.
    return static_cast<TeleportToSide>(DrawIndex(4));
}

Vector2 TeleportsAroundBaseEntityComponent::GetRandomTeleportPositionInMap() {
    const float x = DrawAlong(parent->parentTileMap->size.x);
    const float y = DrawAlong(parent->parentTileMap->size.y);
    return {x, y};
}

float TeleportsAroundBaseEntityComponent::DrawAlong(int tiles) {
    // A row of 5 tiles gives 0 to 4; the max keeps the upper end from going negative for an empty
    // row.
    return BattleRandom().Range(0.0f, static_cast<float>(std::max(0, tiles - 1)));
}

Vector2 TeleportsAroundBaseEntityComponent::GetTeleportPositionAdjustedByAccuracy(Vector2 position) const {
    const auto dx = static_cast<float>(_teleportToLeftOffsetX);
    const auto dy = static_cast<float>(_teleportToAboveOffsetY);
    switch (_nextTeleportToSide) {
        // One offset serves both opposite sides with its sign mirrored: an X offset of -2 moves
        // Left to x - 2 and Right to x + 2.
        case TeleportToSide::Left: return {position.x + dx, position.y};
        case TeleportToSide::Right: return {position.x - dx, position.y};
        case TeleportToSide::Above: return {position.x, position.y + dy};
        case TeleportToSide::Bellow: return {position.x, position.y - dy};
    }
    return position;
}

Vector2 TeleportsAroundBaseEntityComponent::ClampToTileMapBounds(Vector2 position) const {
    const Vector2 size = parent->parentTileMap->size.ToVector2();
    return {Clamp(position.x, 0.0f, size.x), Clamp(position.y, 0.0f, size.y)};
}

bool TeleportsAroundBaseEntityComponent::IsTargetValid(const TileEntity* entity) {
    return entity && entity->entityType != EntityType_Wall && entity->IsTargetableEntityType() && entity->IsAlive();
}

std::vector<TileEntity*> TeleportsAroundBaseEntityComponent::FilterToValidTargets(std::vector<TileEntity*> entities) {
    std::erase_if(entities, [](const TileEntity* entity) { return !IsTargetValid(entity); });
    return entities;
}

TileEntity* TeleportsAroundBaseEntityComponent::FindClosestUnit() const {
    const int entryPoint = BattleRandom().Range(0, 10);
    TileEntity* closest = parent->parentTileMap->GetClosestOpponentToEntity(parent, entryPoint);
    // If the closest opponent is not a valid unit the result is null; no search for the next
    // closest follows.
    return IsTargetValid(closest) && closest->entityType == EntityType_Unit ? closest : nullptr;
}

}  // namespace bramble
