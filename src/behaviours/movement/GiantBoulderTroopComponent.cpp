/*
 * Rolls a boulder in a straight line, damages what it meets and hops over what stands in its way.
 * Update strikes first and then moves the jump on, so a hop gains height in the same update that
 * started it. Contacts, take-off and landing all write _cachedVelocity back to the parent, which
 * keeps the course; the map's edge sets it to zero and starts the countdown to self-destruction.
 */
#include "behaviours/movement/GiantBoulderTroopComponent.h"

#include <algorithm>

#include "behaviours/defence/TrapEntityComponent.h"
#include "behaviours/spawning/DirectionalSpawnUtils.h"
#include "config/TroopTemplate.h"
#include "foundation/Trig.h"
#include "world/TileMap.h"

namespace bramble {

void GiantBoulderTroopComponent::OnParentSet() {
    parent->SetCanBeAttacked(false);
    parent->CanWalkThroughBlockages = true;
}

void GiantBoulderTroopComponent::Init() {
    _jumpProgress = 0;
    _timeUntilSelfDestruct = 0;
    parent->OnStateChanged.Add(
        this, [this](TileEntity*, TileEntityStateType, TileEntityStateType state) { OnStateChanged(state); });
    if (const TroopTemplate* troop = parent->AsTroopTemplate()) {
        _jumpCollisionRange = troop->GiantBoulderJumpCollisionRange();
        _jumpHeight = troop->GiantBoulderJumpHeight();
        _jumpDuration = troop->GiantBoulderJumpDuration();
    }
    UpdateRollDirection();
}

void GiantBoulderTroopComponent::SetDirection(TilePosition direction) {
    _initialDirection = direction;
    // Before the component has a parent the direction is just stored, and Init applies it later.
    if (parent) UpdateRollDirection();
}

void GiantBoulderTroopComponent::UpdateRollDirection() {
    _rollDirection = _initialDirection
                         ? _initialDirection->ToVector2()
                         : DirectionalSpawnUtils::ChooseRollDirectionAwayFromClosestMapSide(
                               parent->GetFullTilePosition(), parent->tileSize.ToVector2(), *parent->parentTileMap);
    // Normalising makes a diagonal such as (1, 1) roll at the same speed as (1, 0).
    _cachedVelocity = _rollDirection.Normalized() * parent->Parameters->moveTilePerSec();
    parent->SetVelocity(_cachedVelocity);
}

void GiantBoulderTroopComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload&) {
    if (msg == TileEntityMessageType::RanOutOfBounds) HitEdgeOfMap();
}

void GiantBoulderTroopComponent::Update(float timeDelta) {
    if (IsAlive()) {
        // From take-off until the quick bounce threshold is passed, nothing is struck.
        if (!_isJumping || CanDoQuickBounce()) StrikeWhatIsInReach();
        if (_isJumping) UpdateJump(timeDelta);
    }
    CheckForSelfDestruct(timeDelta);
}

bool GiantBoulderTroopComponent::CanDoQuickBounce() const {
    return _jumpProgress > GIANT_BOULDER_QUICK_BOUNCE_THRESHOLD * kPi;
}

bool GiantBoulderTroopComponent::ShouldIgnoreBecauseIsUntriggeredTrap(TileEntity& entity) {
    const auto* trap = entity.FindComponentType<TrapEntityComponent>();
    return trap && !trap->HasTriggered();
}

void GiantBoulderTroopComponent::StrikeWhatIsInReach() {
    EntityList collisions = parent->parentTileMap->GetAllEntitiesWithinExactRange(
        parent, _jumpCollisionRange, parent->tilePos, parent->GetFullTilePositionForCentre());
    // The boulder must not count as its own collision.
    std::erase(collisions, parent);
    if (collisions.empty()) return;

    // Done for whatever is in reach, an untriggered trap included; only the hop depends on the
    // test below.
    Collide();
    // A hop over a hidden trap would give it away.
    const auto standsInTheWay = [](TileEntity* entity) {
        return entity->IsAlive() && !ShouldIgnoreBecauseIsUntriggeredTrap(*entity);
    };
    if (std::ranges::any_of(collisions, standsInTheWay)) Jump();
}

void GiantBoulderTroopComponent::Collide() {
    onCollide.Raise(*this);
    parent->DoDamageToArea();
    parent->SetVelocity(_cachedVelocity);
}

// A boulder in the air can't start a second jump. Late in the arc it is sent back up instead: at
// 0.8 pi, if that is past the threshold, the progress becomes 0.2 pi, where the sine is the same.
void GiantBoulderTroopComponent::Jump() {
    if (_isJumping) {
        // Back to the rising side of the same arc, at the same height.
        if (CanDoQuickBounce()) _jumpProgress = kPi - _jumpProgress;
        return;
    }
    _isJumping = true;
    parent->HandleMessage(TileEntityMessageType::JumpStart);
    onJump.Raise(*this);
    parent->SetVelocity(_cachedVelocity);
}

void GiantBoulderTroopComponent::UpdateJump(float timeDelta) {
    // A frozen boulder hangs in the air.
    if (timeDelta <= 0) return;

    // The progress is an angle that runs from 0 to pi over the whole jump. With a duration of 1
    // second, 0.25 seconds give pi / 4 and a height of about 0.71 of _jumpHeight.
    _jumpProgress += kPi / _jumpDuration * timeDelta;
    if (_jumpProgress > kPi) {
        Land();
        return;
    }
    const auto height =
        static_cast<float>(Trig::Sin(static_cast<double>(_jumpProgress)) * static_cast<double>(_jumpHeight));
    // Needs the old height, so it must come before the next line: a rise from 1 to 1.2 in 0.1
    // seconds gives 2.
    parent->verticalVelocity = (height - parent->verticalHeight) / timeDelta;
    parent->verticalHeight = height;
}

void GiantBoulderTroopComponent::Land() {
    _isJumping = false;
    _jumpProgress = 0;
    parent->verticalHeight = 0;
    parent->verticalVelocity = 0;
    parent->HandleMessage(TileEntityMessageType::JumpEnd);
    onLand.Raise(*this);
    parent->SetVelocity(_cachedVelocity);
}

void GiantBoulderTroopComponent::HitEdgeOfMap() {
    if (!IsAlive()) return;
    onHitEdgeOfOmap.Raise(*this);
    // The stored velocity must go too, or a later landing or contact would set the boulder rolling
    // again.
    _cachedVelocity = {};
    parent->SetVelocity({});
    _timeUntilSelfDestruct = GIANT_BOULDER_SELF_DESTRUCT_TIME;
}

void GiantBoulderTroopComponent::CheckForSelfDestruct(float timeDelta) {
    if (_timeUntilSelfDestruct <= 0) return;
    _timeUntilSelfDestruct -= timeDelta;
    if (_timeUntilSelfDestruct > 0) return;
    // Zero means that no countdown is running, so the call below is made once for each countdown.
    _timeUntilSelfDestruct = 0;
    parent->SelfDestruct(false);
}

void GiantBoulderTroopComponent::OnStateChanged(TileEntityStateType newState) {
    // The end of the battle stops the boulder as the edge does, but destroys it at once instead of
    // waiting for the countdown.
    if (newState != TileEntityState_BattleLost && newState != TileEntityState_BattleWon) return;
    HitEdgeOfMap();
    parent->ImmediateDestroy();
}

}  // namespace bramble
