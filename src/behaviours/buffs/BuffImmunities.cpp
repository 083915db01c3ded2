/*
 * Splits a comma-separated list of buff ids once, then answers by exact, case-sensitive comparison
 * whether a given buff is on it.
 */
#include "behaviours/buffs/BuffImmunities.h"

#include <algorithm>

#include "foundation/StringUtils.h"

namespace bramble {

BuffImmunities::BuffImmunities(const std::string& commaSeperatedListOfBuffs)
    : buffImmunities(StringUtils::SplitByComma(commaSeperatedListOfBuffs)) {}

bool BuffImmunities::IsImmuneToBuff(const std::string& buffId) const {
    return std::ranges::find(buffImmunities, buffId) != buffImmunities.end();
}

}  // namespace bramble
