/*
 * Collects the perks that fit one entity. The lookups by id, by type and by wildcard are each
 * filtered by group and joined in that order, with duplicates kept. For entity parameters the
 * query is built from the parameters, and the list goes back to them through SetPerks. The count
 * for a troop instead scans all diff templates and ignores groups.
 */
#include "army/perks/PerkApplicator.h"

#include "army/perks/PersonalPerkUtils.h"
#include "config/TroopTemplate.h"
#include "foundation/Logger.h"
#include "proto/content/Perks.pb.h"
#include "world/parameters/EntityParameters.h"

#include <algorithm>

namespace bramble {
namespace {

std::string JoinIds(const PerkList& diffs) {
    std::string ids;
    for (const PersonalPerkDiffTemplate* diff : diffs) ids += (ids.empty() ? "" : ",") + diff->id;
    return ids;
}

}  // namespace

std::string PerkGroupName(PerkGroup group) { return group == PerkGroup::troop ? "troop" : "building"; }

PerkList PerkApplicator::GetPerksWhichApplyToInfo(const PerkApplicatorInfo& info) const {
    PerkList perks = FilterByGroup(info.Group, repo->GetPerksByRefId(info.Id));
    const PerkList fromType = FilterByGroup(info.Group, repo->GetPerksByRefType(info.Type));
    const PerkList fromWildcard = FilterByGroup(info.Group, repo->GetWildCardMatchedPerks());
    // Has to run before the inserts, while perks still holds only the matches by id.
    LogPerkUse(info.Identity, perks, fromType, fromWildcard);
    perks.insert(perks.end(), fromType.begin(), fromType.end());
    perks.insert(perks.end(), fromWildcard.begin(), fromWildcard.end());
    return perks;
}

void PerkApplicator::ApplyPerksToParameters(EntityParameters& parameters) const {
    PerkApplicatorInfo info = parameters.CreatePerkApplicatorInfo();
    // What is neither troop nor building lists the perks of every group.
    if (info.Group == "") info.Group.reset();
    parameters.SetPerks(GetPerksWhichApplyToInfo(info));
}

int PerkApplicator::CountPerksWhichApplyToTroopTemplate(const TroopTemplate& troop) const {
    if (!PersonalPerkUtils::IsFeatureEnabled()) return 0;
    const PerkList& perks = repo->GetPerkDiffTemplates();
    return static_cast<int>(std::count_if(perks.begin(), perks.end(), [&](const auto* diff) {
        // The type Archer is found in a refType of ArcherTower too, and an empty troop type would
        // match every perk.
        return diff->refType.find(troop.type) != std::string::npos;
    }));
}

PerkList PerkApplicator::FilterByGroup(const std::optional<std::string>& requiredGroup, const PerkList& diffs) {
    PerkList kept = diffs;
    if (requiredGroup) {
        // Asked for troop, this keeps troop perks and those without a group, and drops building
        // perks. An empty required group keeps only perks without one, since no named group equals
        // it.
        std::erase_if(kept, [&](const auto* diff) { return !diff->group.empty() && diff->group != *requiredGroup; });
    }
    return kept;
}

void PerkApplicator::LogPerkUse(const std::string& identity, const PerkList& fromId, const PerkList& fromType,
                                const PerkList& fromWildcard) {
    if (fromId.empty() && fromType.empty() && fromWildcard.empty()) return;
    Logger::LogCh(LogChannels::PersonalPerks, "On '", identity, "' adding perks fromId: '", JoinIds(fromId),
                  "', fromType: '", JoinIds(fromType), "', fromWildcard: '", JoinIds(fromWildcard), "'.");
}

}  // namespace bramble
