/*
 * Prints a battle's stats as text and looks up an entity cap by level, reading both from plain
 * public fields.
 */
#include "world/parameters/EntityStats.h"

#include <fmt/format.h>

namespace bramble {

std::string EntityStats::ToString() const {
    return fmt::format(
        "buildingsDestroyed: {:.4f}\ndamageDone: {:.4f}\ntroopsKilled: {:.4f}\ndeployed: {:.4f}\ndead: {:.4f}\n",
        stats[EntityStat::buildingsDestroyed], stats[EntityStat::damageDone], stats[EntityStat::troopsKilled],
        stats[EntityStat::deployed], stats[EntityStat::dead]);
}

int EntityCap::GetCapForLevel(int level) const {
    const std::array<int, maxCap> caps = {L1Cap, L2Cap,  L3Cap,  L4Cap,  L5Cap,  L6Cap,  L7Cap, L8Cap,
                                          L9Cap, L10Cap, L11Cap, L12Cap, L13Cap, L14Cap, L15Cap};
    // Level 1 reads index 0 and level 15 index 14; the range is tested first, so 0 or 16 never
    // indexes the array.
    return level >= 1 && level <= maxCap ? caps[static_cast<std::size_t>(level - 1)] : 0;
}

}  // namespace bramble
