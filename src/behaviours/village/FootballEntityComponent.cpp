/*
 * Simulates a ball whose ground velocity and vertical speed are kept here and copied to the
 * parent. A kick sets both, `Update` applies gravity and ground bounces, and arrival at a tile may
 * turn the ball back. `Update` notes the tile last, which gives `ConsiderBouncing` the tile to
 * compare with.
 */
#include "behaviours/village/FootballEntityComponent.h"

#include <algorithm>

#include "behaviours/village/VillageSupport.h"
#include "village/ambience/FootballManager.h"

namespace bramble {

namespace {

constexpr float kGravityPerTick = 0.25f;
constexpr float kGroundBounce = 0.9f;
constexpr float kWallBounce = 0.75f;
constexpr float kHardestKick = 10.0f;

}  // namespace

void FootballEntityComponent::Update(float) {
    parent->SetVelocity(velocity);
    vertVelocity -= kGravityPerTick;
    parent->verticalHeight += vertVelocity;
    // Each touch takes a tenth off both speeds. Once the rebound is below 0.25 the ball touches
    // down on every tick, which is what slows its roll to a stop.
    if (vertVelocity < 0 && parent->verticalHeight <= 0) {
        vertVelocity *= -kGroundBounce;
        parent->verticalHeight = 0;
        velocity *= kGroundBounce;
    }
    // What the next tick will add, for the view to draw towards.
    parent->verticalVelocity = vertVelocity - kGravityPerTick;
    lastTilePos = parent->tilePos;
}

void FootballEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload&) {
    if (msg == TileEntityMessageType::RanOutOfBounds) {
        velocity = {};
        parent->SetVelocity({});
    } else if (msg == TileEntityMessageType::ArrivedAtTile) {
        ConsiderBouncing();
    }
}

void FootballEntityComponent::ConsiderBouncing() {
    const TilePosition tile = parent->tilePos;
    if (tile == lastTilePos || FootballManager::IsPositionValid(tile, parent->parentTileMap)) return;
    // Only the axis on which the tile changed is reversed, so a diagonal step into a forbidden
    // tile turns both.
    if (tile.x != lastTilePos.x) velocity.x *= -kWallBounce;
    if (tile.y != lastTilePos.y) velocity.y *= -kWallBounce;
    parent->SetVelocity(velocity);
}

void FootballEntityComponent::GetKicked(const ITileEntityTarget* target) {
    if (!target) return;
    const Vector2 toTarget = target->GetPositionForTargetting() - parent->GetFullTilePositionForCentre();
    // The distance sets the strength, up to 10. A target 4 tiles away gives a ground speed near 4
    // and a lift of 0.32 to 0.48.
    const float strength = std::min(toTarget.Magnitude(), kHardestKick);
    velocity = toTarget.Normalized() * strength;
    velocity.x *= VillageRandom().Range(0.9f, 1.1f);
    velocity.y *= VillageRandom().Range(0.9f, 1.1f);
    vertVelocity = strength * 0.1f * VillageRandom().Range(0.8f, 1.2f);
    parent->SetVelocity(velocity);
}

void FootballEntityComponent::StickToSpot(TilePosition kickPos) {
    parent->SetTilePosition(kickPos);
    parent->SetTileOffset({});
    parent->SetVelocity({});
    parent->verticalHeight = 0;
    parent->verticalVelocity = 0;
    // The ball's own speeds must go too, or the next `Update` would hand them back to the parent.
    velocity = {};
    vertVelocity = 0;
}

}  // namespace bramble
