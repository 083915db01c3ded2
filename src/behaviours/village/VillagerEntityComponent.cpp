/*
 * Runs a villager as a small state machine on top of the shared tile steering. `DoUpdate` advances
 * the squash and fire timers, then handles the villager as standing, walking to a target, or
 * walking without one. Choosing a target also computes `targetPos` and the velocity, and both
 * depend on `state`, so `state` generally has to be set before a new walk begins. Squashing and
 * fire are shown through events, and the timers here decide when they end.
 */
#include "behaviours/village/VillagerEntityComponent.h"

#include <algorithm>
#include <cmath>

#include "behaviours/building/StructureTileEntityComponent.h"
#include "behaviours/village/VillageSupport.h"
#include "proto/content/GlobalSettings.pb.h"

namespace bramble {

namespace {

constexpr float kFireproofSeconds = 90.0f;
constexpr float kSquashedSeconds = 4.0f;

// Time already counted as waited, so that villagers do not all move on together.
float DrawHeadStart() { return VillageRandom().Range(0.0f, 2.5f); }

Vector2 DrawDirection(float extent) {
    return {VillageRandom().Range(-extent, extent), VillageRandom().Range(-extent, extent)};
}

TileEntity* DrawBuildingToVisit(const TileMap& map) {
    const EntityList buildings = map.GetAllProperBuildings();
    // Handled apart because, with one building, the draw below would have an empty range.
    if (buildings.size() <= 1) return buildings.empty() ? nullptr : buildings.front();
    // The last building of the list is never drawn.
    return buildings[static_cast<size_t>(VillageRandom().Range(0, static_cast<int>(buildings.size()) - 1))];
}

}  // namespace

void VillagerEntityComponent::Init() {
    CanvasUnitEntityComponent::Init();
    StartWandering();
    timeAtBuilding = DrawHeadStart();
    WalkToNewTarget();
    // Comes last, since `StartWandering` above would undo the fleeing state, and the speed must be
    // set before `StartBattle` multiplies it.
    if (parent->parentTileMap->IsBattleOrReplay() && parent->World()->battleStarted) StartBattle();
}

void VillagerEntityComponent::StartBattle() {
    // Multiplies the current speed in place, so a second call would make the villager faster
    // still.
    speed *= VillageRandom().Range(1.5f, 3.0f);
    state = VillagerState::FleeingFromBattle;
    WalkToNewTarget();
}

void VillagerEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    CanvasUnitEntityComponent::HandleMessage(msg, payload);
    if (msg == TileEntityMessageType::ArrivedAtTile && IsOnFire())
        parent->parentTileMap->SetFireToVillagersNearEntity(parent);
}

bool VillagerEntityComponent::IsFreeToDoStuff() const {
    return state != VillagerState::Building && !IsOnFire() && !parent->IsFallingOver();
}

bool VillagerEntityComponent::CanJoinConga() const {
    return IsFreeToDoStuff() && CanvasUnitEntityComponent::CanJoinConga();
}

float VillagerEntityComponent::GetRunningMultiplier() const {
    return IsOnFire() ? VillageRandom().Range(2.0f, 3.0f) : CanvasUnitEntityComponent::GetRunningMultiplier();
}

void VillagerEntityComponent::StartWandering() {
    // A burning villager stays on fire until `PutOutFire`, whoever asks it to wander.
    if (!IsOnFire()) state = VillagerState::Wandering;
}

// ---- The tick ----

void VillagerEntityComponent::DoUpdate(float timeDelta) {
    if (stopped) {
        parent->SetVelocity({});
        parent->SetState(TileEntityState_Idle);
    }
    // The timers run even while the villager is held, because `UnSquish`, which ends the hold, is
    // called from there.
    UpdateTimers(timeDelta);

    if (parent->IsFallingOver()) return;
    if (parent->state != TileEntityState_Walking) {
        UpdateStanding(timeDelta);
    } else if (currentTarget) {
        UpdateWalking();
    } else {
        UpdateLost(timeDelta);
    }
}

void VillagerEntityComponent::UpdateTimers(float timeDelta) {
    if (squishTimer > 0) {
        squishTimer -= timeDelta;
        if (squishTimer <= 0) UnSquish();
    }
    if (repeatedFireCooldown > 0) repeatedFireCooldown -= timeDelta;
    if (IsOnFire()) {
        onFireTime -= timeDelta;
        if (onFireTime <= 0) PutOutFire();
    }
}

