#pragma once

#include "foundation/Vector.h"

namespace bramble {

class TileMap;

namespace DirectionalSpawnUtils {

/// A unit direction along one axis that leads from the nearest side of the map into the village.
Vector2 ChooseRollDirectionAwayFromClosestMapSide(Vector2 position, Vector2 size, const TileMap& map);

}  // namespace DirectionalSpawnUtils

}  // namespace bramble
