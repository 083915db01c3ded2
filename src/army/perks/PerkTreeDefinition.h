#pragma once

#include "army/perks/PersonalPerkRepository.h"

#include <list>
#include <string>

namespace bramble {

struct PersonalPerkBranchTemplate;
struct PersonalPerkTierTemplate;
struct PerkBranchDefinition;
struct PerkTierDefinition;

// The skill tree as the content lays it out: branches of tiers of perks. It holds no player state; the questions are
// answered for the local player. Children point at their parents, hence lists, whose elements never move.

struct PerkDefinition {
    std::string Name;  // the perk type
    std::string ImagePath;
    PerkList DiffTemplates;
    const PerkTierDefinition* TierDef = nullptr;
};

struct PerkTierDefinition {
    bool IsLocked() const;

    const PerkBranchDefinition* Branch = nullptr;
    const PersonalPerkTierTemplate* Template = nullptr;
    std::list<PerkDefinition> Perks;
};

struct PerkBranchDefinition {
    int GetPointsSpentInBranch() const;

    const PersonalPerkBranchTemplate* Template = nullptr;
    std::list<PerkTierDefinition> Tiers;
};

struct PerkTreeDefinition {
    std::list<PerkBranchDefinition> Branches;
};

}  // namespace bramble
