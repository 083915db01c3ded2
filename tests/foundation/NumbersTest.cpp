/*
 * Pins the exact results of the random generators, roundings and trigonometry where a slightly
 * different method would give another answer. JavaRng must repeat a fixed sequence for its seed,
 * while the other generator is checked only for its range.
 */
#include "foundation/JavaRng.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/NumRange.h"
#include "foundation/Rounding.h"
#include "foundation/Trig.h"

namespace bramble {
namespace {

TEST(JavaRng, RepeatsTheDrawsThatTheServerExpects) {
    JavaRng random(42);
    for (const int expected : {30, 63, 48, 84, 70}) EXPECT_EQ(random.NextInt(100), expected);
    // A bound that is a power of two takes the top bits: of 31 bits, 31 - 25 = 6 remain, which
    // covers 0 to 63.
    EXPECT_EQ(JavaRng(42).NextInt(64), JavaRng(42).next(31) >> 25);
    EXPECT_THROW(random.NextInt(0), std::out_of_range);

    // The first draw lies beyond the only whole run of this bound, so the second is taken.
    JavaRng raw(42);
    ASSERT_GT(raw.next(31), 1'100'000'000);
    EXPECT_EQ(JavaRng(42).NextInt(1'100'000'000), raw.next(31));
}

TEST(NonBattleRandomGenerator, CoversItsRangeAndNoMore) {
    auto& random = NonBattleRandomGenerator::GetInstance();
    std::set<int> drawn;
    for (int i = 0; i < 500; ++i) drawn.insert(random.Range(-2, 2));
    // The upper bound is excluded, yet equal bounds are allowed and give that value.
    EXPECT_THAT(drawn, testing::ElementsAre(-2, -1, 0, 1));
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_THROW(random.Range(2, 1), std::invalid_argument);
    EXPECT_EQ(random.ChooseRandomFromArray(std::vector<std::string>()), "");
    // 0.25 is an exact half and goes to the even digit, 0.2.
    EXPECT_EQ((NumRange{0.25f, 1.46f}.ToString()), "[0.2 - 1.5]");
}

TEST(Rounding, HasOneResultForHalvesAndForValuesOutOfRange) {
    // RoundToInt sends halves away from zero, on both sides of it.
    EXPECT_EQ(TvMath::RoundToInt(2.5f), 3);
    EXPECT_EQ(TvMath::RoundToInt(-0.5f), -1);
    // Adding 0.5 to this float would round up to 1.0, so adding and then flooring would give 1.
    EXPECT_EQ(TvMath::RoundToInt(0.49999997f), 0);
    EXPECT_EQ(RoundHalfEvenToInt(2.5), 2);
    // A plain cast of NaN or of a value out of range is undefined in C++; these give 0 or the
    // nearest limit.
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
    EXPECT_EQ(FloorToInt(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncateToLong(-1e30), std::numeric_limits<std::int64_t>::min());
}

TEST(Trig, AgreesWithTheLibraryToWithinRounding) {
    for (int step = -2000; step <= 2000; ++step) {
        const double angle = step * 0.0137;
        ASSERT_NEAR(Trig::Sin(angle), std::sin(angle), 1e-15) << angle;
        ASSERT_NEAR(Trig::Cos(angle), std::cos(angle), 1e-15) << angle;
        ASSERT_NEAR(Trig::Acos(step / 2000.0), std::acos(step / 2000.0), 2e-15) << step;
        ASSERT_NEAR(Trig::Atan2(std::sin(angle), angle), std::atan2(std::sin(angle), angle), 2e-15) << angle;
    }
    EXPECT_TRUE(std::isnan(Trig::Acos(1.5)));
}

}  // namespace
}  // namespace bramble
