#pragma once

#include <cstdint>

#include "foundation/Vector.h"

namespace bramble {

/// The simulation's source of randomness: a pair of multiply-with-carry registers, the same on every machine.
///
/// The battle reseeds it with the frame number, so a frame's draws depend only on that number and on their order.
/// Keep to one draw per statement. Every detail of the arithmetic is part of every stored replay.
class BattleRandomGenerator {
public:
    /// The resolution of the float draws.
    static constexpr int accuracy = 10000;

    static BattleRandomGenerator& GetInstance();

    /// A second generator, reseeded along with the first, for turrets that pick a random target and for nothing else.
    static BattleRandomGenerator& ForRandomTargets();

    /// Restarts the sequence. Seeds 0 and 1 give the same one.
    void SetSeed(int32_t newSeed);

    /// In [0, 1). One raw draw in four thousand million is negative, and this and `Range` then fall below their range.
    float GetNextFloat();

    /// In [min, max); an empty or inverted range counts as one unit wide.
    float Range(float min, float max);

    /// In [min, max); an empty or inverted range gives `min` and still draws.
    int32_t Range(int32_t min, int32_t max);

    /// Draws the angle, then the radius.
    Vector2 InsideCircle(float radius, float minRadius, float maxAngleInDegrees);

    int32_t seed = 1;
    int32_t seed2 = 1;
    /// Draws since the last reseed, for diagnostics.
    int32_t count = 0;

private:
    int32_t NextRaw();
};

}  // namespace bramble
