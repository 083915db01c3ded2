#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>

#include "battle/BattleRandomGenerator.h"
#include "world/GameWorld.h"

namespace bramble {

// What the bodies of many behaviours share. Not for headers.

/// Content values at or below this count as "not set".
inline constexpr float kSmallestPositiveFloat = std::numeric_limits<float>::denorm_min();

inline BattleRandomGenerator& BattleRandom() { return BattleRandomGenerator::GetInstance(); }

/// One draw of an index below `bound`. The generator's one negative draw must not read outside a list.
inline size_t DrawIndex(size_t bound, BattleRandomGenerator& generator = BattleRandom()) {
    return static_cast<size_t>(std::max(0, generator.Range(0, static_cast<int>(bound))));
}

/// Two battle draws from the same range, x first.
Vector2 DrawOffset(float min, float max);

inline float SqrDistance(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude(); }

/// The smallest squared distance from `from` to `origin` + (i, j) over a footprint; infinite for an empty one.
float SqrDistanceToFootprint(Vector2 from, Vector2 origin, TilePosition size);

TilePosition ClampToGrid(const TileMap& map, TilePosition tile);

/// Everything of the other side, living or not, within `range` of the entity's centre.
EntityList OpponentsAround(const TileEntity& entity, float range);

/// Drops `caster`, and everything whose first tile is not strictly inside the circle around its centre.
void KeepOthersInsideCircle(EntityList& entities, const TileEntity& caster, float sqrRadius);

inline bool IsSuccessfulMove(const MessagePayload& payload) {
    return payload.MoveResult() && payload.MoveResult()->success;
}
inline bool IsFailedMove(const MessagePayload& payload) {
    return payload.MoveResult() && !payload.MoveResult()->success;
}

/// Makes the entity's movement plan again from where it stands, by telling it that it has just arrived there.
void ResumeMovement(TileEntity& entity);

/// Aims a new projectile or thrown troop, puts it beside its shooter, queues it and lets the shooter's view know.
void Launch(TileEntity& shooter, const TileEntityPtr& shot, const Target& target,
            AttackType attackType = AttackType::PrimaryAttack);

}  // namespace bramble
