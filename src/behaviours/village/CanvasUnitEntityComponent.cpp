/*
 * Sets a village figure's velocity on each tick under one of four modes: the walk to the edge
 * while the village is edited, football, a conga line, or the subclass's own `DoUpdate`. In that
 * last mode the steering is driven by messages, as a successful arrival at a tile picks the next
 * neighbour towards `targetPos`. The other three modes head straight for a point and do not look
 * at blocked tiles. A conga place is worked out in `UpdateConga` and only followed in `Update`, so
 * the line has to be advanced by its caller.
 */
#include "behaviours/village/CanvasUnitEntityComponent.h"

#include <fmt/format.h>
#include <cmath>
#include <utility>

#include "behaviours/BehaviourSupport.h"
#include "behaviours/movement/Steering.h"
#include "behaviours/village/VillageSupport.h"
#include "config/EntityTemplate.h"
#include "foundation/Console.h"
#include "foundation/Rounding.h"
#include "foundation/Time.h"
#include "world/pathing/WalkCostNode.h"

namespace bramble {

namespace {

// A velocity too small to move a figure, which its view still turns to.
constexpr float kFacingOnly = 0.0001f;

// The loop around the outside always has the size of the classic village.
constexpr float kLoopSide = 41.0f;

// Swaps each place, from the last down, with one drawn from those up to and including it. This
// needs an integer `Range` that leaves out its upper bound: with `left` at 3 the index must be 0,
// 1 or 2.
void Shuffle(std::vector<TilePosition>& tiles) {
    for (int left = static_cast<int>(tiles.size()); left > 1; --left) {
        std::swap(tiles[static_cast<size_t>(left - 1)], tiles[static_cast<size_t>(VillageRandom().Range(0, left))]);
    }
}

}  // namespace

void CanvasUnitEntityComponent::Init() { speed = parent->Parameters->moveTilePerSec(); }

void CanvasUnitEntityComponent::Update(float timeDelta) {
    const bool editing = parent->parentTileMap->IsEditMode();
    // Editing wins over football, and football over the conga. `DoUpdate` is called even for a
    // figure that is falling over, so a subclass has to check that itself.
    if (!editing && !playingFootball && congaIndex == NotInConga) {
        DoUpdate(timeDelta);
        return;
    }
    if (parent->IsFallingOver()) return;
    if (editing) {
        UpdateEditMode();
    } else if (playingFootball) {
        UpdateFootball();
    } else {
        FollowConga();
    }
}

void CanvasUnitEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    if (msg != TileEntityMessageType::ArrivedAtTile || !IsSuccessfulMove(payload) || parent->IsFallingOver()) return;
    // The target comes first, because `SetVelocity` picks the next tile by its distance to
    // `targetPos`.
    if (movingTarget) RecalculateTargetPos();
    SetVelocity();
}

// The tiny velocity that only turns a footballer still counts as stopped.
bool CanvasUnitEntityComponent::IsStopped() const { return parent->velocity().Magnitude() <= 0.1f; }

float CanvasUnitEntityComponent::GetRunningMultiplier() const { return VillageRandom().Range(1.5f, 2.0f); }

// ---- Steering ----

void CanvasUnitEntityComponent::SetVelocity() {
    const TilePosition here = parent->tilePos;
    validPositions.clear();
    for (const TilePosition step : Steering::kNeighbourSteps) {
        // Leaving out the tile it came from keeps a figure from pacing between two tiles. In a
        // dead end the list stays empty, `prevTile` is kept, and `Heading` gets no tile, only
        // `targetPos`.
        if (here + step != prevTile && IsPositionValid(here + step)) validPositions.push_back(here + step);
    }
    // So that figures do not all break a tie the same way.
    Shuffle(validPositions);

    std::optional<TilePosition> next;
    if (!validPositions.empty()) {
        next = std::ranges::min(validPositions, {},
                                [this](TilePosition tile) { return SqrDistance(targetPos, tile.ToVector2()); });
        prevTile = here;
    }
    const Vector2 velocity = Steering::Heading(*parent, next, targetPos) * speed;
    parent->SetVelocity(Running() ? velocity * GetRunningMultiplier() : velocity);
}

bool CanvasUnitEntityComponent::IsPositionValid(TilePosition tilePos) const {
    // A blocked tile is still walkable if nothing stands on it or if a wall does, so figures cross
    // walls. A building's tiles open up only to a figure that has that building as its target.
    if (!parent->parentTileMap->IsPositionBlocked(tilePos)) return true;
    const TileEntity* building = parent->parentTileMap->GetNodeAtPosition(tilePos)->containedEntity;
    if (!building || building->entityType == EntityType_Wall) return true;
    return ShouldWalkIntoTargetBuilding() && building == GetTargetEntity();
}

// ---- While the village is edited ----

void CanvasUnitEntityComponent::UpdateEditMode() {
    const int width = VillageWidth(*parent);
    // Drawn once and then kept, so a figure goes back to the same spot whenever the village is
    // edited. In a village 40 wide that is (-1, 0 to 40) or (0 to 40, 40).
    if (!editModeTarget) {
        const bool westEdge = VillageRandom().RandomBool(0.5f);
        const float along = VillageRandom().Range(0.0f, static_cast<float>(width));
        editModeTarget = westEdge ? Vector2{-1, along} : Vector2{along, static_cast<float>(width)};
    }

    const Vector2 toEdge = *editModeTarget - parent->GetFullTilePosition();
    if (toEdge.SqrMagnitude() <= 0.2f) {
        parent->SetVelocity({});
        parent->SetState(IsInEdgeWave(width) ? GetCongaState() : TileEntityState_Idle);
        return;
    }
    // Full double speed from a squared distance of 5, then slower: at a squared distance of 1 the
    // factor is 0.2, which gives 0.4 times the template's speed.
    const float easeIn = Clamp01(toEdge.SqrMagnitude() / 5);
    parent->SetState(TileEntityState_Walking);
    parent->SetVelocity(toEdge.Normalized() * parent->Template()->moveTilePerSec() * 2 * easeIn);
}