void VillagerEntityComponent::UpdateStanding(float timeDelta) {
    timeAtBuilding += timeDelta;
    const bool restless = timeAtBuilding > static_cast<float>(parent->Settings().villagerStopAtBuildingTime);
    const bool building = state == VillagerState::Building;

    // A builder with work left moves to another spot around the same site each time its wait runs
    // out. Once the work is done or the site is gone, it leaves without waiting, as does a burning
    // villager.
    if (building && HasWorkLeft()) {
        if (!restless) return;
        timeAtBuilding = DrawHeadStart();
        parent->SetState(TileEntityState_Walking);
        CalcTargetPos(*currentTarget, true, true);
    } else if (building || restless || IsOnFire()) {
        // Must come before the new walk, or the spot would still be chosen as for a builder.
        StartWandering();
        timeAtBuilding = DrawHeadStart();
        WalkToNewTarget();
    }
}

bool VillagerEntityComponent::HasWorkLeft() const {
    if (!currentTarget || !currentTarget->IsAlive()) return false;
    const StructureTileEntityComponent* site = currentTarget->StructureComponent();
    // A living target without a structure component counts as unfinished work.
    return !site || site->IsUpgrading() || site->isBeingConstructed || site->IsRemovingObstacle();
}

// The arrival state is drawn afresh on every step of the way, not only on arrival.
void VillagerEntityComponent::UpdateWalking() {
    const TileEntityStateType arrivalState = ChooseArrivalState();
    const float sqrDistance = (targetPos - parent->GetFullTilePosition()).SqrMagnitude();
    if (IsInBattleMode()) {
        // In battle the villager vanishes within a tile of the building, instead of standing by
        // it.
        if (sqrDistance <= 1) parent->SelfDestruct(false);
    } else if (sqrDistance <= 0.6f) {
        parent->SetVelocity({});
        parent->SetState(arrivalState);
    }
}

// The view shows these fighting states as cheering, hammering and working.
TileEntityStateType VillagerEntityComponent::ChooseArrivalState() const {
    if (state == VillagerState::Celebrating) return TileEntityState_Casting;
    if (state == VillagerState::Building) return TileEntityState_AttackDefensiveUnit;
    return VillageRandom().RandomBool(0.7f) ? TileEntityState_Attacking : TileEntityState_Idle;
}

void VillagerEntityComponent::UpdateLost(float timeDelta) {
    timeAtBuilding += timeDelta;
    if (timeAtBuilding <= 2) return;
    StartWandering();
    WalkToNewTarget();
    // With no building to visit the villager halts but stays in the walking state, so this method
    // runs again and tries anew within about two seconds.
    if (!currentTarget) parent->SetVelocity({});
    timeAtBuilding = DrawHeadStart();
}

// ---- Where to go ----

void VillagerEntityComponent::WalkToNewTarget() {
    GetNewTarget();
    parent->SetState(TileEntityState_Walking);
}

void VillagerEntityComponent::GetNewTarget() {
    TileEntity* building = IsInBattleMode() ? parent->parentTileMap->GetClosestBuildingToEntity(parent)
                                            : DrawBuildingToVisit(*parent->parentTileMap);
    if (building) CalcTargetPos(*building, false, true);
    currentTarget = building;
    // Buildings stay put, so there is no need to draw a new spot at every tile.
    movingTarget = false;
}

void VillagerEntityComponent::RecalculateTargetPos() {
    // No velocity here, because `HandleMessage` calls `SetVelocity` straight afterwards.
    if (currentTarget) CalcTargetPos(*currentTarget, false, false);
}

void VillagerEntityComponent::CalcTargetPos(const ITileEntityTarget& target, bool moveAround, bool andSetVelocity) {
    if (IsInBattleMode()) {
        targetPos = target.GetPositionForTargetting();
    } else {
        // A burning villager runs to a random tile anywhere in the village and ignores where the
        // target stands.
        targetPos = IsOnFire() ? DrawVillageTile(*parent) : ChooseSpotAround(target, moveAround);
    }
    if (andSetVelocity) SetVelocity();
}

