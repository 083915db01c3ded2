#include "foundation/NonBattleRandomGenerator.h"

#include <stdexcept>

#include "foundation/AppWide.h"
#include "foundation/Clock.h"
#include "foundation/Rounding.h"

namespace bramble {

NonBattleRandomGenerator& NonBattleRandomGenerator::GetInstance() { return AppWide<NonBattleRandomGenerator>::Get(); }

NonBattleRandomGenerator::NonBattleRandomGenerator() : state(Clock::UtcNow().Ticks()) {}

// A counter through a bit mixer: any seed is a good one, and it draws the same with every standard library.
double NonBattleRandomGenerator::NextDouble() {
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return static_cast<double>((bits ^ (bits >> 31)) >> 11) * 0x1p-53;
}

int NonBattleRandomGenerator::Range(int min, int max) {
    if (min > max) throw std::invalid_argument("min must not be greater than max");
    return static_cast<int>(min + TruncateToLong(NextDouble() * (static_cast<double>(max) - min)));
}

}  // namespace bramble
