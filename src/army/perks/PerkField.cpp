/*
 * Boils the perks that touch one property down to a single multiplier and a single constant.
 * Refresh fetches the matching perks again if there is a repository, and otherwise works with the
 * list from the constructor.
 */
#include "army/perks/PerkField.h"

#include "foundation/Rounding.h"
#include "proto/content/Perks.pb.h"

namespace bramble {

PerkField::PerkField(PerkList perks, PerkProperty key, const PersonalPerkRepository* repo,
                     PerkApplicatorInfo applicatorInfo)
    : refProperty(EnumName(key)), perks(std::move(perks)), repo(repo), applicatorInfo(std::move(applicatorInfo)) {}

// The cast selects the float overload; without it this method would call itself forever.
int PerkField::Calculate(int value) { return TruncateToInt(Calculate(static_cast<float>(value))); }

void PerkField::Refresh() {
    hasChanged = false;
    if (repo) {
        cachedVersion = repo->Version();
        perks = PerkApplicator(*repo).GetPerksWhichApplyToInfo(applicatorInfo);
    }
    CalculateFromPerks();
}

void PerkField::CalculateFromPerks() {
    // Starts from the values that change nothing. Multipliers 1.5 and 2 with constants 5 and 10
    // give 3 and 15, in whatever order the perks come.
    multiplier = 1.0f;
    constant = 0.0f;
    for (const PersonalPerkDiffTemplate* diff : perks) {
        if (diff->refProperty != refProperty) continue;
        multiplier *= diff->multiplier;
        constant += diff->constant;
    }
}

}  // namespace bramble
