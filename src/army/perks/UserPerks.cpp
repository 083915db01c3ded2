/*
 * Rebuilds the table of clan perk values from the content's rows whenever the clan level is set,
 * and answers lookups from it with a caller-supplied default for missing kinds.
 */
#include "army/perks/UserPerks.h"

#include "app/GameManager.h"
#include "config/GameConfigHelper.h"
#include "foundation/Containers.h"

#include <algorithm>

namespace bramble {

void UserPerks::UpdatePerksForClan() {
    // A copy: the perks tab lists the content's rows in their own order.
    std::vector<ClanLevel> levels = GameManager::gameConfig()->clanLevels();
    // Ascending order lets higher levels overwrite lower ones: at clan level 3, rows of 5 at level
    // 1 and 10 at level 3 leave 10.
    std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.level < b.level; });

    // Without this, perks of a higher level would survive a drop in clan level.
    perks.clear();
    for (ClanLevel& row : levels) {
        if (row.level <= clanLevel) ApplyClanPerk(GameConfigHelper::GetPerkType(row), row.perkValue);
    }
}

void UserPerks::SetupForClanLevel(int level) {
    clanLevel = level;
    UpdatePerksForClan();
}

float UserPerks::GetPerkValue(ClanPerkType type, float defaultValue) const {
    const float* value = FindValue(perks, type);
    return value ? *value : defaultValue;
}

}  // namespace bramble
