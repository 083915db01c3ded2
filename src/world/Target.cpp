/*
 * Lets a target be an entity or a fixed point, carries it in messages and tests ranges. Target
 * looks at its point first and otherwise at its entity reference.
 */
#include "world/Target.h"

#include "foundation/Rounding.h"
#include "world/TileEntity.h"

namespace bramble {

TilePosition PositionTarget::GetTilePos() const {
    return {TvMath::RoundToInt(position.x), TvMath::RoundToInt(position.y)};
}

Target::Target(TileEntity* entity) : entity(entity) {}

// An entity is kept as a reference; anything else is copied as a point, so the object passed in
// need not live on.
Target::Target(const ITileEntityTarget* target) {
    if (!target) return;
    if (TileEntity* targeted = target->GetEntity()) {
        entity = targeted;
    } else {
        point.emplace(target->GetPositionForTargetting(), target->GetProjectileHeight());
    }
}

const ITileEntityTarget* Target::Get() const {
    // Points into this Target, so the result must not outlive it.
    if (point) return &*point;
    return entity.Get();
}

TileEntity* Target::Entity() const { return entity.Get(); }

const ITileEntityTarget& Target::operator*() const {
    const ITileEntityTarget* target = Get();
    if (!target) ThrowEmptyRef();
    return *target;
}

// A point never equals an entity, even at the same place; two empty targets are equal.
bool Target::operator==(const Target& other) const {
    if (point && other.point) return point->position == other.point->position && point->height == other.point->height;
    return !point && !other.point && entity == other.entity;
}

MessagePayload::MessagePayload(const Target& target) {
    if (TileEntity* entity = target.Entity()) {
        value = entity;
    } else if (target) {
        value = PositionTarget(target->GetPositionForTargetting(), target->GetProjectileHeight());
    }
}

Target MessagePayload::AsTarget() const {
    if (const auto* point = std::get_if<PositionTarget>(&value)) return *point;
    return Entity();
}

bool DistanceUtils::IsInRange(const TileEntity* centre, float range, const ITileEntityTarget* target) {
    // A range of zero reaches nothing, not even the same spot.
    if (range <= 0.0f || !centre || !target) return false;
    return IsInRange(centre->GetPositionForTargetting(), range, target->GetPositionForTargetting());
}

bool DistanceUtils::IsAnyPartInRange(const TileEntity* centre, float range, const ITileEntityTarget* target) {
    if (range <= 0.0f || !centre || !target) return false;
    const Vector2 from = centre->tilePos.ToVector2();
    const TilePosition corner = target->GetTilePos();
    const TilePosition size = target->GetTileSize();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            // One tile is enough: from (10, 0) with range 3, a 5 by 1 target at (4, 0) counts
            // because its tile (8, 0) is 2 away.
            if (IsInRange(from, range, (corner + TilePosition(x, y)).ToVector2())) return true;
        }
    }
    return false;
}

}  // namespace bramble
