/*
 * Works out four whole-number side distances, picks the axis that holds the largest one and points
 * away from the smaller distance on that axis.
 */
#include "behaviours/spawning/DirectionalSpawnUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "foundation/Rounding.h"
#include "world/TileMap.h"

namespace bramble {

Vector2 DirectionalSpawnUtils::ChooseRollDirectionAwayFromClosestMapSide(Vector2 position, Vector2 size,
                                                                         const TileMap& map) {
    const int64_t x = TruncateToInt(position.x);
    const int64_t y = TruncateToInt(position.y);
    const int64_t left = std::abs(x);
    const int64_t right = std::abs(map.size.x - x + TruncateToInt(size.x));
    const int64_t bottom = std::abs(y);
    const int64_t top = std::abs(map.size.y - y + TruncateToInt(size.y));

    // Along the axis with the longer run ahead.
    if (std::max(left, right) < std::max(bottom, top)) return {0, bottom <= top ? 1.0f : -1.0f};
    // With left 3, right 37, bottom 10 and top 30, 37 beats 30, so the result is {1, 0}. Equal
    // axes also end here.
    return {left <= right ? 1.0f : -1.0f, 0};
}

}  // namespace bramble
