/*
 * Produces the battle's repeatable random numbers. Each draw advances two registers and joins them
 * into one integer, from which the float, range and circle draws are derived. Both generators live
 * in one app-wide object but keep separate registers, so draws from one never shift the other.
 */
#include "battle/BattleRandomGenerator.h"

#include <cmath>

#include "foundation/AppWide.h"
#include "foundation/Rounding.h"
#include "foundation/Trig.h"

namespace bramble {
namespace {

constexpr int32_t firstMultiplier = 36969;
constexpr int32_t secondMultiplier = 18000;

struct Generators {
    BattleRandomGenerator main;
    BattleRandomGenerator randomTargets;
};

// The registers are signed, so the shift copies the sign bit.
int32_t Advance(int32_t value, int32_t multiplier) {
    return WrappingAdd(WrappingMultiply(multiplier, value & 0xFFFF), value >> 16);
}

}  // namespace

BattleRandomGenerator& BattleRandomGenerator::GetInstance() { return AppWide<Generators>::Get().main; }

BattleRandomGenerator& BattleRandomGenerator::ForRandomTargets() { return AppWide<Generators>::Get().randomTargets; }

void BattleRandomGenerator::SetSeed(int32_t newSeed) {
    // A zero start would leave the first register at 0 for good, as `Advance` maps 0 to 0.
    const int32_t start = newSeed == 0 ? 1 : newSeed;
    seed = Advance(start, firstMultiplier);
    seed2 = Advance(WrappingAdd(WrappingMultiply(start, 5431), 4397), secondMultiplier);
    count = 0;
}

int32_t BattleRandomGenerator::NextRaw() {
    seed = Advance(seed, firstMultiplier);
    seed2 = Advance(seed2, secondMultiplier);
    count = WrappingAdd(count, 1);
    const int32_t draw = WrappingAdd(seed2, WrappingMultiply(seed, 1 << 16));
    return draw < 0 ? WrappingMultiply(draw, -1) : draw;
}

float BattleRandomGenerator::GetNextFloat() {
    // The draw is rounded to a float before the remainder is taken.
    constexpr float steps = accuracy;
    // A draw of 123456 leaves 3456 and gives 0.3456.
    return std::fmod(static_cast<float>(NextRaw()), steps) / steps;
}

float BattleRandomGenerator::Range(float min, float max) {
    const float span = max > min ? max - min : (min + 1.0f) - min;
    return span * GetNextFloat() + min;
}

int32_t BattleRandomGenerator::Range(int32_t min, int32_t max) {
    const int64_t draw = NextRaw();
    // For 15 to 30 the span is 15, so a draw of 47 leaves 2 and gives 17.
    const int32_t span = max > min ? WrappingAdd(max, WrappingMultiply(min, -1)) : 1;
    return WrappingAdd(static_cast<int32_t>(draw % span), min);
}

Vector2 BattleRandomGenerator::InsideCircle(float radius, float minRadius, float maxAngleInDegrees) {
    const double angle = (maxAngleInDegrees * 0.017453292f) * GetNextFloat();
    const float drawn = GetNextFloat() * radius;
    // Short distances are raised to the minimum, not redrawn: 2.5 with a minimum of 4 becomes 4.
    const double distance = drawn > minRadius || std::isnan(drawn) ? drawn : minRadius;
    return {static_cast<float>(distance * Trig::Cos(angle)), static_cast<float>(distance * Trig::Sin(angle))};
}

}  // namespace bramble
