/*
 * Tests three small helpers: a registry that finds an extension by the runtime type of an object,
 * a counter that stops at zero, and a weighted pick that may choose nothing.
 */
#include "foundation/DynamicExtensionRegistry.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/ReferenceCounter.h"

namespace bramble {
namespace {

struct Plant {
    virtual ~Plant() = default;
};
struct Thorny {};
struct Shrub : Plant {};
// Never registered itself, so a lookup has to climb from here through its bases.
struct Briar : Thorny, Shrub {};

TEST(DynamicExtensionRegistry, GivesTheExtensionOfTheNearestTypeThatHasOne) {
    DynamicExtensionRegistry<std::string> registry;
    const Briar briar;
    const Plant& plant = briar;
    EXPECT_EQ(registry.Get(plant), nullptr);
    EXPECT_EQ(registry.GetByType(nullptr), nullptr);

    registry.Register<Plant>("plant");
    EXPECT_EQ(*registry.Get(plant), "plant");
    registry.Register<Shrub>("shrub");
    EXPECT_THROW(registry.Register<Shrub>("again"), std::invalid_argument);
    // Shrub is nearer to Briar than Plant is, so it wins even though the same object was looked up
    // before Shrub was registered.
    EXPECT_EQ(*registry.Get(plant), "shrub");
    EXPECT_EQ(*registry.Get(Plant()), "plant");
}

TEST(ReferenceCounter, NeverCountsBelowZero) {
    ReferenceCounter<std::string> fonts;
    fonts.Increase("en");
    for (int i = 0; i < 3; ++i) fonts.Decrease("en");
    // Three decreases against one increase stop at 0, so this gives 1 and not -1.
    fonts.Increase("en");
    EXPECT_EQ(fonts.GetCountForKey("en"), 1);
    EXPECT_EQ(fonts.GetCountForKey("de"), 0);
}

TEST(ProbabilityUtils, PicksByWeightAndLeavesWhatIsShortOfOneToNothing) {
    struct Prize {
        float weight;
        float Probability() const { return weight; }
    };
    // The weights add up to 0.5, so of 2000 picks about 200 fall to the second prize and 1000 to
    // null.
    const std::vector<Prize> prizes{{0}, {0.1f}, {0.4f}};
    NonBattleRandomGenerator::GetInstance().Seed(1);
    std::map<const Prize*, int> picks;
    for (int i = 0; i < 2000; ++i) ++picks[ProbabilityUtils::GetRandom(prizes)];
    EXPECT_EQ(picks[&prizes[0]], 0);
    EXPECT_NEAR(picks[&prizes[1]], 200, 60);
    EXPECT_NEAR(picks[nullptr], 1000, 100);
}

}  // namespace

}  // namespace bramble
