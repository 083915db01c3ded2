/*
 * Pins the battle's random numbers to exact values, since a replay comes out the same only if each
 * draw does. The tests fix the seeding, the rounding and the number of draws a call uses.
 */
#include "battle/BattleRandomGenerator.h"

#include <gtest/gtest.h>

#include <limits>

namespace bramble {
namespace {

// A start of 0 counts as 1. For -5 the low 16 bits, 65531, times 36969, plus -1 from a shift that
// keeps the sign, wrap to -1872351758.
TEST(BattleRandomGenerator, GivesTheKnownSequences) {
    const struct {
        int start, seed, seed2, first, second;
    } cases[] = {
        {0, 36969, 176904000, 1661456011, 467032730},        {1, 36969, 176904000, 1661456011, 467032730},
        {2, 73938, 274662000, 1764854945, 1989019739},       {100, 3696900, 417762008, 2029948006, 503900674},
        {-5, -1872351758, 770003999, 1614614123, 382970966},
    };
    for (const auto& c : cases) {
        BattleRandomGenerator random;
        random.SetSeed(c.start);
        EXPECT_EQ(std::pair(random.seed, random.seed2), std::pair(c.seed, c.seed2)) << c.start;
        EXPECT_EQ(random.Range(0, std::numeric_limits<int>::max()), c.first) << c.start;
        EXPECT_EQ(random.Range(0, std::numeric_limits<int>::max()), c.second) << c.start;
    }
}

TEST(BattleRandomGenerator, RoundsToAFloatBeforeTheRemainder) {
    BattleRandomGenerator random;
    random.SetSeed(1);
    // The first draw, 1661456011, becomes 1661456000 as a float, and its remainder by 10000 gives
    // 0.6; whole-number arithmetic would give 0.6011.
    for (const float expected : {0.6f, 0.2736f, 0.6304f}) EXPECT_EQ(random.GetNextFloat(), expected);
}

TEST(BattleRandomGenerator, AnEmptyRangeStillDraws) {
    BattleRandomGenerator random;
    random.SetSeed(1);
    // 2.5 plus the first draw of 0.6.
    EXPECT_EQ(random.Range(2.5f, 2.5f), 3.1f);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 3), 7);
    EXPECT_EQ(random.Range(0, 4), 1);
}

TEST(BattleRandomGenerator, TheOneNegativeDrawStaysNegative) {
    BattleRandomGenerator random;
    // These seeds yield the lowest int, which has no positive counterpart, so the remainder stays
    // -3648.
    random.seed = 0x8000;
    random.seed2 = 0;
    EXPECT_EQ(random.GetNextFloat(), -0.3648f);
}

TEST(BattleRandomGenerator, ACircleDrawsItsAngleFirstAndKeepsTheInnerRadius) {
    BattleRandomGenerator random;
    random.SetSeed(1);
    // The first draw gives the angle, 0.6 * 150 = 90 degrees. The second gives 0.2736 * 10 =
    // 2.736, which is raised to the inner radius 4.
    const Vector2 point = random.InsideCircle(10, 4, 150);
    EXPECT_NEAR(point.x, 0, 1e-5);
    EXPECT_FLOAT_EQ(point.y, 4);
}

}  // namespace
}  // namespace bramble