Vector2 VillagerEntityComponent::ChooseSpotAround(const ITileEntityTarget& target, bool moveAround) const {
    const Vector2 middle = target.GetPositionForTargetting();
    // Half the target's width, but at least 1.5 tiles. A building 4 wide gives a radius of 2 and a
    // distance of 1.7 to 2.
    const float radius = std::max(static_cast<float>(target.GetTileSize().x) * 0.5f, 1.5f);
    float distance = VillageRandom().Range(radius - 0.3f, radius);
    Vector2 side = parent->GetFullTilePositionForCentre() - middle;
    // Around a troop the villagers spread out on random sides, 1.5 to 4 tiles away.
    if (target.GetEntity() && target.GetEntity()->AsTroopTemplate()) {
        distance = VillageRandom().Range(1.5f, 4.0f);
        side = DrawDirection(2);
    }
    if (moveAround) {
        // Only the direction counts, as it is normalized below; a zero draw has none and is
        // replaced.
        side = DrawDirection(50);
        if (side == Vector2{}) side = {1, 0};
    }
    // Builders keep to the side that the player can see.
    if (state == VillagerState::Building) side = {std::abs(side.x), -std::abs(side.y)};
    return middle + side.Normalized() * distance;
}

bool VillagerEntityComponent::WorkOnUnderConstructionBuilding(TileEntity* entity) {
    if (!IsFreeToDoStuff()) return false;
    currentTarget = entity;
    // Set before `CalcTargetPos`, which places builders on their own side of the site.
    state = VillagerState::Building;
    CalcTargetPos(*entity, false, true);
    parent->SetState(TileEntityState_Walking);
    movingTarget = false;
    return true;
}

void VillagerEntityComponent::CelebrateEntity(TileEntity* entity) {
    if (!IsFreeToDoStuff()) return;
    currentTarget = entity;
    CalcTargetPos(*entity, false, true);
    state = VillagerState::Celebrating;
    // A troop may walk on, so the spot around it is drawn again at every tile.
    movingTarget = entity->AsTroopTemplate() != nullptr;
    parent->SetState(TileEntityState_Walking);
}

// ---- Mishaps ----

void VillagerEntityComponent::SetStopped(bool stop) {
    // Only a villager that was really held gets a new walk; releasing a free one leaves its target
    // alone.
    if (stopped && !stop) WalkToNewTarget();
    stopped = stop;
}

void VillagerEntityComponent::GetKnockedOver(TileEntity* entity, bool force) {
    if (!entity || parent->IsFallingOver()) return;
    // Measured between centres: an entity 3 tiles wide knocks over villagers less than 2.5 tiles
    // away.
    const float reach = static_cast<float>(entity->tileSize.x) - 0.5f;
    if (force || (entity->GetFullTilePositionForCentre() - parent->GetFullTilePositionForCentre()).SqrMagnitude() <
                     reach * reach)
        parent->HandleMessage(TileEntityMessageType::FallOver, entity);
    movingTarget = false;
}

void VillagerEntityComponent::GoalkeeperDive(float x, float y) {
    parent->SetVelocity({x, y});
    parent->HandleMessage(TileEntityMessageType::FallOver, parent);
}

void VillagerEntityComponent::GoOnFire() {
    if (IsOnFire() || repeatedFireCooldown > 0) return;
    // Set before `GetNewTarget`, so that the new target is a random tile and the velocity a
    // running one. A standing villager starts to walk on its next tick, when `UpdateStanding` sees
    // the fire.
    state = VillagerState::OnFire;
    onFireTime = VillageRandom().Range(3.0f, 10.0f);
    OnFireChange.Raise(true);
    // Counted from the start of the fire: after burning for 10 seconds, 80 seconds of protection
    // remain.
    repeatedFireCooldown = kFireproofSeconds;
    GetNewTarget();
}

void VillagerEntityComponent::PutOutFire() {
    // Assigned directly, because `StartWandering` does nothing while the villager burns.
    state = VillagerState::Wandering;
    movingTarget = false;
    OnFireChange.Raise(false);
    parent->HandleMessage(TileEntityMessageType::FallOver, parent);
}

void VillagerEntityComponent::GetSquished() {
    // Without a view there is nothing to squash.
    if (!onSquash.HasHandlers()) return;
    onSquash.Raise({0.2f, 0.7f, 0.5f});
    squishTimer = kSquashedSeconds;
}

void VillagerEntityComponent::UnSquish() {
    // The last height is 1.0, so the view ends unscaled.
    onSquash.Raise({1.4f, 0.8f, 1.0f});
    SetStopped(false);
}

}  // namespace bramble