// The waiting crowd does a wave that runs along its two edges at two tiles a second.
bool CanvasUnitEntityComponent::IsInEdgeWave(int villageSize) const {
    const auto isUnderCrest = [](double start, float place) {
        // The crest starts over every 500 tiles, or 250 seconds. With a size of 40 it climbs the
        // low-x edge from second 230 to 250, then runs on along the high-y edge from x = 0, so the
        // two starts make one unbroken wave.
        return std::abs(std::fmod(start + 2 * Time::Now(), 500.0) - place) < 3;
    };
    const Vector2 position = parent->GetFullTilePosition();
    return (parent->tilePos.y >= villageSize - 1 && isUnderCrest(0, position.x)) ||
           (parent->tilePos.x <= 1 && isUnderCrest(villageSize, position.y));
}

// ---- Football ----

void CanvasUnitEntityComponent::UpdateFootball() {
    const Vector2 position = parent->GetFullTilePosition();
    const Vector2 toPlace = footballPos - position;
    const bool inPlace = toPlace.SqrMagnitude() <= 0.1f;
    parent->SetState(inPlace ? footballState : TileEntityState_Walking);
    const Vector2 velocity = inPlace ? Vector2{} : toPlace.Normalized() * parent->Template()->moveTilePerSec();
    // A figure in place gets a minute velocity towards `footballFacingTarget`, as zero would give
    // the view no direction.
    parent->SetVelocity(velocity != Vector2{} ? velocity : (footballFacingTarget - position) * kFacingOnly);
}

// ---- Conga lines ----

bool CanvasUnitEntityComponent::JoinConga(int index) {
    if (!CanJoinConga()) return false;
    congaIndex = index;
    return true;
}

void CanvasUnitEntityComponent::LeaveConga() {
    // Cleared before the hook runs, so the subclass already counts as out of the line when it
    // picks its next walk.
    congaIndex = NotInConga;
    PostFinishConga();
}

void CanvasUnitEntityComponent::UpdateConga(float congaTime, bool pause, const std::vector<TilePosition>& route) {
    shouldPauseConga = pause;
    if (pause) return;
    // Dancers are half a tile apart: index 3 at a `congaTime` of 10 is at 11.5. During a pause
    // `congaPos` keeps its last value.
    const float pos = static_cast<float>(congaIndex) * 0.5f + congaTime;
    if (route.empty()) {
        UpdateCongaWithoutRoute(pos);
    } else {
        UpdateCongaWithRoute(pos, route);
    }
}

void CanvasUnitEntityComponent::UpdateCongaWithRoute(float pos, const std::vector<TilePosition>& route) {
    const auto length = static_cast<int>(route.size());
    // Truncated, not floored: a dancer whose turn has not come waits just behind the first tile.
    const int step = TruncateToInt(pos);
    // `%` keeps the sign in C++, so the length is added to bring a negative step into range: step
    // -3 on 10 tiles gives 7. The route must not be empty.
    const int index = (step % length + length) % length;
    const Vector2 from = route[static_cast<size_t>(index)].ToVector2();
    const Vector2 to = route[static_cast<size_t>((index + 1) % length)].ToVector2();
    congaPos = from + (to - from) * (pos - static_cast<float>(step));
}

void CanvasUnitEntityComponent::UpdateCongaWithoutRoute(float pos) {
    pos = std::fmod(pos, 4 * kLoopSide);
    if (pos < 0) pos += 4 * kLoopSide;
    // How much of one side has been walked, from 0 to 41. At `pos` 50 side 0 is full and side 1
    // has 9, which puts the dancer at (9.5, 41.5).
    const auto along = [pos](float side) { return Clamp(pos - side * kLoopSide, 0.0f, kLoopSide); };
    congaPos = {0.5f + along(1) - along(3), 0.5f + along(0) - along(2)};
}

void CanvasUnitEntityComponent::FollowConga() {
    const Vector2 toPlace = congaPos - parent->GetFullTilePosition();
    // A pause holds only dancers that are close to their place; the others walk up to it first.
    if (shouldPauseConga && toPlace.SqrMagnitude() <= 0.2f) {
        parent->SetState(GetCongaState());
        parent->SetVelocity({});
        return;
    }
    parent->SetState(TileEntityState_Walking);
    const Vector2 direction = toPlace.Normalized();
    // About 3.9 tiles behind, where the pace doubles to 3 tiles a second.
    const bool catchingUp = toPlace.SqrMagnitude() >= 15;
    if (toPlace != Vector2{}) parent->SetVelocity(direction * (catchingUp ? 2 * congaSpeed : congaSpeed));

    if (const Vector2 velocity = parent->velocity(); velocity.Magnitude() > 3.75f) {
        Console::Log(fmt::format("Big vel: ({}, {}) Diff: ({}, {})", velocity.x, velocity.y, direction.x, direction.y));
    }
}

}  // namespace bramble
