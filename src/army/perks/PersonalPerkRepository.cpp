/*
 * Keeps a list of pointers to perk records and several indexes derived from it, so that lookups by
 * id, entity type or perk type need not scan the whole list. Adding a single perk extends the
 * indexes in place, while bulk changes and removals rebuild them from the list. The version moves
 * with the changes, which is how a PerkField notices that its factors are stale.
 */
#include "army/perks/PersonalPerkRepository.h"

#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "proto/content/Perks.pb.h"

#include <stdexcept>

namespace bramble {
namespace {

// Shared result for lookups that find nothing, so that the getters can return a reference instead
// of a pointer.
const PerkList kNoPerks;

template <class Index>
const PerkList& Lookup(const Index& index, std::string_view key) {
    // Perks without a refId are indexed under the empty key. An empty search key must not find
    // them, as it would match perks that name no entity.
    const PerkList* found = key.empty() ? nullptr : FindValue(index, key);
    return found ? *found : kNoPerks;
}

}  // namespace

PersonalPerkRepository::PersonalPerkRepository() {
    Logger::DebugCh(LogChannels::PersonalPerks, "Creating new perk repo.");
}

PersonalPerkRepository::PersonalPerkRepository(PerkList diffs) : Perks(std::move(diffs)) { ReindexPerks(); }

PersonalPerkRepository::PersonalPerkRepository(const std::vector<PersonalPerkDiffTemplate>& diffs) {
    // Stores the addresses of the vector's elements, so the vector must outlive this repository
    // and must not reallocate.
    for (const PersonalPerkDiffTemplate& diff : diffs) Perks.push_back(&diff);
    ReindexPerks();
}

void PersonalPerkRepository::Add(const PersonalPerkDiffTemplate& diff) {
    // Checked before anything is touched, so a rejected perk leaves the list, the indexes and the
    // version as they were.
    if (diff.type.empty()) throw std::invalid_argument("Cannot add perks without a type.");
    ++version;
    Logger::DebugCh(LogChannels::PersonalPerks, "Adding perk '", diff.id, "'. Version = ", version);
    Perks.push_back(&diff);
    ReindexPerk(diff);
}

void PersonalPerkRepository::AddRange(const PerkList& diffs) {
    ++version;
    Logger::DebugCh(LogChannels::PersonalPerks, "Adding list of ", diffs.size(), " perks");
    Perks.insert(Perks.end(), diffs.begin(), diffs.end());
    ReindexPerks();
}

void PersonalPerkRepository::RemovePerksByType(std::string_view type) {
    // Removing a type that is not held returns here without a new version, which spares cached
    // stats a needless refresh.
    if (std::erase_if(Perks, [&](const auto* diff) { return diff->type == type; }) == 0) return;
    ++version;
    Logger::DebugCh(LogChannels::PersonalPerks, "Removing perks of type '", type, "'. Version = ", version);
    ReindexPerks();
}

void PersonalPerkRepository::Clear() {
    if (Perks.empty()) return;
    ++version;
    Logger::DebugCh(LogChannels::PersonalPerks, "Clearing all perks. Version = ", version);
    Perks.clear();
    ReindexPerks();
}

const PerkList& PersonalPerkRepository::GetPerksByRefId(std::string_view id) const { return Lookup(PerksByRefId, id); }

const PerkList& PersonalPerkRepository::GetPerksByRefType(std::string_view type) const {
    return Lookup(PerksByRefType, type);
}

const PerkList& PersonalPerkRepository::GetPerksOfType(std::string_view type) const {
    // A linear search, because this index keeps the order of first insertion instead of sorting
    // its keys.
    const auto* found = FindIf(PerksByType, [&](const auto& entry) { return entry.first == type; });
    return found ? found->second : kNoPerks;
}

const PersonalPerkDiffTemplate* PersonalPerkRepository::FindPerkByTypeAndLevel(std::string_view type, int level) const {
    const auto* found = FindIf(GetPerksOfType(type), [&](const auto* diff) { return diff->level == level; });
    return found ? *found : nullptr;
}

void PersonalPerkRepository::ReindexPerk(const PersonalPerkDiffTemplate& diff) {
    // A refType of "a,b" lists the perk under both "a" and "b".
    for (const std::string& type : StringUtils::SplitByComma(diff.refType)) PerksByRefType[type].push_back(&diff);
    PerksByRefId[diff.refId].push_back(&diff);

    auto* ofType = FindIf(PerksByType, [&](const auto& entry) { return entry.first == diff.type; });
    (ofType ? *ofType : PerksByType.emplace_back(diff.type, PerkList())).second.push_back(&diff);

    // Only a perk that names neither an id nor a type counts as a wildcard; one with just a
    // refType does not.
    if (diff.refId.empty() && diff.refType.empty()) PerksWithWildCardMatches.push_back(&diff);
}

void PersonalPerkRepository::ReindexPerks() {
    // All four indexes must be emptied first, since ReindexPerk only appends and would otherwise
    // list perks twice.
    PerksByRefType.clear();
    PerksByRefId.clear();
    PerksByType.clear();
    PerksWithWildCardMatches.clear();
    for (const PersonalPerkDiffTemplate* diff : Perks) ReindexPerk(*diff);
}

}  // namespace bramble
