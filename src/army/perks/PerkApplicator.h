#pragma once

#include "army/perks/PersonalPerkRepository.h"

#include <optional>
#include <string>

namespace bramble {

class EntityParameters;
class TroopTemplate;

enum class PerkGroup { troop, building };

// "troop" or "building", as the content spells them.
std::string PerkGroupName(PerkGroup group);

// Who is asking for perks.
struct PerkApplicatorInfo {
    std::string Identity = "Unknown";
    // No group lets every perk through; the empty group only those that have none.
    std::optional<std::string> Group = std::string();
    std::string Type;
    std::string Id;
};

// Picks the perks of a repository that apply to one entity.
class PerkApplicator {
public:
    explicit PerkApplicator(const PersonalPerkRepository& repo) : repo(&repo) {}

    const PersonalPerkRepository& Repository() const { return *repo; }
    int Version() const { return repo->Version(); }

    // Matches by id, then by type, then wildcards. A perk that matches twice counts twice: recorded battles rely on it.
    PerkList GetPerksWhichApplyToInfo(const PerkApplicatorInfo& info) const;
    void ApplyPerksToParameters(EntityParameters& parameters) const;
    // Only drives the marker on the deploy bar, so a loose substring match is enough.
    int CountPerksWhichApplyToTroopTemplate(const TroopTemplate& troop) const;

    static PerkList FilterByGroup(const std::optional<std::string>& requiredGroup, const PerkList& diffs);

private:
    static void LogPerkUse(const std::string& identity, const PerkList& fromId, const PerkList& fromType,
                           const PerkList& fromWildcard);

    const PersonalPerkRepository* repo;
};

}  // namespace bramble
