/*
 * Draws a value between the two bounds from the shared non-battle generator, and prints the
 * bounds.
 */
#include "foundation/NumRange.h"

#include <fmt/format.h>

#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/NumberFormat.h"
#include "foundation/Rounding.h"

namespace bramble {

float NumRange::getRandom() const { return NonBattleRandomGenerator::GetInstance().Range(min, max); }

std::string NumRange::ToString() const {
    // Halves go to the even digit: 0.25 becomes 2.5, then 2, and prints as 0.2.
    const auto oneDecimal = [](float value) { return NumberFormat::General(RoundHalfEven(value * 10) / 10); };
    return fmt::format("[{} - {}]", oneDecimal(min), oneDecimal(max));
}

}  // namespace bramble
