#pragma once

#include <array>
#include <optional>

#include "foundation/Vector.h"
#include "world/TilePosition.h"
#include "world/WorldFwd.h"
#include "world/WorldTypes.h"

namespace bramble {

enum class BlockType { not_blocked, wall, blocked };

/// For the walkers that use no route, but step to whichever neighbouring tile is nearest to where they want to be.
namespace Steering {

/// The order in which neighbours are tried. It settles ties, so it is part of every replay.
inline constexpr std::array<TilePosition, 8> kNeighbourSteps{
    {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};

/// The first of the allowed neighbours of `from` that are nearest to `aim`.
template <typename Allowed>
std::optional<TilePosition> NearestNeighbour(TilePosition from, Vector2 aim, Allowed allowed) {
    std::optional<TilePosition> choice;
    float best = 0;
    for (const TilePosition step : kNeighbourSteps) {
        const TilePosition tile = from + step;
        if (!allowed(tile)) continue;
        const float score = (aim - tile.ToVector2()).SqrMagnitude();
        if (choice && !(score < best)) continue;
        choice = tile;
        best = score;
    }
    return choice;
}

/// The unit direction from the walker's centre to the aim point of `tile`, or straight to `aim` without a tile.
Vector2 Heading(const TileEntity& walker, std::optional<TilePosition> tile, Vector2 aim);

BlockType Classify(const TileMap& map, TilePosition tile);

/// Sets a jumper walking to its target, over any wall with free ground behind it and never back to `prevTile`.
/// Without a target it stands idle.
void WalkOverWalls(TileEntity& walker, const TileEntity* target, TilePosition& prevTile);

/// Whether a walker at `from` is close enough to `to` to hand over to its attack.
bool IsWithinReach(const TileEntity& walker, Vector2 from, Vector2 to);

/// Draws how far a troop looks in this search. Targets are taken while the limit is at least `kCloseEnough`.
float DrawSearchLimit();
inline constexpr float kCloseEnough = 4.0f;

/// A near opponent of the preferred kind, else any near one but a wall; none when the drawn limit is too short.
TileEntity* FindTargetWithinRandomRadius(const TileEntity& seeker, EntityType preferred);

}  // namespace Steering

}  // namespace bramble
