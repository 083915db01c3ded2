#pragma once

#include "economy/Cost.h"
#include "world/TilePosition.h"
#include "world/WorldFwd.h"
#include "world/WorldTypes.h"

namespace bramble {

struct IsoUtils {
    /// A diagonal step is reported by its horizontal part.
    static constexpr TileDirection DirectionFromPositionChange(TilePosition diff) {
        if (diff.x != 0) return diff.x > 0 ? TileDirection::Right : TileDirection::Left;
        if (diff.y != 0) return diff.y < 0 ? TileDirection::Up : TileDirection::Down;
        return TileDirection::NotDefined;
    }

    /// A unit satisfies every criterion.
    static constexpr bool EntityTypeMatchesCriteria(EntityType entity, EntityType criteria) {
        if (entity == EntityType_Unit || entity == criteria) return true;
        return (criteria == EntityType_AnyNonWallBuilding || criteria == EntityType_AnyBuilding) && entity <= criteria;
    }

    /// The price of every building's next level, in the resource of the last one.
    static Cost GetTotalUpgradeCost(const EntityList& entities);
};

}  // namespace bramble
