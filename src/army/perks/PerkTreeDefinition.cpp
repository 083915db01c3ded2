/*
 * Works out from the local player's perk levels how many points a branch holds, and from that
 * whether a tier is still locked.
 */
#include "army/perks/PerkTreeDefinition.h"

#include "army/perks/PersonalPerkUtils.h"
#include "proto/content/Perks.pb.h"

namespace bramble {

bool PerkTierDefinition::IsLocked() const { return Branch->GetPointsSpentInBranch() < Template->pointsRequired; }

int PerkBranchDefinition::GetPointsSpentInBranch() const {
    int points = 0;
    for (const PerkTierDefinition& tier : Tiers) {
        for (const PerkDefinition& perk : tier.Perks) {
            // Levels 3 and 1 in a tier costing 2 per level add 6 + 2 = 8.
            points += PersonalPerkUtils::GetCurrentLevelOfPerkByType(perk.Name) * tier.Template->costPerLevel;
        }
    }
    return points;
}

}  // namespace bramble
